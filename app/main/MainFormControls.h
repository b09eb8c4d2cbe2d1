#pragma once

class PeriodListModel;
class QAbstractItemModel;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;

// The main window's designed controls, as its form description lays them out: names, texts,
// fonts, fixed positions in a client area of 686 × 250 pixels, the menu and the tab order. The
// window that holds them binds them to its handlers; nothing here reacts to the user beyond what
// a control does by itself (a date field tells assistive technology its date, Alt+Ф opens "Файл").
struct MainFormControls {
    // Builds every control into `window`, which it sizes, centres on its screen and captions, and
    // sets the tab sequence: IncomeDate, UnbrokenDateUpdateButton, AliasEdit, DateTimePickerFrom,
    // DateTimePickerTo, AddInterval, IntervalsListBox, with the focus in IncomeDate; the other
    // controls take the focus by click only. SavedListBox shows `savedLines`.
    void CreateControls(QMainWindow* window, QAbstractItemModel* savedLines);

    // The print of the read-outs of "Расчет", in pixels.
    static constexpr int ValueFontPixels = 13;

    QMenuBar* MainMenu = nullptr;
    QMenu* File = nullptr;
    QAction* DetailedCalculation = nullptr;
    QAction* RegisterItem = nullptr;
    QAction* About = nullptr;
    QMenu* Edit = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* CorrectPeriod = nullptr;
    QAction* OpenPeriodItem = nullptr; // checked while the selected period runs on
    QAction* PeriodMarksItem = nullptr;
    QAction* KindsItem = nullptr;
    QAction* ClearList = nullptr;
    QAction* GoToSaved = nullptr;
    QAction* SaveRecordItem = nullptr;
    QAction* OpenRecordItem = nullptr;
    QAction* DeleteRecordItem = nullptr;
    QAction* PastePeriods = nullptr;
    QAction* ImportPeriods = nullptr;
    QAction* ImportStatement = nullptr;
    QAction* ImportRecords = nullptr;
    QAction* ExportRecords = nullptr;
    QGroupBox* ParamsGroupBox = nullptr;
    QLabel* AliasLabel = nullptr;
    QLineEdit* AliasEdit = nullptr;
    QLabel* DateFromLabel = nullptr;
    QLineEdit* DateTimePickerFrom = nullptr;
    QLabel* DateToLabel = nullptr;
    QLineEdit* DateTimePickerTo = nullptr;
    QPushButton* AddInterval = nullptr;
    QPushButton* UpdateInterval = nullptr;
    QListView* IntervalsListBox = nullptr;
    PeriodListModel* IntervalsLines = nullptr; // IntervalsListBox's lines
    QPushButton* ClearButton = nullptr;
    QGroupBox* CalculatingGroupBox = nullptr;
    QLabel* TotalIntervalLabel = nullptr;
    QLabel* TotalIntervalValue = nullptr;
    QLabel* SelectedIntervalLabel = nullptr;
    QLabel* SelectedIntervalValue = nullptr;
    QLabel* UnBrokenLabel = nullptr;
    QLineEdit* IncomeDate = nullptr;
    QLabel* UnbrokenDate = nullptr;
    QPushButton* UnbrokenDateUpdateButton = nullptr;
    QLabel* InsuranceTotalLabel = nullptr;
    QLabel* InsuranceTotalValue = nullptr;
    QLabel* SickLeaveValue = nullptr;
    QGroupBox* SavedGroupBox = nullptr;
    QListView* SavedListBox = nullptr;
    QLineEdit* SaveEdit = nullptr;
    QPushButton* SaveUserButton = nullptr;
};
