/*
 * Builds the main window's controls at fixed pixel positions and wires almost none of them to
 * behaviour. Small helpers create a named child with its geometry: captions that widen to fit
 * their text, masked date fields that describe their date, buttons and captions with mnemonics,
 * and menu items with shortcuts. `CreateControls` builds the menu bar first, then a fixed-size
 * client area holding three group boxes and their contents. It then fixes the window size to the
 * client plus the menu height and centres the window. The tab order comes last because it needs
 * every control to exist.
 */
#include "MainFormControls.h"

#include "DateField.h"
#include "Mnemonics.h"
#include "PeriodListModel.h"
#include "ProgramIcon.h"
#include "Texts.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <initializer_list>

namespace {

// This is a Qt input mask: each 9 is a digit position, the dots are literal, and the blank after
// the semicolon fills empty positions. That gives ten characters, matching `setMaxLength(10)`
// below.
const char* const DateMask = "99.99.9999; ";

// The size of the client area alone; the window adds the menu bar's height on top.
constexpr int ClientWidth = 686;
constexpr int ClientHeight = 250;
constexpr int FontPixels = 11;
constexpr int DateFontPixels = 13;
constexpr int PlusFontPixels = 19;

// Qt uses the first family in the list that is installed; the pixel size keeps text bounds
// independent of screen resolution.
QFont WindowFont(int pixels, bool bold = false)
{
    QFont font;
    // Tahoma where it is installed. DejaVu Sans Condensed is nearly as wide, so the texts fit
    // the same bounds; plain DejaVu Sans is on every Debian desktop.
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Creates a child of `parent` with a Latin-1 object name, so it can be found by name, and places
// it in the parent's coordinates.
template <typename Control> Control* Place(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// A caption keeps the width the layout gives it, or more when its text needs more.
QLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& text,
    bool bold = false, int pixels = FontPixels, QChar mnemonic = {})
{
    auto* label = Place<MnemonicLabel>(parent, name, left, top, width, height);
    label->setFont(WindowFont(pixels, bold));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // Only the width can grow, to the text's size hint at placement; the height stays as given.
    // For example, a caption placed 58 wide whose text needs 70 becomes 70 wide.
    label->resize(std::max(width, label->sizeHint().width()), height);
    // A null character means the caption gets no mnemonic.
    if (!mnemonic.isNull())
        label->SetMnemonic(mnemonic);
    return label;
}

QLineEdit* PlaceDateEdit(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* edit = Place<QLineEdit>(parent, name, left, top, width, height);
    edit->setFont(WindowFont(DateFontPixels));
    edit->setInputMask(QString::fromLatin1(DateMask));
    edit->setMaxLength(10);
    // The edit is the connection's context, so the connection ends with the edit. The direct call
    // below describes the starting text, since setting the mask does not go through this
    // connection.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { DescribeDate(edit); });
    DescribeDate(edit);
    return edit;
}

QPushButton* PlaceButton(QWidget* parent, const char* name, int left, int top, int width, int height,
    const QString& text, QChar mnemonic = {})
{
    auto* button = Place<MnemonicButton>(parent, name, left, top, width, height);
    button->setText(text);
    if (!mnemonic.isNull())
        button->SetMnemonic(mnemonic);
    return button;
}

QAction* AddItem(QMenu* menu, const char* name, QStringView text, const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(text.toString());
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    return item;
}

// The same, placed before `before`.
QAction* InsertItem(QMenu* menu, QAction* before, const char* name, QStringView text, const QKeySequence& shortcut)
{
    auto* item = new QAction(text.toString(), menu);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    menu->insertAction(before, item);
    return item;
}

void SetTabOrder(const MainFormControls& c, QMainWindow* window)
{
    const QList<QWidget*> order{c.IncomeDate, c.UnbrokenDateUpdateButton, c.AliasEdit, c.DateTimePickerFrom,
        c.DateTimePickerTo, c.AddInterval, c.IntervalsListBox, c.UpdateInterval, c.ClearButton, c.SavedListBox,
        c.SaveEdit, c.SaveUserButton};
    // Each control is chained to the one before it, so a list of twelve makes eleven links.
    for (qsizetype i = 1; i < order.size(); ++i)
        window->setTabOrder(order[i - 1], order[i]);
    // These take the focus by click only; Tab and Enter pass them by.
    for (QWidget* control :
        std::initializer_list<QWidget*>{c.UpdateInterval, c.ClearButton, c.SavedListBox, c.SaveEdit, c.SaveUserButton})
        control->setFocusPolicy(Qt::ClickFocus);
    c.IncomeDate->setFocus();
}

} // namespace

void MainFormControls::CreateControls(QMainWindow* window, QAbstractItemModel* savedLines)
{
    window->setObjectName(QStringLiteral("MainForm"));
    window->setWindowTitle(Texts::CaptionText.toString());
    window->setWindowIcon(ProgramIcon());
    window->setFont(WindowFont(FontPixels));

    MainMenu = new QMenuBar(window);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    File = MainMenu->addMenu(Texts::FileMenuText.toString());
    File->setObjectName(QStringLiteral("File"));
    DetailedCalculation
        = AddItem(File, "DetailedCalculation", Texts::DetailedCalculationMenuText, QKeySequence(Qt::CTRL | Qt::Key_R));
    RegisterItem = AddItem(File, "RegisterItem", Texts::RegisterMenuText, QKeySequence(Qt::CTRL | Qt::Key_T));
    About = File->addAction(Texts::AboutMenuText.toString());
    About->setObjectName(QStringLiteral("About"));
    // "Файл" keeps its caption, so its Alt key is a shortcut of its own.
    auto* openFile = new QShortcut(
        QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(Texts::FileMenuKey.toUpper().unicode()))), window);
    QObject::connect(openFile, &QShortcut::activated, MainMenu,
        [menu = MainMenu, file = File] { menu->setActiveAction(file->menuAction()); });

    Edit = MainMenu->addMenu(Texts::EditMenuText.toString());
    Edit->setObjectName(QStringLiteral("Edit"));
    Undo = AddItem(Edit, "Undo", Texts::UndoText, QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo = AddItem(Edit, "Redo", Texts::RedoText, QKeySequence(Qt::CTRL | Qt::Key_Y));
    Edit->addSeparator();
    CorrectPeriod = AddItem(Edit, "CorrectPeriod", Texts::CorrectPeriodText, QKeySequence(Qt::Key_F2));
    OpenPeriodItem = AddItem(Edit, "OpenPeriodItem", Texts::OpenPeriodText, QKeySequence(Qt::CTRL | Qt::Key_N));
    // Checkable so the menu can show whether the selected period runs on.
    OpenPeriodItem->setCheckable(true);
    PeriodMarksItem = AddItem(Edit, "PeriodMarksItem", Texts::PeriodMarksMenuText, QKeySequence(Qt::CTRL | Qt::Key_M));
    KindsItem = AddItem(Edit, "KindsItem", Texts::KindsMenuText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    ClearList = AddItem(Edit, "ClearList", Texts::ClearListText, QKeySequence(Qt::CTRL | Qt::Key_L));
    Edit->addSeparator();
    GoToSaved = AddItem(Edit, "GoToSaved", Texts::GoToSavedText, QKeySequence(Qt::CTRL | Qt::Key_G));
    SaveRecordItem = AddItem(Edit, "SaveRecordItem", Texts::SaveRecordText, QKeySequence(Qt::CTRL | Qt::Key_S));
    OpenRecordItem = AddItem(Edit, "OpenRecordItem", Texts::OpenRecordText, QKeySequence(Qt::CTRL | Qt::Key_O));
    DeleteRecordItem = AddItem(Edit, "DeleteRecordItem", Texts::DeleteRecordText, QKeySequence(Qt::CTRL | Qt::Key_D));
    // Periods from a table or a work book's statement, records from another data file and records out as CSV;
    // "О программе" stays last.
    Edit->addSeparator();
    PastePeriods
        = AddItem(Edit, "PastePeriods", Texts::PastePeriodsText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // This separator goes above "About" before the import items are inserted, so they land below
    // it. The second separator then sits between them and "About", which gives: separator, the
    // four items, separator, "About".
    File->insertSeparator(About);
    ImportPeriods
        = InsertItem(File, About, "ImportPeriods", Texts::ImportPeriodsText, QKeySequence(Qt::CTRL | Qt::Key_I));
    ImportStatement
        = InsertItem(File, About, "ImportStatement", Texts::ImportStatementText, QKeySequence(Qt::CTRL | Qt::Key_E));
    ImportRecords = InsertItem(
        File, About, "ImportRecords", Texts::ImportRecordsText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    ExportRecords = InsertItem(
        File, About, "ExportRecords", Texts::ExportRecordsText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    File->insertSeparator(About);
    window->setMenuBar(MainMenu);

    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    window->setCentralWidget(client);

    // The captions of the group boxes stand on their frame line, above the controls inside.
    QStyle* groupBoxStyle = QStyleFactory::create(QStringLiteral("Windows"));
    if (groupBoxStyle)
        groupBoxStyle->setParent(window);

    ParamsGroupBox = Place<QGroupBox>(client, "ParamsGroupBox", 6, 6, 489, 45);
    if (groupBoxStyle)
        ParamsGroupBox->setStyle(groupBoxStyle);
    AliasLabel = PlaceLabel(ParamsGroupBox, "AliasLabel", 3, 3, 58, 13, Texts::AliasLabelText.toString(), true,
        FontPixels, Texts::AliasLabelKey);
    AliasEdit = Place<QLineEdit>(ParamsGroupBox, "AliasEdit", 3, 20, 129, 21);
    DateFromLabel = PlaceLabel(ParamsGroupBox, "DateFromLabel", 136, 3, 46, 13, Texts::DateFromLabelText.toString(),
        true, FontPixels, Texts::DateFromLabelKey);
    DateTimePickerFrom = PlaceDateEdit(ParamsGroupBox, "DateTimePickerFrom", 136, 20, 82, 21);
    DateToLabel = PlaceLabel(ParamsGroupBox, "DateToLabel", 220, 3, 39, 13, Texts::DateToLabelText.toString(), true,
        FontPixels, Texts::DateToLabelKey);
    DateTimePickerTo = PlaceDateEdit(ParamsGroupBox, "DateTimePickerTo", 220, 20, 82, 21);
    AddInterval = PlaceButton(
        ParamsGroupBox, "AddInterval", 308, 20, 102, 21, Texts::AddIntervalText.toString(), Texts::AddIntervalKey);
    AliasLabel->setBuddy(AliasEdit);
    DateFromLabel->setBuddy(DateTimePickerFrom);
    DateToLabel->setBuddy(DateTimePickerTo);

    UpdateInterval = PlaceButton(
        client, "UpdateInterval", 423, 26, 63, 21, Texts::UpdateIntervalText.toString(), Texts::UpdateIntervalKey);
    IntervalsListBox = Place<QListView>(client, "IntervalsListBox", 9, 53, 299, 178);
    // The model is parented to its list view and is destroyed with it.
    IntervalsLines = new PeriodListModel(IntervalsListBox);
    IntervalsListBox->setModel(IntervalsLines);
    // Several lines are selected for their marks; every other command acts on the current line.
    IntervalsListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    IntervalsListBox->setUniformItemSizes(true);
    IntervalsListBox->setAccessibleName(Texts::IntervalsListName.toString());
    // A warning icon on a line with a finding keeps to the line's height.
    IntervalsListBox->setIconSize(QSize(FontPixels, FontPixels));
    ClearButton
        = PlaceButton(client, "ClearButton", 9, 232, 299, 15, Texts::ClearButtonText.toString(), Texts::ClearButtonKey);

    CalculatingGroupBox = Place<QGroupBox>(client, "CalculatingGroupBox", 314, 53, 183, 194);
    CalculatingGroupBox->setTitle(Texts::CalculatingGroupBoxText.toString());
    if (groupBoxStyle)
        CalculatingGroupBox->setStyle(groupBoxStyle);
    TotalIntervalLabel = PlaceLabel(
        CalculatingGroupBox, "TotalIntervalLabel", 4, 14, 109, 13, Texts::TotalIntervalLabelText.toString(), true);
    TotalIntervalValue
        = PlaceLabel(CalculatingGroupBox, "TotalIntervalValue", 7, 31, 4, 16, QString(), false, ValueFontPixels);
    TotalIntervalValue->setAccessibleDescription(Texts::TotalDescription.toString());
    SelectedIntervalLabel = PlaceLabel(CalculatingGroupBox, "SelectedIntervalLabel", 4, 51, 3, 13, QString(), true);
    SelectedIntervalLabel->setAccessibleDescription(Texts::SelectedNameDescription.toString());
    SelectedIntervalValue
        = PlaceLabel(CalculatingGroupBox, "SelectedIntervalValue", 7, 71, 4, 16, QString(), false, ValueFontPixels);
    SelectedIntervalValue->setAccessibleDescription(Texts::SelectedLengthDescription.toString());
    UnBrokenLabel = PlaceLabel(CalculatingGroupBox, "UnBrokenLabel", 4, 152, 140, 13,
        Texts::UnBrokenLabelText.toString(), false, FontPixels, Texts::UnBrokenLabelKey);
    IncomeDate = PlaceDateEdit(CalculatingGroupBox, "IncomeDate", 4, 169, 78, 21);
    IncomeDate->setToolTip(Texts::IncomeDateHintText.toString());
    IncomeDate->setAccessibleName(Texts::IncomeDateHintText.toString());
    UnBrokenLabel->setBuddy(IncomeDate);
    UnbrokenDate = PlaceLabel(CalculatingGroupBox, "UnbrokenDate", 88, 174, 3, 16, QString(), true);
    UnbrokenDate->setAccessibleDescription(Texts::UnbrokenDateDescription.toString());
    UnbrokenDateUpdateButton = PlaceButton(CalculatingGroupBox, "UnbrokenDateUpdateButton", 156, 166, 25, 25,
        Texts::UnbrokenDateUpdateButtonText.toString());
    UnbrokenDateUpdateButton->setAccessibleName(Texts::UnbrokenDateUpdateButtonName.toString());
    // The insurance read-outs stand in the free band between the selected period and the
    // unbroken-service date.
    InsuranceTotalLabel = PlaceLabel(
        CalculatingGroupBox, "InsuranceTotalLabel", 4, 90, 109, 13, Texts::InsuranceTotalLabelText.toString(), true);
    InsuranceTotalValue
        = PlaceLabel(CalculatingGroupBox, "InsuranceTotalValue", 7, 105, 4, 16, QString(), false, ValueFontPixels);
    InsuranceTotalValue->setAccessibleDescription(Texts::InsuranceTotalDescription.toString());
    // The caption and the value share one tooltip: the method text and the basis text joined by a
    // blank.
    const QString insuranceHint = Texts::InsuranceMethodText.toString() + u' ' + Texts::InsuranceBasisText.toString();
    InsuranceTotalLabel->setToolTip(insuranceHint);
    InsuranceTotalValue->setToolTip(insuranceHint);
    SickLeaveValue
        = PlaceLabel(CalculatingGroupBox, "SickLeaveValue", 7, 124, 4, 16, QString(), false, ValueFontPixels);
    SickLeaveValue->setAccessibleDescription(Texts::SickLeaveDescription.toString());

    SavedGroupBox = Place<QGroupBox>(client, "SavedGroupBox", 499, 0, 179, 247);
    SavedGroupBox->setTitle(Texts::SavedGroupBoxText.toString());
    if (groupBoxStyle)
        SavedGroupBox->setStyle(groupBoxStyle);
    SavedListBox = Place<QListView>(SavedGroupBox, "SavedListBox", 3, 16, 172, 198);
    SavedListBox->setModel(savedLines);
    // The saved list allows one selected line, unlike the period list, which allows several.
    SavedListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    SavedListBox->setUniformItemSizes(true);
    SavedListBox->setAccessibleName(Texts::SavedListName.toString());
    SaveEdit = Place<QLineEdit>(SavedGroupBox, "SaveEdit", 3, 215, 143, 21);
    SaveEdit->setAccessibleName(Texts::SaveEditName.toString());
    SaveUserButton
        = PlaceButton(SavedGroupBox, "SaveUserButton", 147, 215, 28, 21, Texts::SaveUserButtonText.toString());
    // Only the "+" button uses the larger font.
    SaveUserButton->setFont(WindowFont(PlusFontPixels));
    SaveUserButton->setAccessibleName(Texts::SaveUserButtonName.toString());

    // The menu bar stands above the client area, which keeps its fixed size.
    window->setFixedSize(ClientWidth, ClientHeight + MainMenu->sizeHint().height());
    // With no screen the window keeps its position; otherwise its centre is moved onto the centre
    // of the screen's available area.
    if (const QScreen* desktop = window->screen())
        window->move(desktop->availableGeometry().center() - window->rect().center());
    // Runs last because SetTabOrder dereferences every control in its list and moves the focus
    // into IncomeDate.
    SetTabOrder(*this, window);
}
