#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "PeriodMarks.h"
#endif

#include <QDialog>

#include <vector>

class MnemonicCheckBox;

// "Отметки периода": a check box for every mark a kind of service reads, each with its Alt letter,
// for the periods of one or several lines. A box is checked where every period carries the mark,
// partly checked where some do (left so, it changes nothing), empty where none does. "по н.в." is
// not among them: it has its own command.
class PeriodMarksDialog : public QDialog {
    Q_OBJECT

public:
    // The boxes as the periods' known marks give them.
    PeriodMarksDialog(const std::vector<MarkSet>& periods, QWidget* parent = nullptr);

    // The marks whose box is checked, and those whose box is empty.
    MarkSet MarksOn() const { return MarksIn(Qt::Checked); }
    MarkSet MarksOff() const { return MarksIn(Qt::Unchecked); }

    // The box of a mark, named "Mark" and the mark's number; none for "по н.в.".
    MnemonicCheckBox* Box(Mark mark) const;

private:
    MarkSet MarksIn(Qt::CheckState state) const;

    std::vector<MnemonicCheckBox*> m_boxes; // one per mark, "по н.в." none
};
