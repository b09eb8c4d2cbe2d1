/*
 * A window over the register: filter fields above a sortable table of a RegisterModel, a line of
 * counts with a progress bar, and buttons that copy, save or print the rows shown. Edits to the
 * fields reach the model through QueryChanged, ReachedChanged and SetNameFilter, and the model
 * answers with countsChanged and progressChanged. While the window is shown, the data file and its
 * folder are watched, and the worksheet re-reads the file once a burst of changes is over. Hiding
 * the window pauses the model and showing it resumes it. The printed list and the PDF are made in
 * small parts on a zero-interval timer (MakeDocumentInParts); meanwhile the model is paused and
 * most controls are disabled until EndDocumentWork, and only one such work runs at a time.
 */
#include "RegisterForm.h"

#include "AnalysisText.h"
#include "BusyCursor.h"
#include "DateField.h"
#include "FailureText.h"
#include "KindText.h"
#include "Mnemonics.h"
#include "RegisterModel.h"
#include "RegisterSettings.h"
#include "RegisterWorkbook.h"
#include "SavePath.h"
#include "StandardDialogs.h"
#include "TextConversion.h"
#include "Texts.h"
#include "WorkProgress.h"
#include "Worksheet.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A pass longer than this shows its progress.
constexpr qint64 QuietMilliseconds = 500;
// Files of the data file's folder change in bursts while a window writes (the lock, the
// temporary file, the new name): the file is looked at once the burst is over.
constexpr int RefreshDelayMilliseconds = 150;
// A part of making the printed list between two turns of the event loop.
constexpr std::chrono::milliseconds DocumentPartBudget{10};
// A print preview paints every page before it shows one, the window waiting meanwhile: this many
// pages take about as long as the PDF of 3,000 rows, a fraction of a second.
constexpr int PreviewPageLimit = 100;
// The window takes at most this share of the screen at first.
constexpr int ScreenPercent = 90;
// Sizing the columns to their contents looks at this many rows, not at every one of 100k.
constexpr int ColumnSizingRows = 200;

// Sets the object name and returns the same pointer, so a control is made and named in one
// expression.
template <typename Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The label is the buddy's, so its mnemonic moves the focus to the field; a default, null letter
// leaves the mnemonic unset.
MnemonicLabel* Caption(QStringView text, QWidget* buddy, QChar letter = {})
{
    auto* label = new MnemonicLabel(text.toString());
    label->setBuddy(buddy);
    if (!letter.isNull())
        label->SetMnemonic(letter);
    return label;
}

// `optional` goes to the DateField itself: the as-of field is made with false, the reached bounds
// with true.
DateField* NamedDateField(const char* name, QStringView accessibleName, bool optional)
{
    auto* field = Named(new DateField(optional), name);
    field->setAccessibleName(accessibleName.toString());
    return field;
}

// The day a date field holds; none for an empty one.
std::optional<CalendarDay> DayOf(const DateField* field)
{
    // An invalid date is how an empty field shows.
    if (!field->date().isValid())
        return std::nullopt;
    return ToCalendarDay(field->date());
}

} // namespace

