/*
 * Builds a dialog with one check box for each mark of BoxMarks, in two columns, each box set from
 * how many of the given periods carry its mark. m_boxes is indexed by the mark's number and filled
 * only for those marks, so MarksIn and Box treat a null slot as a mark without a box. After the
 * dialog is accepted, MarksOn and MarksOff read the checked and the empty boxes; a box left partly
 * checked is in neither, so it changes no period.
 */
#include "PeriodMarksDialog.h"

#include "MarkWords.h"
#include "Mnemonics.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Two columns: where the work was, then what kind of work, then leave.
constexpr Mark BoxMarks[] = {
    Mark::FarNorth,
    Mark::NorthEquivalent,
    Mark::Medical,
    Mark::MedicalVillage,
    Mark::MedicalSurgery,
    Mark::Teaching,
    Mark::List1,
    Mark::List2,
    Mark::CivilService,
    Mark::Conscription,
    Mark::UnpaidLeave,
    Mark::ParentalLeave,
};

} // namespace

PeriodMarksDialog::PeriodMarksDialog(const std::vector<MarkSet>& periods, QWidget* parent)
    : QDialog(parent)
    , m_boxes(static_cast<size_t>(Mark::Count), nullptr)
{
    setObjectName(QStringLiteral("PeriodMarksDialog"));
    setWindowTitle(Texts::PeriodMarksCaption.toString());
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(periods.size() == 1 ? Texts::PeriodMarksOneText.toString()
                                                : Texts::PeriodMarksManyText.toString().arg(periods.size()));
    note->setObjectName(QStringLiteral("PeriodMarksNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    // In the dialog's layout before the boxes, so that each box is the dialog's when its Tab
    // order is set.
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // Rows per column, rounded up: 12 marks give 6, so places 0 to 5 fill column 0 and places 6 to
    // 11 fill column 1 through place % half and place / half.
    const int half = static_cast<int>(std::size(BoxMarks) + 1) / 2;
    int place = 0;
    QWidget* previous = nullptr;
    for (const Mark mark : BoxMarks) {
        auto* box = new MnemonicCheckBox(FromAnsi(MarkWord(mark)));
        box->setObjectName(QStringLiteral("Mark%1").arg(static_cast<int>(mark)));
        const char key = MarkKey(mark);
        // The mark's key is one ANSI byte, converted to its Unicode character for the mnemonic.
        box->SetMnemonic(FromAnsi(std::string_view(&key, 1)).front());
        size_t carrying = 0;
        for (const MarkSet& marks : periods)
            carrying += marks.Has(mark) ? 1 : 0;
        // Some but not all periods carry the mark (2 of 3, say): only then is the box tristate, so
        // that the partly checked state can be shown and chosen again.
        if (carrying > 0 && carrying < periods.size()) {
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        } else {
            // With no periods at all, carrying is 0 and the box starts empty.
            box->setChecked(carrying > 0);
        }
        grid->addWidget(box, place % half, place / half);
        ++place;
        m_boxes[static_cast<size_t>(mark)] = box;
        // Tab moves from box to box in BoxMarks order, which runs down the first column and then
        // the second.
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("PeriodMarksButtons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

MarkSet PeriodMarksDialog::MarksIn(Qt::CheckState state) const
{
    MarkSet marks;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i] && m_boxes[i]->checkState() == state)
            marks.Set(static_cast<Mark>(i));
    }
    return marks;
}

MnemonicCheckBox* PeriodMarksDialog::Box(Mark mark) const
{
    return static_cast<size_t>(mark) < m_boxes.size() ? m_boxes[static_cast<size_t>(mark)] : nullptr;
}
