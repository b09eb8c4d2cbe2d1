/*
 * Shows the user's kinds from `path` as a four-column table and writes them back on "OK". The
 * constructor loads each saved kind into one row, converting its texts from ANSI. "Добавить" and
 * "Удалить" only add or remove table rows; nothing is written until `accept`. `accept` turns the
 * rows back into ANSI texts and drops blank rows. It then checks the rest with CheckUserKinds, and
 * only when the check passes and SaveUserKinds succeeds does it store the checked kinds and close.
 */
#include "KindsDialog.h"

#include "KindSettings.h"
#include "Mnemonics.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A cell with no item reads as empty text, so an unfilled cell counts as blank rather than
// failing.
QString Cell(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

KindsDialog::KindsDialog(const QString& path, std::function<void(const QString&)> showMessage, QWidget* parent)
    : QDialog(parent)
    , m_path(path)
    , m_showMessage(std::move(showMessage))
{
    setObjectName(QStringLiteral("KindsDialog"));
    setWindowTitle(Texts::KindsDialogCaption.toString());
    auto* note = new QLabel(Texts::KindsDialogNote.toString());
    note->setWordWrap(true);
    KindsTable = new QTableWidget(0, 4);
    KindsTable->setObjectName(QStringLiteral("UserKindsTable"));
    KindsTable->setHorizontalHeaderLabels({Texts::KindNameField.toString(), Texts::KindMarksField.toString(),
        Texts::KindTakenOutField.toString(), Texts::KindThresholdsField.toString()});
    KindsTable->horizontalHeader()->setStretchLastSection(true);
    // With Tab navigation off, Tab leaves the table for the buttons instead of walking from cell
    // to cell.
    KindsTable->setTabKeyNavigation(false);
    KindsTable->setAccessibleName(Texts::KindsDialogCaption.toString());
    for (const KindTexts& texts : LoadUserKindTexts(path)) {
        const int row = KindsTable->rowCount();
        KindsTable->insertRow(row);
        const QString cells[]
            = {FromAnsi(texts.name), FromAnsi(texts.marks), FromAnsi(texts.takenOut), FromAnsi(texts.thresholds)};
        for (int column = 0; column < 4; ++column)
            KindsTable->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    KindsTable->resizeColumnsToContents();

    auto* add = new MnemonicButton(Texts::KindsAddButtonText.toString());
    add->setObjectName(QStringLiteral("AddKindButton"));
    add->SetMnemonic(Texts::KindsAddButtonKey);
    // Without auto-default, focusing this button does not make it the default, so Enter still goes
    // to "OK".
    add->setAutoDefault(false);
    auto* remove = new MnemonicButton(Texts::KindsDeleteButtonText.toString());
    remove->setObjectName(QStringLiteral("DeleteKindButton"));
    remove->SetMnemonic(Texts::KindsDeleteButtonKey);
    remove->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addWidget(remove);
    row->addStretch(1);
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(KindsTable, 1);
    layout->addLayout(row);
    resize(760, 360);

    connect(add, &QPushButton::clicked, this, &KindsDialog::AddClick);
    connect(remove, &QPushButton::clicked, this, &KindsDialog::DeleteClick);
    // "OK" reaches this class's `accept` override, which can keep the dialog open; "Cancel" goes
    // straight to the base `reject`.
    connect(buttons, &QDialogButtonBox::accepted, this, &KindsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void KindsDialog::AddClick()
{
    const int row = KindsTable->rowCount();
    KindsTable->insertRow(row);
    // Every cell gets an item at once, so `editItem` below and `Cell` later always find one.
    for (int column = 0; column < 4; ++column)
        KindsTable->setItem(row, column, new QTableWidgetItem);
    KindsTable->setCurrentCell(row, 0);
    KindsTable->setFocus();
    KindsTable->editItem(KindsTable->item(row, 0));
}

void KindsDialog::DeleteClick()
{
    // Only the current row goes; with no current row, `currentRow` is -1 and nothing is removed.
    if (const int row = KindsTable->currentRow(); row >= 0)
        KindsTable->removeRow(row);
}

void KindsDialog::accept()
{
    std::vector<KindTexts> texts;
    std::vector<int> rows;
    for (int row = 0; row < KindsTable->rowCount(); ++row) {
        const KindTexts entry{ToAnsi(Cell(*KindsTable, row, 0)), ToAnsi(Cell(*KindsTable, row, 1)),
            ToAnsi(Cell(*KindsTable, row, 2)), ToAnsi(Cell(*KindsTable, row, 3))};
        // The check runs on the texts after their round trip through ANSI. A row whose four cells
        // hold only blanks, such as " ", "", "", "", is skipped.
        if ((FromAnsi(entry.name) + FromAnsi(entry.marks) + FromAnsi(entry.takenOut) + FromAnsi(entry.thresholds))
                .trimmed()
                .isEmpty())
            continue;
        texts.push_back(entry);
        // `rows` maps each kept entry back to its table row, since skipped rows shift the indexes.
        // For example, with row 0 blank and rows 1 and 2 filled, `rows` is {1, 2}.
        rows.push_back(row);
    }
    const UserKindsCheck check = CheckUserKinds(texts);
    if (!check.problem.isEmpty()) {
        // The first row that is wrong is the one after the kinds that were right.
        const size_t wrong = check.kinds.size();
        // For example, if one kind passed the check, `wrong` is 1 and table row `rows[1]` is
        // selected. When `check.kinds` is as long as `rows`, only the message is shown.
        if (wrong < rows.size())
            KindsTable->selectRow(rows[wrong]);
        m_showMessage(check.problem);
        return;
    }
    // On a failed write the message names the path with native separators, the dialog stays open
    // and `m_kinds` keeps its previous value.
    if (!SaveUserKinds(m_path, texts)) {
        m_showMessage(Texts::KindsSaveFailedMessage.toString().arg(QDir::toNativeSeparators(m_path)));
        return;
    }
    // `m_kinds` is set only after the file is written, so `Kinds` returns exactly what was saved.
    m_kinds = check.kinds;
    QDialog::accept();
}
