#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "Analysis.h"
#include "KindAnalysis.h"
#endif

#include "UserDialogs.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CertificateDocument;
class MnemonicButton;
class MnemonicCheckBox;
class PeriodTableModel;
class DateField;
class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QShowEvent;
class QTableView;
class QTableWidget;

// The analysis window, "Подробный расчет": the table of the periods with both lengths and their
// findings, how the selected period's insurance line came about, both totals, the overlaps and
// gaps, and as of a date ("На дату", today at first) the sick-leave percentage and the dates on
// which the thresholds are reached with the current job from the hire date. It prints the
// certificate, saves it as PDF and copies the table with the totals as tab-separated text and as
// an HTML table; the certificate and the copy name the person ("Сотрудник:"). Every control is
// reached by Tab, which leaves the table, and read by keyboard; every button has an Alt letter,
// Ctrl+P prints, Ctrl+C on the table copies its selected rows. It opens no larger than the
// screen's free area and as wide as its columns need where the screen allows. Open periods count
// to "На дату" and run on to the threshold dates. "Сделать текущей работой" (Alt+Т, Ctrl+N) asks
// for the current job from the hire date to become a period of the list that runs on.
// It shows a copy of the periods: the main window gives it new ones when its list changes.
class AnalysisForm : public QDialog {
    Q_OBJECT

public:
    // Its messages, its file dialog and its print preview go through `dialogs`. `today` gives the
    // day: the certificate is made on it, and "На дату" starts from it.
    AnalysisForm(UserDialogs dialogs, std::function<QDate()> today, QWidget* parent = nullptr);
    AnalysisForm(UserDialogs dialogs, const QDate& today, QWidget* parent = nullptr);
    ~AnalysisForm() override;

    // The periods to show, the hire date as typed in the main window, and the name of the saved
    // record they are (empty when none). Recounts as of the date shown in "На дату".
    void SetPeriods(const IntervalList& periods, const QString& hireText, const QString& recordName);
    // The person the certificate is about, as the main window knows them: the name of the record
    // its list was last opened from or saved as. Shown in "Сотрудник:", where the user may change
    // it for this certificate: a new name replaces the change, the same name keeps it.
    void SetEmployee(const QString& name);
    // Before the main window shows the window for its working list. When the periods or the
    // employee are not those the window showed last, it starts afresh: "На дату" returns to
    // today and "Сотрудник:" takes the employee's name. Then as SetEmployee and SetPeriods.
    void OpenFor(
        const IntervalList& periods, const QString& hireText, const QString& recordName, const QString& employee);

    void PrintClick();
    void SavePdfClick();
    void CopyClick();
    // Emits currentJobRequested with the hire date as typed here.
    void MakeCurrentJobClick();

    // What "Копировать" puts on the clipboard, as text and as HTML (so that a word processor pastes
    // a table): the person named in "Сотрудник:" first when there is one, then the table (header
    // row first) and the totals; in the text one line each, cells separated by tabs. A cell a
    // spreadsheet would take for a formula is neutralised (NeutralisedCell; marked as text in HTML).
    QString ClipboardText() const;
    QString ClipboardHtml() const;
    // The table's header row and its selected rows, every row when none is selected, cells
    // separated by tabs: what Ctrl+C on the table copies.
    QString SelectedRowsText() const;
    // The file name the PDF is suggested under: "Стаж — <сотрудник> — <на дату>.pdf", characters a
    // file name cannot hold replaced; without a person, the record's name or "Справка о стаже".
    QString PdfFileName() const;
    // The kinds of service its kinds table counts, in its order (the built-in ones at first).
    void SetKinds(std::vector<ServiceKind> kinds);
    // The kinds the certificate prints: those ticked in the kinds table, by name.
    QStringList TickedKinds() const;

    // The certificate of what the window shows, made today.
    std::unique_ptr<CertificateDocument> Certificate() const;

signals:
    // The current job from the hire date, as typed, is to become an open period of the list.
    void currentJobRequested(const QString& hireText);

protected:
    // Opens no larger than the screen's free area, and wide enough for every column where it fits.
    void showEvent(QShowEvent* event) override;
    // Ctrl+C on the table copies its selected rows rather than the current cell.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Analyse();
    void ShowTotals();
    void ShowSelectedPeriod();
    // The kinds table: a row for every kind that takes a period, its tick kept by the kind's name.
    void ShowKinds();
    void ShowSelectedKind();
    void FitToScreen();
    CalendarDay AsOf() const;
    // The totals as copied: each caption, without its colon, with its value.
    std::vector<std::pair<QString, QString>> CopiedTotals() const;

    UserDialogs m_dialogs;
    std::function<QDate()> m_today;
    IntervalList m_periods;
    QString m_recordName;
    QString m_employee; // the name last given by SetEmployee

    PeriodTableModel* m_model;
    QLineEdit* EmployeeName;
    DateField* AsOfDate;
    DateField* HireDate;
    MnemonicCheckBox* CurrentJob;
    QLabel* CurrentJobNote;
    MnemonicButton* MakeCurrentJobButton;
    QTableView* PeriodTable;
    QPlainTextEdit* Explanation;
    std::vector<ServiceKind> m_kinds;
    KindsAnalysis m_kindsAnalysis;
    std::vector<size_t> m_kindRows; // the kind of each row of the kinds table
    QStringList m_tickedKinds;
    QTableWidget* KindsTable;
    QPlainTextEdit* KindExplanation;
    QLabel* DesignedTotalValue;
    QLabel* InsuranceTotalValue;
    QLabel* CalendarDaysValue;
    QLabel* OverlapDaysValue;
    QListWidget* GapsList;
    QLabel* InsuranceAsOfCaption;
    QLabel* InsuranceAsOfValue;
    QLabel* SickLeaveValue;
    std::vector<QLabel*> m_thresholdValues;
    MnemonicButton* PrintButton;
    MnemonicButton* SavePdfButton;
    MnemonicButton* CopyButton;
    MnemonicButton* CloseButton;
};
