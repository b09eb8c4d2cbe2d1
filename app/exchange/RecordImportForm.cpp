/*
 * Shows a plan of how another data file's records would come in and carries it out in timed parts
 * so the window keeps answering. The worksheet computes the plan once at construction; PlanModel
 * reads the plan and the other table by reference, so both must stay unchanged while the view
 * lives. ImportClick starts a zero-interval timer whose PreparePart first stages the plan in
 * batches of RecordsPerLook records, then stores the staged changes in batches, each call stopping
 * once its time budget is spent. When everything is stored, ApplyRecordImport finishes the import
 * and the dialog accepts; once storing has begun, reject is refused.
 */
#include "RecordImportForm.h"

#include "RecordImportText.h"
#include "TextConversion.h"
#include "Texts.h"
#include "Worksheet.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A part of the preparation between two turns of the event loop, and how long it may run before
// its progress shows.
constexpr auto StandardPartBudget = 10ms;
// The progress bar stays hidden while the import has run less than this.
constexpr qint64 QuietMilliseconds = 500;
// Records made ready or stored between two looks at the clock.
constexpr size_t RecordsPerLook = 16;
// The bar's range: each step is a tenth of a percent.
constexpr int ProgressSteps = 1000;

// Sizing the columns to their contents looks at this many rows, not at every one of a long file.
constexpr int ColumnSizingRows = 100;

// The plan as rows: the record's name, its periods, what becomes of it.
class PlanModel : public QAbstractTableModel {
public:
    // Holds references only; the dialog owns the plan and the table they point to.
    PlanModel(const std::vector<ImportedRecord>& plan, const RecordTable& other, QObject* parent)
        : QAbstractTableModel(parent)
        , m_plan(plan)
        , m_other(other)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_plan.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
            return {};
        const ImportedRecord& record = m_plan[static_cast<size_t>(index.row())];
        switch (index.column()) {
        case 0:
            return FromAnsi(record.name);
        case 1:
            // The incoming record's periods; a name the other table cannot find leaves the cell
            // empty.
            if (const auto found = m_other.Find(record.name))
                return static_cast<qulonglong>(PeriodsOf(*found).size());
            return {};
        default:
            return OutcomeText(record);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const QStringView captions[]
            = {Texts::RecordNameColumn, Texts::RecordPeriodsColumn, Texts::RecordOutcomeColumn};
        // The range check keeps the index within the three captions.
        return section >= 0 && section < 3 ? captions[section].toString() : QVariant();
    }

private:
    const std::vector<ImportedRecord>& m_plan;
    const RecordTable& m_other;
};

} // namespace

