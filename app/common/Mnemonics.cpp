/*
 * Gives a caption, push button or check box an Alt+letter shortcut of its window, and draws that
 * letter marked while text() stays unchanged. MnemonicKey owns the shortcut and remembers the
 * letter. Each control's SetMnemonic binds the key to its own action. Until a letter is set, its
 * paintEvent leaves the drawing to the base class. MnemonicText builds the drawn string: each
 * literal ampersand is doubled, then a single & goes before the first match of the letter.
 */
#include "Mnemonics.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

QString MnemonicText(const QString& text, QChar letter)
{
    QString shown = text;
    // Doubled first, so the & inserted below is the only key marker: "R&D" with letter 'd' becomes
    // "R&&&D", drawn as "R&D" with the D marked.
    shown.replace(u'&', QStringLiteral("&&"));
    const qsizetype at = letter.isNull() ? -1 : shown.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0)
        shown.insert(at, u'&');
    return shown;
}

void MnemonicKey::Bind(QWidget* control, QChar letter, const std::function<void()>& pressed)
{
    m_letter = letter;
    // Rebinding replaces the old shortcut, so a control has one Alt key at a time; the first bind
    // deletes null, which does nothing.
    delete m_shortcut;
    const auto key = static_cast<Qt::Key>(letter.toUpper().unicode());
    m_shortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, key)), control);
    // The key works anywhere in the control's window, not only while the control has the focus.
    m_shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(m_shortcut, &QShortcut::activated, control, pressed);
    control->update();
}

void MnemonicLabel::SetMnemonic(QChar letter)
{
    m_key.Bind(this, letter, [this] {
        if (QWidget* field = buddy())
            field->setFocus(Qt::ShortcutFocusReason);
    });
}

void MnemonicLabel::paintEvent(QPaintEvent* event)
{
    if (m_key.Letter().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // A plain-text caption without frame or indent, drawn as QLabel draws it, with the key marked.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextShowMnemonic;
    // Such a style gets the marker removed, with nothing underlined.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(
        &painter, area, flags, palette(), isEnabled(), MnemonicText(text(), m_key.Letter()), foregroundRole());
}

void MnemonicButton::SetMnemonic(QChar letter)
{
    m_key.Bind(this, letter, [this] { click(); });
}

void MnemonicButton::paintEvent(QPaintEvent* event)
{
    if (m_key.Letter().isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = MnemonicText(text(), m_key.Letter());
    painter.drawControl(QStyle::CE_PushButton, option);
}

void MnemonicCheckBox::SetMnemonic(QChar letter)
{
    m_key.Bind(this, letter, [this] { click(); });
}

void MnemonicCheckBox::paintEvent(QPaintEvent* event)
{
    if (m_key.Letter().isNull()) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = MnemonicText(text(), m_key.Letter());
    painter.drawControl(QStyle::CE_CheckBox, option);
}