// The part budget and the preview limit are copied into members, and the rest of the form reads
// those members rather than the constants.
RegisterForm::RegisterForm(
    Worksheet& worksheet, UserDialogs dialogs, const QDate& today, const QString& settingsPath, QWidget* parent)
    : QDialog(parent)
    , m_worksheet(worksheet)
    , m_dataFilePath(worksheet.Location().path)
    , m_dialogs(WithStandardDialogs(std::move(dialogs)))
    , m_settingsPath(settingsPath)
    , m_thresholds(LoadThresholds(settingsPath))
    , m_kinds(BuiltInKinds())
    , m_model(new RegisterModel(worksheet.Book(), this))
    , m_documentBudget(DocumentPartBudget)
    , m_previewPageLimit(PreviewPageLimit)
{
    setObjectName(u"RegisterForm"_s);
    setWindowTitle(Texts::RegisterCaption.toString());
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // The as-of day starts at `today`; the threshold field starts with the thresholds loaded from
    // the settings file.
    AsOfDate = NamedDateField("AsOfDate", Texts::RegisterAsOfName, false);
    AsOfDate->setDate(today);
    ThresholdsEdit = Named(new QLineEdit(ThresholdsText(m_thresholds)), "ThresholdsEdit");
    ThresholdsEdit->setAccessibleName(Texts::ThresholdsName.toString());
    ReachedFrom = NamedDateField("ReachedFrom", Texts::ReachedFromName, true);
    ReachedTo = NamedDateField("ReachedTo", Texts::ReachedToName, true);
    NameSearch = Named(new QLineEdit, "NameSearch");
    NameSearch->setClearButtonEnabled(true);
    NameSearch->setAccessibleName(Texts::NameSearchName.toString());
    // The clear button is Qt's own, with no name for a screen reader to read.
    for (QAction* clear : NameSearch->actions()) {
        clear->setText(Texts::ClearSearchName.toString());
        clear->setToolTip(Texts::ClearSearchName.toString());
    }
    // The button that draws the clear action gets the same name for accessibility.
    for (QToolButton* clear : NameSearch->findChildren<QToolButton*>())
        clear->setAccessibleName(Texts::ClearSearchName.toString());

    KindBox = Named(new QComboBox, "KindBox");
    KindBox->setAccessibleName(Texts::KindBoxName.toString());
    // The box is filled in the order of m_kinds, so QueryChanged can take index i of the box as
    // m_kinds[i].
    for (const ServiceKind& kind : m_kinds)
        KindBox->addItem(KindName(kind));

    auto* fields = new QGridLayout;
    fields->addWidget(Caption(Texts::AsOfLabelText, AsOfDate, Texts::AsOfLabelKey), 0, 0);
    fields->addWidget(AsOfDate, 0, 1);
    fields->addWidget(Caption(Texts::ThresholdsLabelText, ThresholdsEdit, Texts::ThresholdsLabelKey), 0, 2);
    fields->addWidget(ThresholdsEdit, 0, 3);
    fields->addWidget(Caption(Texts::KindBoxLabelText, KindBox, Texts::KindBoxLabelKey), 0, 4);
    fields->addWidget(KindBox, 0, 5);
    fields->addWidget(Caption(Texts::ReachedFromLabelText, ReachedFrom, Texts::ReachedFromLabelKey), 1, 0);
    fields->addWidget(ReachedFrom, 1, 1);
    // The upper bound's caption is given no mnemonic letter.
    fields->addWidget(Caption(Texts::ReachedToLabelText, ReachedTo), 1, 2);
    fields->addWidget(ReachedTo, 1, 3);
    fields->addWidget(Caption(Texts::NameSearchLabelText, NameSearch, Texts::NameSearchLabelKey), 1, 4);
    fields->addWidget(NameSearch, 1, 5);
    fields->setColumnStretch(5, 1);

    RegisterTable = Named(new QTableView, "RegisterTable");
    RegisterTable->setModel(m_model);
    // One whole row is selected at a time and nothing is edited; Tab leaves the table instead of
    // walking its cells.
    RegisterTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    RegisterTable->setSelectionMode(QAbstractItemView::SingleSelection);
    RegisterTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RegisterTable->setTabKeyNavigation(false);
    RegisterTable->setWordWrap(false);
    RegisterTable->verticalHeader()->hide();
    RegisterTable->horizontalHeader()->setStretchLastSection(true);
    RegisterTable->horizontalHeader()->setResizeContentsPrecision(ColumnSizingRows);
    // The indicator is set before sorting is enabled, because enabling it sorts by the current
    // indicator: the table starts in ascending record order.
    RegisterTable->horizontalHeader()->setSortIndicator(RegisterModel::RecordColumn, Qt::AscendingOrder);
    RegisterTable->setSortingEnabled(true);
    RegisterTable->setAccessibleName(Texts::RegisterTableName.toString());
    // The filter gives the table Enter to open a row and Ctrl+Up or Ctrl+Down to sort.
    RegisterTable->installEventFilter(this);
    connect(RegisterTable->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &RegisterForm::DescribeOrder);
    // Called once here so the description exists before the first sort change.
    DescribeOrder();

    CountsLabel = Named(new QLabel, "CountsLabel");
    // Plain text, so the counts are never read as markup.
    CountsLabel->setTextFormat(Qt::PlainText);
    Progress = Named(new QProgressBar, "RegisterProgress");
    Progress->setAccessibleName(Texts::RegisterProgressName.toString());
    // Hidden until a pass has run longer than QuietMilliseconds (ShowProgress).
    Progress->setVisible(false);
    auto* status = new QHBoxLayout;
    status->addWidget(CountsLabel, 1);
    status->addWidget(Progress);

    const auto button = [](QStringView text, const char* name, QChar letter) {
        auto* made = Named(new MnemonicButton(text.toString()), name);
        made->SetMnemonic(letter);
        // Not auto-default, so focusing a button does not make Enter press it.
        made->setAutoDefault(false);
        return made;
    };
    CopyButton = button(Texts::CopyButtonText, "CopyButton", Texts::CopyButtonKey);
    SaveCsvButton = button(Texts::SaveCsvButtonText, "SaveCsvButton", Texts::SaveCsvButtonKey);
    SaveExcelButton = button(Texts::SaveExcelButtonText, "SaveExcelButton", Texts::SaveExcelButtonKey);
    PrintButton = button(Texts::PrintButtonText, "PrintButton", Texts::PrintButtonKey);
    SavePdfButton = button(Texts::SavePdfButtonText, "SavePdfButton", Texts::RegisterSavePdfButtonKey);
    CloseButton = button(Texts::CloseButtonText, "CloseButton", Texts::CloseButtonKey);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* control : std::initializer_list<QPushButton*>{
             CopyButton, SaveCsvButton, SaveExcelButton, PrintButton, SavePdfButton, CloseButton})
        buttons->addWidget(control);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(RegisterTable, 1);
    layout->addLayout(status);
    layout->addLayout(buttons);

    const QList<QWidget*> order{AsOfDate, ThresholdsEdit, KindBox, ReachedFrom, ReachedTo, NameSearch, RegisterTable,
        CopyButton, SaveCsvButton, SaveExcelButton, PrintButton, SavePdfButton, CloseButton};
    // Each control is chained to the one after it, giving the tab order of the list.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Starts at 1000×600, shrunk to 90% of the available screen where that is smaller: on 1024×600
    // available, 1024·90/100 = 921 and 600·90/100 = 540, giving 921×540. The window is then
    // centred.
    resize(1000, 600);
    if (const QScreen* shown = screen()) {
        const QRect available = shown->availableGeometry();
        resize(std::min(width(), available.width() * ScreenPercent / 100),
            std::min(height(), available.height() * ScreenPercent / 100));
        // rect() is in the window's own coordinates, so its centre is half the size: moving to the
        // screen's centre minus it centres the window.
        move(available.center() - rect().center());
    }

    // Single-shot and restarted on each touch, so a burst of changes ends in one FollowFile call
    // 150 ms after its last change.
    m_refreshDelay.setSingleShot(true);
    m_refreshDelay.setInterval(RefreshDelayMilliseconds);
    // The file is read on a thread of its own: the window goes on while another window's save is read.
    connect(&m_refreshDelay, &QTimer::timeout, &m_worksheet, &Worksheet::FollowFile);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &RegisterForm::DataFileTouched);
    // The folder is watched as well, because a file replaced under the same name is seen only as a
    // change to its folder.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &RegisterForm::DataFileTouched);
    connect(&m_worksheet, &Worksheet::recordsChanged, this, [this] {
        // A document being made keeps its rows: the pass that ends it counts the change.
        if (!m_paused && !m_documentWork)
            m_model->RecordsChanged();
    });

    connect(m_model, &RegisterModel::countsChanged, this, &RegisterForm::ShowCounts);
    connect(m_model, &RegisterModel::progressChanged, this, &RegisterForm::ShowProgress);
    // The clock starts with each pass, so ShowProgress measures how long the current pass has run.
    connect(m_model, &RegisterModel::passStarted, this, [this] { m_passClock.start(); });
    connect(m_model, &RegisterModel::passFinished, Progress, &QProgressBar::hide);
    connect(AsOfDate, &DateField::dateChanged, this, &RegisterForm::QueryChanged);
    // Taken only when editing finishes, so a half-typed list is never parsed.
    connect(ThresholdsEdit, &QLineEdit::editingFinished, this, &RegisterForm::ThresholdsEdited);
    connect(KindBox, &QComboBox::currentIndexChanged, this, &RegisterForm::QueryChanged);
    connect(ReachedFrom, &DateField::dateChanged, this, &RegisterForm::ReachedChanged);
    connect(ReachedTo, &DateField::dateChanged, this, &RegisterForm::ReachedChanged);
    for (DateField* field : {AsOfDate, ReachedFrom, ReachedTo})
        connect(
            field, &DateField::refused, this, [this](const QString& message) { m_dialogs.showMessage(this, message); });
    // The name filter reaches the model on every keystroke.
    connect(NameSearch, &QLineEdit::textChanged, m_model, &RegisterModel::SetNameFilter);
    connect(RegisterTable, &QTableView::doubleClicked, this, &RegisterForm::OpenRow);
    connect(CopyButton, &QPushButton::clicked, this, &RegisterForm::CopyClick);
    connect(SaveCsvButton, &QPushButton::clicked, this, &RegisterForm::SaveCsvClick);
    connect(SaveExcelButton, &QPushButton::clicked, this, &RegisterForm::SaveExcelClick);
    connect(PrintButton, &QPushButton::clicked, this, &RegisterForm::PrintClick);
    connect(SavePdfButton, &QPushButton::clicked, this, &RegisterForm::SavePdfClick);
    connect(CloseButton, &QPushButton::clicked, this, &RegisterForm::close);

    // The first rows are counted before the window shows.
    QueryChanged();
    // The columns are sized after the first query, from at most ColumnSizingRows rows.
    RegisterTable->resizeColumnsToContents();
    RegisterTable->setFocus();
}

