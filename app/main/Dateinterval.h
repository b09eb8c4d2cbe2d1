#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "Kinds.h"
#include "ReadOuts.h"
#endif

#include "DataFileLocation.h"
#include "MainFormControls.h"
#include "MainFormSettings.h"
#include "StandardDialogs.h"

#include <QMainWindow>
#include <QString>

#include <optional>
#include <vector>

class AnalysisForm;
class QDialog;
class RegisterForm;
class QCloseEvent;
class QEvent;
class QHelpEvent;
class Worksheet;
struct TypedPeriod;

// The main window: the designed controls bound to the commands of its worksheet (the working list
// of periods, the saved records and the data file they live in), the read-outs shown after every
// change of the list or the hire date, and the keys of the designed key routing. The data file
// is read when the window is built and written after every change of the records and when the
// window closes; the worksheet says how. The working list is kept at close in the per-user folder
// and brought back, with a message, when the next window is built.
class TMainForm : public QMainWindow, private MainFormControls {
    Q_OBJECT

public:
    // Keeps its records in "u.ini" in the executable's folder, or in the per-user data folder
    // when the executable's folder is not writable (LocateDataFile).
    explicit TMainForm(QWidget* parent = nullptr);
    // Keeps its records in the given data file; a dialog left empty is the standard one.
    explicit TMainForm(const QString& dataFilePath, UserDialogs dialogs = StandardDialogs(),
        MainFormSettings settings = {}, QWidget* parent = nullptr);
    explicit TMainForm(const DataFileLocation& location, UserDialogs dialogs = StandardDialogs(),
        MainFormSettings settings = {}, QWidget* parent = nullptr);
    // The register goes first: it counts the worksheet's records until it is gone.
    ~TMainForm() override;

    // The data file the records are written to.
    const QString& DataFileInUse() const;

    // Handlers, named after their control and event. The key handlers take the Qt key code alone
    // and never look at the modifiers: Shift+Delete deletes, Shift+Enter moves forward.
    void AddIntervalClick();
    void IntervalsListBoxClick();
    void UpdateIntervalClick();
    void IntervalsListBoxKeyDown(int key);
    void ClearButtonClick();
    void IncomeDateChange();
    void UnbrokenDateUpdateButtonClick();
    void FormCreate();
    void FormClose();
    // The close's question about the data file, asked of the user.
    CloseAnswer AskAtClose(const FileQuestion& question);
    void SaveUserButtonClick();
    void SaveEditKeyDown(int key);
    void SavedListBoxDblClick();
    void SavedListBoxKeyDown(int key);
    void AboutClick();
    // Enter in an entry field (AliasEdit, DateTimePickerFrom, DateTimePickerTo, IncomeDate): the
    // focus moves forward to the next tab stop. One handler serves the four fields.
    void DateTimePickerFromKeyDown(int key);
    // "Подробный расчет...": the analysis window for the working list.
    void DetailedCalculationClick();
    // "Сводка по записям...": the register of the records; a record opened from it opens here.
    void RegisterClick();

    // The menu "Правка": the commands that lie outside the tab sequence, by keyboard, and the
    // way back. Ctrl+Z and Ctrl+Y act on the records and the working list only while the focus
    // is not in a text field: there the field's own undo takes them.
    void UndoClick();
    void RedoClick();
    // "Работает по настоящее время": the selected period runs on, or, when it does, ends on the
    // date in "Конец".
    void OpenPeriodClick();
    // "Отметки периода...": the marks of the selected periods (the current line when none is
    // selected), in a dialog over this window; its "OK" changes them as one step.
    void PeriodMarksClick();
    // "Виды стажа...": the user's kinds in an editor over this window; once written, the analysis
    // window and the register count them too.
    void KindsClick();
    // Moves the focus to the saved list, its first line selected when none was.
    void GoToSavedClick();
    // "+" when the name field holds a name or has the focus; otherwise the focus moves to the
    // name field, where Enter saves.
    void SaveRecordItemClick();

    // Periods from the clipboard's table or a table file, in a preview whose "Добавить" appends
    // them to the working list as one step; records from another data file, in a preview whose
    // "Импортировать" saves them; the saved records (the selected one, when a line of the saved
    // list is selected) out as CSV.
    void PastePeriodsClick();
    void ImportPeriodsClick();
    // Reads the statement of the electronic work book the user picks into the periods preview; the
    // person's name, where the user keeps it ticked, goes into the record's name field once its
    // periods are added, to be saved as any record is.
    void ImportStatementClick();
    void ImportRecordsClick();
    void ExportRecordsClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Routes the keys of the controls to their key-down handlers and lets a focused button
    // react to Enter; shows the findings of a period line as its tooltip.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindEvents();
    // Rebuilds the period list and every read-out from the working list and the hire date.
    void Recalculate();
    void UpdateHistoryItems();
    // The menu's mark shows whether the selected period runs on.
    void UpdateOpenPeriodItem();
    // Delete on the saved list, or its item in the menu: the selected line and its record go.
    void DeleteSelectedRecord();
    // The period as the three fields hold it.
    TypedPeriod PeriodFields() const;
    // The name in SaveEdit when the working list is, unchanged, the record of that name; empty
    // otherwise.
    QString OpenRecordName() const;
    // False for a line without a finding, which keeps no tooltip.
    bool ShowFindingsToolTip(const QHelpEvent& event);
    // The preview of periods from a table's text, over this window, which takes no input meanwhile.
    void OpenPeriodImport(QString text);
    // Shows a preview over this window, which takes no input while it is open.
    void ShowPreview(QDialog* preview);

    // The built-in and the user's kinds, read from the settings when first needed; a wrong entry
    // there is told once and left out.
    const std::vector<ServiceKind>& Kinds();
    void ShowKinds();

    UserDialogs m_dialogs;
    std::optional<std::vector<ServiceKind>> m_kinds;
    MainFormSettings m_settings;
    Worksheet* m_worksheet;
    ReadOuts m_readOuts;
    AnalysisForm* m_analysisForm = nullptr; // made when first opened
    RegisterForm* m_registerForm = nullptr; // made when first opened
};

// The program's one main window; the application entry creates it.
extern TMainForm* MainForm;

// Where the program keeps its records: for the program of a package, installed into a folder of
// the system, in the per-user data folder always (PerUserDataFile); otherwise beside the
// executable, or in the per-user folder when the executable's folder is not writable
// (LocateDataFile).
DataFileLocation ProgramDataFileLocation(bool packaged);
