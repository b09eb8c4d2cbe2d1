#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "Kinds.h"
#include "RegisterDocument.h"
#endif

#include "UserDialogs.h"

#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QList>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MnemonicButton;
class DateField;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QTableView;
class RegisterModel;
class Worksheet;

// The register window, "Сводка по сохраненным записям": every record as the data file will hold
// it, one row each, with its periods, both totals and the sick-leave benefit as of a date ("На
// дату", today at first), the next of the thresholds ("Пороги, лет", remembered for the user) it
// has not reached with the day it reaches it, and its findings. The rows can be chosen by the day
// they reach the threshold and by name, sorted by any column (a click on its header, or Ctrl+Up
// and Ctrl+Down in a cell of it), copied, saved as CSV or as an Excel workbook, printed and saved
// as PDF; Enter or a double click opens a record in the main window. The rows follow the records:
// this window's commands, and other windows' work as the data file shows it.
class RegisterForm : public QDialog {
    Q_OBJECT

public:
    // Counts the worksheet's records, which must outlive it. Its messages and file dialogs go
    // through `dialogs`; its thresholds are remembered in the settings file `settingsPath`.
    RegisterForm(Worksheet& worksheet, UserDialogs dialogs, const QDate& today, const QString& settingsPath,
        QWidget* parent = nullptr);
    ~RegisterForm() override;

    RegisterModel* Model() const { return m_model; }

    void CopyClick();
    void SaveCsvClick();
    // The rows shown, all of them counted first, as an Excel workbook.
    void SaveExcelClick();
    void PrintClick();
    void SavePdfClick();

    // The printed list of the rows shown.
    std::unique_ptr<RegisterDocument> Document() const;
    // The printed list is being made for a print or a PDF file.
    bool MakingDocument() const { return m_documentWork != nullptr; }
    // How long a part of that work runs before the event loop has its turn (10 ms unless set).
    void SetDocumentPartBudget(std::chrono::nanoseconds budget) { m_documentBudget = budget; }
    // A print of more pages than this goes to the printer without a preview (100 unless set).
    void SetPreviewPageLimit(int pages) { m_previewPageLimit = pages; }

    // The kinds "Вид стажа:" lists, the insurance kind first; the chosen one stays chosen by its
    // name where it is among them, else the insurance kind is.
    void SetKinds(std::vector<ServiceKind> kinds);

signals:
    // The user asked for the record of that name in the main window.
    void openRecord(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Enter on the table opens the record of the current row; Ctrl+Up and Ctrl+Down sort the rows
    // by the current cell's column, ascending and descending, as clicks on its header do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the printed list and the workbook say beside the rows.
    RegisterHeading Heading() const;
    void ThresholdsEdited();
    void QueryChanged();
    void ReachedChanged();
    void OpenRow(const QModelIndex& index);
    void ShowCounts();
    // The table tells assistive technology by which column and which way it is sorted.
    void DescribeOrder();
    void ShowProgress(qsizetype walked, qsizetype total);
    void DataFileTouched();
    void Watch(bool on);
    // A file to write from the file dialog, and the message when it fails.
    void SaveFile(const QString& title, const QString& name, const QString& filter,
        const std::function<bool(const QString& path, QString* error)>& write);
    // The path for a file to write, from the file dialog; empty when cancelled.
    QString AskSavePath(const QString& title, const QString& name, const QString& filter);
    // Runs `part` from the event loop until it returns true, then `finish`; meanwhile the rows
    // stay as they are, the window's controls wait, and after half a second a progress window
    // tells how far `progress` got and offers "Отмена", which gives the work up and runs
    // `abandon`, as closing the window does.
    void MakeDocumentInParts(const QString& text, const std::function<bool()>& part,
        const std::function<double()>& progress, const std::function<void()>& finish,
        const std::function<void()>& abandon = {});
    void EndDocumentWork();
    // The list of many pages printed in parts onto a printer chosen without a preview.
    void PrintWithoutPreview(const std::shared_ptr<RegisterDocument>& document, int pages);
    // The controls that wait while a document is made.
    QList<QWidget*> DocumentBlockedControls() const;

    Worksheet& m_worksheet;
    QString m_dataFilePath;
    UserDialogs m_dialogs;
    QString m_settingsPath;
    std::vector<int32_t> m_thresholds;
    std::vector<ServiceKind> m_kinds; // the kinds "Вид стажа:" lists, "Страховой" first
    RegisterModel* m_model;
    bool m_paused = false;
    QElapsedTimer m_passClock;
    QFileSystemWatcher m_watcher;
    QTimer m_refreshDelay;
    QTimer* m_documentWork = nullptr;
    std::function<void()> m_documentAbandon; // what giving up the work undoes
    std::chrono::nanoseconds m_documentBudget;
    int m_previewPageLimit;

    DateField* AsOfDate;
    QLineEdit* ThresholdsEdit;
    QComboBox* KindBox;
    DateField* ReachedFrom;
    DateField* ReachedTo;
    QLineEdit* NameSearch;
    QTableView* RegisterTable;
    QLabel* CountsLabel;
    QProgressBar* Progress;
    MnemonicButton* CopyButton;
    MnemonicButton* SaveCsvButton;
    MnemonicButton* SaveExcelButton;
    MnemonicButton* PrintButton;
    MnemonicButton* SavePdfButton;
    MnemonicButton* CloseButton;
};