RegisterForm::~RegisterForm()
{
    // The field loses the focus as the window goes: no list is taken from it then.
    disconnect(ThresholdsEdit, &QLineEdit::editingFinished, this, nullptr);
}

// The choice is kept by its text: when the new list lacks it, findText gives −1 and std::max picks
// item 0, the insurance kind. The blocker keeps clear and addItem from running QueryChanged for
// each item; QueryChanged runs once afterwards.
void RegisterForm::SetKinds(std::vector<ServiceKind> kinds)
{
    const QString chosen = KindBox->currentText();
    m_kinds = std::move(kinds);
    {
        const QSignalBlocker quiet(KindBox);
        KindBox->clear();
        for (const ServiceKind& kind : m_kinds)
            KindBox->addItem(KindName(kind));
        KindBox->setCurrentIndex(std::max(0, KindBox->findText(chosen)));
    }
    QueryChanged();
}

void RegisterForm::QueryChanged()
{
    // Index 0, an empty box (−1) and an index past m_kinds all leave the query's kind unset.
    RegisterQuery query{ToCalendarDay(AsOfDate->date()), m_thresholds};
    // The insurance kind, first in the list, is the register's own count with its thresholds.
    const int chosen = KindBox->currentIndex();
    if (chosen > 0 && static_cast<size_t>(chosen) < m_kinds.size())
        query.kind = m_kinds[static_cast<size_t>(chosen)];
    m_model->SetQuery(query);
}

