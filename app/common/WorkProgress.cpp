/*
 * A window-modal progress dialog that stays hidden for the first QuietMilliseconds and appears
 * only if the work has not been cancelled by then. SetProgress maps a fraction onto ProgressSteps
 * bar units. The Cancel button, Escape and closing the window all go through reject, which hides
 * the dialog and emits cancelled.
 */
#include "WorkProgress.h"

#include "Texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int QuietMilliseconds = 500;
constexpr int ProgressSteps = 1000;

} // namespace

WorkProgress::WorkProgress(const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"WorkProgress"_s);
    // The title is taken from the parent's top-level window, not from the parent widget itself.
    setWindowTitle(parent ? parent->window()->windowTitle() : QString());
    setWindowModality(Qt::WindowModal);
    Label = new QLabel(text);
    Label->setObjectName(u"WorkLabel"_s);
    Label->setTextFormat(Qt::PlainText);
    Label->setWordWrap(true);
    Progress = new QProgressBar;
    Progress->setObjectName(u"WorkProgressBar"_s);
    Progress->setRange(0, ProgressSteps);
    Progress->setAccessibleName(text);
    auto* buttons = new QDialogButtonBox;
    QPushButton* cancel = buttons->addButton(Texts::CancelText.toString(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"WorkCancelButton"_s);
    connect(buttons, &QDialogButtonBox::rejected, this, &WorkProgress::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label);
    layout->addWidget(Progress);
    layout->addWidget(buttons);
    // The timer's context is this dialog, so it never fires after destruction. A cancel within the
    // first 500 ms keeps the dialog from ever showing.
    QTimer::singleShot(QuietMilliseconds, this, [this] {
        if (!m_cancelled)
            show();
    });
}

void WorkProgress::SetProgress(double done)
{
    // Values outside 0..1 are clamped. Example: 0.4237 × 1000 gives 423.
    Progress->setValue(static_cast<int>(std::clamp(done, 0.0, 1.0) * ProgressSteps));
}

void WorkProgress::reject()
{
    m_cancelled = true;
    hide();
    emit cancelled();
}
