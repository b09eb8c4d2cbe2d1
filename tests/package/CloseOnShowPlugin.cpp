// A Qt generic plugin that closes every window as soon as it is shown. The package check loads it
// into the installed program (QT_QPA_GENERIC_PLUGINS=closeonshow, QT_PLUGIN_PATH at the folder that
// holds generic/): the program then runs its own start-up and its own close, which writes the data
// file, and ends by itself, with no display, no command-line option and nobody at the keyboard.
// With "closeonshow:save" it first saves the record "Проверка" in the main window, as a person
// would by typing the name and pressing "Сохранить"; the message that confirms it closes too.
// With "closeonshow:tell" it closes nothing and prints "shown" when a window shows, so that a
// check knows when the program stands ready (to end its session, say).

#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

constexpr QLatin1StringView PluginKey("closeonshow");

// Saves the record "Проверка" in the window's controls, when it is the main window.
void SaveRecord(const QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() != window)
            continue;
        auto* name = widget->findChild<QLineEdit*>(QStringLiteral("SaveEdit"));
        auto* save = widget->findChild<QPushButton*>(QStringLiteral("SaveUserButton"));
        if (name && save) {
            name->setText(QStringLiteral("Проверка"));
            save->click();
        }
    }
}

enum class Mode { Close, Save, Tell };

// Watches every event of the application for a window being shown.
class CloseOnShow : public QObject {
public:
    CloseOnShow(QObject* application, Mode mode)
        : m_mode(mode)
    {
        application->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The close waits for the event loop: the window is shown in full first, as for a person.
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                QTimer::singleShot(0, window, [this, window] {
                    if (m_mode == Mode::Tell) {
                        std::printf("shown\n");
                        std::fflush(stdout);
                        return;
                    }
                    if (m_mode == Mode::Save)
                        SaveRecord(window);
                    window->close();
                });
            }
        }
        return false;
    }

private:
    Mode m_mode;
};

} // namespace

class CloseOnShowPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "closeonshow.json")

public:
    QObject* create(const QString& key, const QString& specification) override
    {
        if (key.compare(PluginKey, Qt::CaseInsensitive) != 0)
            return nullptr;
        // The application owns what a generic plugin creates and deletes it at its end: a parent
        // would delete it a second time.
        const Mode mode = specification == QLatin1StringView("save") ? Mode::Save
            : specification == QLatin1StringView("tell")             ? Mode::Tell
                                                                     : Mode::Close;
        return new CloseOnShow(QCoreApplication::instance(), mode);
    }
};

#include "CloseOnShowPlugin.moc"