// m_other is declared before m_plan, so it already holds the table when PlanRecordImport reads it.
RecordImportForm::RecordImportForm(
    const QString& path, std::unique_ptr<RecordTable> other, Worksheet& worksheet, QWidget* parent)
    : QDialog(parent)
    , m_path(path)
    , m_other(std::move(other))
    , m_worksheet(worksheet)
    , m_plan(worksheet.PlanRecordImport(*m_other))
    , m_partBudget(StandardPartBudget)
{
    setObjectName(u"RecordImportForm"_s);
    setWindowTitle(Texts::RecordImportCaption.toString());
    setSizeGripEnabled(true);

    FileLabel = new QLabel(Texts::RecordImportFileText.toString().arg(QDir::toNativeSeparators(path)));
    FileLabel->setObjectName(u"FileLabel"_s);
    FileLabel->setTextFormat(Qt::PlainText);
    FileLabel->setWordWrap(true);
    Summary = new QLabel(PlanSummary(m_plan));
    Summary->setObjectName(u"Summary"_s);
    Summary->setTextFormat(Qt::PlainText);

    Records = new QTableView;
    Records->setObjectName(u"Records"_s);
    // Parented to the dialog, so it goes with it.
    Records->setModel(new PlanModel(m_plan, *m_other, this));
    Records->setSelectionBehavior(QAbstractItemView::SelectRows);
    Records->setSelectionMode(QAbstractItemView::SingleSelection);
    Records->verticalHeader()->hide();
    Records->horizontalHeader()->setStretchLastSection(true);
    // Limits how many rows resizeColumnsToContents inspects.
    Records->horizontalHeader()->setResizeContentsPrecision(ColumnSizingRows);
    Records->setAccessibleName(Texts::RecordImportCaption.toString());
    Records->resizeColumnsToContents();

    Progress = new QProgressBar;
    Progress->setObjectName(u"Progress"_s);
    Progress->setAccessibleName(Texts::RecordImportProgressName.toString());
    Progress->setRange(0, ProgressSteps);
    Progress->setVisible(false);

    auto* buttons = new QDialogButtonBox;
    ImportButton = buttons->addButton(Texts::ImportButtonText.toString(), QDialogButtonBox::AcceptRole);
    ImportButton->setObjectName(u"ImportButton"_s);
    CancelButton = buttons->addButton(Texts::CancelText.toString(), QDialogButtonBox::RejectRole);
    CancelButton->setObjectName(u"CancelButton"_s);
    // A plan where every record is the same as here leaves nothing to import.
    ImportButton->setEnabled(std::any_of(m_plan.begin(), m_plan.end(),
        [](const ImportedRecord& record) { return record.outcome != ImportedRecord::Outcome::Same; }));
    ImportButton->setDefault(true);
    connect(ImportButton, &QPushButton::clicked, this, &RecordImportForm::ImportClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A zero interval fires whenever the event loop is free, so each part runs after pending
    // events.
    m_work.setInterval(0);
    connect(&m_work, &QTimer::timeout, this, &RecordImportForm::PreparePart);
    // Given up: what was made ready is dropped with the window, nothing changed.
    connect(this, &QDialog::finished, &m_work, &QTimer::stop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FileLabel);
    layout->addWidget(Summary);
    layout->addWidget(Records, 1);
    layout->addWidget(Progress);
    layout->addWidget(buttons);
    resize(640, 420);
}

RecordImportForm::~RecordImportForm() = default;

void RecordImportForm::ImportClick()
{
    // A second click or call while parts run, or after the import began, does nothing.
    if (m_work.isActive() || !ImportButton->isEnabled())
        return;
    ImportButton->setEnabled(false);
    m_step = {};
    m_prepared = 0;
    m_stored = 0;
    m_clock.start();
    // The first part runs at once; if it finishes everything, m_finished is set and the timer
    // never starts.
    PreparePart();
    if (!m_finished)
        m_work.start();
}

void RecordImportForm::PreparePart()
{
    QElapsedTimer part;
    part.start();
    // The do-while runs at least one batch even when the budget is tiny, so each tick makes
    // progress.
    do {
        if (m_prepared < m_plan.size()) {
            const size_t count = std::min(RecordsPerLook, m_plan.size() - m_prepared);
            m_worksheet.StageRecordImport(m_plan, m_prepared, count, *m_other, m_step);
            m_prepared += count;
            // continue goes to the loop test, so staging goes on within this part only while the
            // stored changes lag behind those staged and time remains; with no changes staged yet,
            // the part ends after one batch.
            continue;
        }
        // The point past which reject is refused; Cancel is disabled to match.
        if (!m_storing) {
            // From here on the records change: the import goes to its end.
            m_storing = true;
            CancelButton->setEnabled(false);
        }
        // With no changes at all, count is 0 and the loop ends after this call.
        const size_t count = std::min(RecordsPerLook, m_step.changes.size() - m_stored);
        m_worksheet.StoreRecordImport(m_step, m_stored, count);
        m_stored += count;
    } while (m_stored < m_step.changes.size() && part.nsecsElapsed() < m_partBudget.count());
    // Work left: show progress and wait for the next tick.
    if (m_prepared < m_plan.size() || m_stored < m_step.changes.size()) {
        ShowProgress();
        return;
    }
    m_work.stop();
    // Out of sight first, so that the worksheet's questions and messages stand over the main window.
    hide();
    // m_step is moved out here and must not be read afterwards; m_stored passes the number of
    // changes stored.
    m_worksheet.ApplyRecordImport(std::move(m_step), m_plan, m_path, m_stored);
    m_storing = false;
    m_finished = true;
    accept();
}

void RecordImportForm::ShowProgress()
{
    if (m_clock.elapsed() < QuietMilliseconds)
        return;
    // The max keeps an empty plan from dividing by zero; 100 records staged and 20 of 60 changes
    // stored give 120 / 160 = 0.75, so 750 steps.
    const double done = static_cast<double>(m_prepared + m_stored)
        / static_cast<double>(std::max<size_t>(1, m_plan.size() + m_step.changes.size()));
    Progress->setValue(static_cast<int>(done * ProgressSteps));
    Progress->setVisible(true);
}

// The Cancel button, Escape and the close box all come here; while storing they are ignored.
void RecordImportForm::reject()
{
    if (!m_storing)
        QDialog::reject();
}
