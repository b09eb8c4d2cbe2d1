#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "PeriodImport.h"
#include "StatementImport.h"
#endif

#include "UserDialogs.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class PeriodImportModel;
class QCheckBox;
class QComboBox;
class DateField;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

// How the preview reads a long text: a slice of this many units of text per turn of the event
// loop, and the progress bar once the reading has taken this long.
struct ImportPacing {
    qsizetype sliceUnits = 64 * 1024;
    std::chrono::milliseconds progressDelay{500};
};

// The preview of periods from a table, "Импорт периодов": the rows as read, the columns that
// hold the name, the start, the end and the marks (found by their content and captions; the user
// can choose others), the order of day and month in the dates (guessed from the cells; the user can
// choose the other), how an empty end is read ("Пустой конец": the period runs on, at first, or
// ends on a date, today at first), each row as it will be stored and its findings. An end that
// reads "по н.в." makes a period that runs on, stored with today as its end. The text is read a
// slice at a time from the event loop, so the window answers while a long one is read. "Добавить N
// периодов" hands the ticked rows to `add` as periods and closes the window; "Отмена" or closing it
// hands nothing.
//
// The same window shows the periods of the electronic work book's statement ("Импорт сведений о
// трудовой деятельности"): no columns or readings to choose, the person and the events no period
// holds above the rows, and a tick that offers the person's name as the record's name.
class PeriodImportForm : public QDialog {
    Q_OBJECT

public:
    using AddPeriods = std::function<void(IntervalList periods)>;
    // The periods, and the name for the record: empty when the user leaves it unticked.
    using AddStatementPeriods = std::function<void(IntervalList periods, QString recordName)>;

    // Its messages go through `dialogs` (left empty: the standard ones).
    PeriodImportForm(QString text, const QDate& today, AddPeriods add, ImportPacing pacing = {},
        QWidget* parent = nullptr, UserDialogs dialogs = {});
    // The periods of a statement, ready at once; "Добавить" hands the ticked ones to `add`.
    PeriodImportForm(StatementImport statement, const QDate& today, AddStatementPeriods add, QWidget* parent = nullptr,
        UserDialogs dialogs = {});
    ~PeriodImportForm() override;

    // Whether the text is read and every row checked; a statement's rows are at once.
    bool IsReady() const;
    // The table's import; only for a window made from a text.
    const PeriodImport& Import() const { return *m_import; }
    void AddClick();

protected:
    // Ctrl+Tab and Ctrl+Shift+Tab on the table move the focus on, as Tab and Shift+Tab do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build(QStringView caption, const QDate& today);
    void WorkSlice();
    void ShowReady();
    void ColumnChosen();
    void DateOrderChosen();
    void ShowTickedCount();
    void ShowStatus();
    void EmptyEndChosen();
    EmptyEndReading EmptyEnd() const;

    std::unique_ptr<PeriodImport> m_import; // one of the two sources
    std::unique_ptr<StatementImport> m_statement;
    QDate m_today;
    AddPeriods m_add;
    AddStatementPeriods m_addStatement;
    ImportPacing m_pacing;
    UserDialogs m_dialogs;
    PeriodImportModel* m_model;
    QTimer* m_work;
    QLabel* Status;
    QProgressBar* Progress;
    QWidget* Choices;
    QCheckBox* RecordNameOffer;
    QComboBox* NameColumn;
    QComboBox* FromColumn;
    QComboBox* ToColumn;
    QComboBox* MarksColumn;
    QComboBox* EmptyEndChoice;
    QComboBox* DateOrderBox;
    DateField* PresentDate;
    QTableView* Rows;
    QPushButton* AddButton;
    QPushButton* CancelButton;
};