void RegisterForm::ThresholdsEdited()
{
    // A list that fails to parse is put back as it was, and the message names the wrong part or,
    // with none, says the list is empty. A list that parses is shown again in ThresholdsText's
    // form even when it is unchanged. Only a changed list is saved and counted.
    const ThresholdParse parse = ParseThresholds(ThresholdsEdit->text());
    const QString kept = ThresholdsText(m_thresholds);
    if (!parse.ok()) {
        // The list stays as it was, in the field too.
        ThresholdsEdit->setText(kept);
        const QString message = parse.wrongPart.isEmpty()
            ? Texts::ThresholdsEmptyMessage.toString().arg(kept)
            : Texts::ThresholdWrongPartMessage.toString().arg(parse.wrongPart, kept);
        m_dialogs.showMessage(this, message);
        return;
    }
    ThresholdsEdit->setText(ThresholdsText(parse.years));
    if (parse.years == m_thresholds)
        return;
    m_thresholds = parse.years;
    // Saved before the new query is counted.
    SaveThresholds(m_settingsPath, m_thresholds);
    QueryChanged();
}

void RegisterForm::ReachedChanged()
{
    // Either bound may be absent, leaving that side open.
    m_model->SetReachedFilter(DayOf(ReachedFrom), DayOf(ReachedTo));
}

