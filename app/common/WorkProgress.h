#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

// A small window over another that tells how far a long piece of work has got and offers
// "Отмена". It shows itself only once the work has run half a second (a short one passes
// unseen), stands window-modal over its parent while shown, and never runs the event loop
// itself: the work goes on in parts from the event loop that shows it.
class WorkProgress : public QDialog {
    Q_OBJECT

public:
    // `text` says what the work is; the window's title is its parent's.
    WorkProgress(const QString& text, QWidget* parent);

    // How far the work has got, from 0 to 1.
    void SetProgress(double done);
    // "Отмена", Escape or the window's close: hides the window and tells that the work is given up.
    void reject() override;

signals:
    void cancelled();

private:
    bool m_cancelled = false;
    QLabel* Label;
    QProgressBar* Progress;
};