void RegisterForm::OpenRow(const QModelIndex& index)
{
    // A row with no record name emits nothing.
    const QString name = m_model->RecordName(index.row());
    if (!name.isEmpty())
        emit openRecord(name);
}

void RegisterForm::ShowCounts()
{
    // The three counts fill the text's placeholders in the order records, shown, with findings.
    CountsLabel->setText(Texts::RegisterCountsText.toString()
                             .arg(m_model->RecordCount())
                             .arg(m_model->ShownCount())
                             .arg(m_model->WithFindingsCount()));
}

void RegisterForm::ShowProgress(qsizetype walked, qsizetype total)
{
    // A finished pass, or one of no rows (total 0), hides the bar.
    if (walked >= total) {
        Progress->hide();
        return;
    }
    // Nothing is shown before a pass has started or while it is under QuietMilliseconds old, so
    // short passes never flash the bar.
    if (!m_passClock.isValid() || m_passClock.elapsed() < QuietMilliseconds)
        return;
    // The range is capped at INT_MAX, the largest a QProgressBar takes.
    Progress->setRange(0, static_cast<int>(std::min<qsizetype>(total, INT_MAX)));
    Progress->setValue(static_cast<int>(walked));
    Progress->show();
}

// QFileSystemWatcher stops watching a file that is removed or renamed, so the path is added again
// once a file exists there and the window is not paused. The delay restarts for every change.
void RegisterForm::DataFileTouched()
{
    // A file replaced by another window is a new file: it is watched again.
    if (!m_paused && QFileInfo::exists(m_dataFilePath) && !m_watcher.files().contains(m_dataFilePath))
        m_watcher.addPath(m_dataFilePath);
    m_refreshDelay.start();
}

// Turning off removes every watched path, only when there is one, and stops a refresh that is
// waiting. Turning on adds the file and its folder, each only if it exists.
void RegisterForm::Watch(bool on)
{
    const QStringList paths{m_dataFilePath, QFileInfo(m_dataFilePath).absolutePath()};
    if (!on) {
        if (!m_watcher.files().isEmpty() || !m_watcher.directories().isEmpty())
            m_watcher.removePaths(m_watcher.files() + m_watcher.directories());
        m_refreshDelay.stop();
        return;
    }
    for (const QString& watched : paths) {
        if (QFileInfo::exists(watched))
            m_watcher.addPath(watched);
    }
}

void RegisterForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show by the application resumes the work; a spontaneous show from the system does
    // not.
    if (event->spontaneous())
        return;
    Watch(true);
    if (m_paused) {
        m_paused = false;
        m_model->Resume();
    }
}

void RegisterForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // A closed window counts nothing, watches nothing and makes no document.
    m_paused = true;
    // m_paused is set before EndDocumentWork, so ending the document does not resume the model
    // that is paused here.
    EndDocumentWork();
    m_model->Pause();
    Watch(false);
    Progress->hide();
}

bool RegisterForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RegisterTable && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<const QKeyEvent*>(event);
        const int key = press->key();
        // Enter opens the current row and is consumed, so the dialog does not take it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenRow(RegisterTable->currentIndex());
            return true;
        }
        // What a click on the header does for the mouse: the current cell's column, the order by
        // the arrow's way.
        const Qt::KeyboardModifiers modifiers = press->modifiers() & ~Qt::KeypadModifier;
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::ControlModifier) {
            const QModelIndex current = RegisterTable->currentIndex();
            // Without a current cell, the column already sorted on is sorted again in the arrow's
            // direction.
            const int column
                = current.isValid() ? current.column() : RegisterTable->horizontalHeader()->sortIndicatorSection();
            RegisterTable->sortByColumn(column, key == Qt::Key_Up ? Qt::AscendingOrder : Qt::DescendingOrder);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RegisterForm::DescribeOrder()
{
    // The description names the sorted column by its header text and the order, for a screen
    // reader.
    const QHeaderView* header = RegisterTable->horizontalHeader();
    const int column = header->sortIndicatorSection();
    const QStringView order
        = header->sortIndicatorOrder() == Qt::AscendingOrder ? Texts::AscendingText : Texts::DescendingText;
    RegisterTable->setAccessibleDescription(
        Texts::SortedByText.toString().arg(m_model->headerData(column, Qt::Horizontal).toString(), order));
}

// The as-of day, the thresholds and the kind come from the model's query, the one the rows were
// counted with. The reached bounds, the search and the counts come from the widgets. An unset kind
// is named as the insurance kind.
RegisterHeading RegisterForm::Heading() const
{
    RegisterHeading heading;
    heading.asOf = m_model->Query().asOf;
    heading.thresholds = m_model->Query().thresholds;
    heading.reachedFrom = DayOf(ReachedFrom);
    heading.reachedTo = DayOf(ReachedTo);
    heading.nameSearch = NameSearch->text();
    heading.counts = CountsLabel->text();
    heading.kind = m_model->Query().kind ? KindName(*m_model->Query().kind) : Texts::InsuranceKindName.toString();
    return heading;
}

std::unique_ptr<RegisterDocument> RegisterForm::Document() const
{
    // The document holds a reference to the model, so it must not outlive it; MakeDocumentInParts
    // pauses the model while the document takes its rows.
    return std::make_unique<RegisterDocument>(*m_model, Heading());
}

void RegisterForm::CopyClick()
{
    // The clipboard gets the rows as the model shows them now, with their header.
    QApplication::clipboard()->setText(RegisterClipboardText(*m_model));
}

void RegisterForm::SaveCsvClick()
{
    // SaveFile asks for the path and reports a failure; this lambda only writes.
    SaveFile(Texts::SaveCsvTitle.toString(), Texts::RegisterCsvDefaultName.toString(), Texts::CsvFilter.toString(),
        [this](const QString& path, QString* error) { return SaveRegisterCsv(*m_model, path, error); });
}

void RegisterForm::SaveExcelClick()
{
    SaveFile(Texts::SaveExcelTitle.toString(), Texts::RegisterExcelDefaultName.toString(),
        Texts::ExcelFilter.toString(), [this](const QString& path, QString* error) {
            // The workbook holds every row the filters pass, not only those counted so far.
            m_model->FinishNow();
            *error = WriteRegisterWorkbook(path, m_model->Rows(), m_model->ShownRows(), Heading());
            return error->isEmpty();
        });
}

void RegisterForm::PrintClick()
{
    // Shared, because the part, progress and finish lambdas all hold the same document.
    const std::shared_ptr<RegisterDocument> document = Document();
    MakeDocumentInParts(
        Texts::MakingRegisterDocumentText.toString(), [this, document] { return document->Prepare(m_documentBudget); },
        [document] { return document->Progress(); },
        [this, document] {
            // Once every row is prepared, a list longer than m_previewPageLimit pages goes
            // straight to a printer without a preview.
            const int pages = document->PageCount();
            if (pages > m_previewPageLimit) {
                PrintWithoutPreview(document, pages);
                return;
            }
            // The preview paints every page at once through Print.
            m_dialogs.printPages(this, Texts::RegisterCaption.toString(),
                [document](QPagedPaintDevice& printer) { document->Print(printer); });
        });
}

void RegisterForm::PrintWithoutPreview(const std::shared_ptr<RegisterDocument>& document, int pages)
{
    // The user is told of the page count first; a null printer means the choice was cancelled.
    m_dialogs.showMessage(this, Texts::RegisterPrintWithoutPreviewMessage.toString().arg(pages));
    const std::shared_ptr<QPrinter> printer = m_dialogs.choosePrinter(this, Texts::RegisterCaption.toString());
    if (!printer)
        return;
    // When BeginPrint fails, no work is started.
    if (!document->BeginPrint(*printer)) {
        m_dialogs.showMessage(this, Texts::RegisterPrintFailedMessage.toString());
        return;
    }
    MakeDocumentInParts(
        Texts::PrintingRegisterText.toString().arg(pages),
        [this, document] { return document->PaintPages(m_documentBudget); },
        [document, pages] { return static_cast<double>(document->PagesPainted()) / pages; },
        [this, document, printer] {
            if (!document->FinishPrint())
                m_dialogs.showMessage(this, Texts::RegisterPrintFailedMessage.toString());
        },
        [this, document, printer, pages] {
            // Qt withdraws a print under way only where the system lets it (Windows); elsewhere the
            // pages painted so far go to the printer once the painting ends, and the user is told.
            const bool withdrawn = printer->abort();
            // Read before FinishPrint ends the print.
            const int painted = document->PagesPainted();
            document->FinishPrint();
            if (!withdrawn)
                m_dialogs.showMessage(this, Texts::RegisterPrintCutMessage.toString().arg(painted).arg(pages));
        });
}

void RegisterForm::SavePdfClick()
{
    const QString path = AskSavePath(
        Texts::SaveRegisterPdfTitle.toString(), Texts::RegisterPdfDefaultName.toString(), Texts::PdfFilter.toString());
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    const std::shared_ptr<RegisterDocument> document = Document();
    // The failure that ended the work early, when one did.
    const auto failure = std::make_shared<std::optional<QString>>();
    // Makes BeginPdf run only once, on the first part after every row is taken.
    const auto begun = std::make_shared<bool>(false);
    MakeDocumentInParts(
        Texts::SavingRegisterPdfText.toString().arg(QDir::toNativeSeparators(path)),
        [this, document, path, failure, begun] {
            // While rows are still being taken, false keeps the timer going.
            if (!document->Prepare(m_documentBudget))
                return false;
            if (!*begun) {
                QString error;
                *begun = true;
                // A refused path ends the work at once: true stops the parts, and the finish step
                // shows the recorded failure.
                if (!document->BeginPdf(path, &error)) {
                    *failure = error;
                    return true;
                }
            }
            // True once every page is painted, which runs the finish step.
            return document->PaintPages(m_documentBudget);
        },
        [document] { return document->Progress(); },
        [this, document, path, failure] {
            QString error;
            // FinishPdf writes the file only when nothing failed earlier.
            if (!*failure && !document->FinishPdf(&error))
                *failure = error;
            if (*failure) {
                m_dialogs.showMessage(
                    this, Texts::FileFailedMessage.toString().arg(QDir::toNativeSeparators(path), **failure));
            }
        });
}

// Only one document is made at a time: a call during another's work does nothing. The model is
// paused and the blocked controls are disabled. A zero-interval timer then runs `part` on each
// turn of the event loop, showing `progress` until `part` returns true. Cancelling in the progress
// window, or hiding the form, ends the work through EndDocumentWork, which runs `abandon`.
void RegisterForm::MakeDocumentInParts(const QString& text, const std::function<bool()>& part,
    const std::function<double()>& progress, const std::function<void()>& finish,
    const std::function<void()>& abandon)
{
    if (m_documentWork)
        return;
    m_documentAbandon = abandon;
    // The rows the document takes stay as they are: no pass, no filter, no sort meanwhile.
    m_model->Pause();
    for (QWidget* control : DocumentBlockedControls())
        control->setEnabled(false);
    m_documentWork = new QTimer(this);
    m_documentWork->setInterval(0);
    auto* shown = new WorkProgress(text, this);
    connect(shown, &WorkProgress::cancelled, this, [this] { EndDocumentWork(); });
    // The progress window is the connection's context, so the slot stops when that window goes.
    connect(m_documentWork, &QTimer::timeout, shown, [this, part, progress, finish, shown] {
        if (!part()) {
            shown->SetProgress(progress());
            return;
        }
        // Cleared first, so EndDocumentWork does not take a finished work for an abandoned one.
        m_documentAbandon = nullptr;
        EndDocumentWork();
        // `finish` runs after the controls are enabled again and the model resumed, so a preview
        // or message it opens finds the window usable.
        finish();
    });
    // Deleted with the timer, however the work ends.
    connect(m_documentWork, &QObject::destroyed, shown, &QObject::deleteLater);
    m_documentWork->start();
}

// deleteLater rather than delete, because this can run inside the timer's own timeout slot. The
// model resumes only when the window is shown. The abandon step is taken out before it runs, so it
// runs at most once.
void RegisterForm::EndDocumentWork()
{
    if (!m_documentWork)
        return;
    m_documentWork->stop();
    m_documentWork->deleteLater();
    m_documentWork = nullptr;
    for (QWidget* control : DocumentBlockedControls())
        control->setEnabled(true);
    if (!m_paused)
        m_model->Resume();
    if (const std::function<void()> abandon = std::exchange(m_documentAbandon, nullptr))
        abandon();
}

QList<QWidget*> RegisterForm::DocumentBlockedControls() const
{
    // The same list is disabled by MakeDocumentInParts and enabled again here.
    return {AsOfDate, ThresholdsEdit, ReachedFrom, ReachedTo, NameSearch, RegisterTable, CopyButton, SaveCsvButton,
        PrintButton, SavePdfButton};
}

QString RegisterForm::AskSavePath(const QString& title, const QString& name, const QString& filter)
{
    // The suggested file is the default name in the user's home folder.
    return m_dialogs.saveFileName(this, title, QDir::home().filePath(name), filter);
}

void RegisterForm::SaveFile(const QString& title, const QString& name, const QString& filter,
    const std::function<bool(const QString& path, QString* error)>& write)
{
    // An empty path means the dialog was cancelled; the busy cursor lasts only for the write,
    // ending before any message.
    const QString path = AskSavePath(title, name, filter);
    if (path.isEmpty())
        return;
    QString error;
    bool written = false;
    {
        const BusyCursor busy;
        written = write(path, &error);
    }
    if (!written)
        m_dialogs.showMessage(this, Texts::FileFailedMessage.toString().arg(QDir::toNativeSeparators(path), error));
}
