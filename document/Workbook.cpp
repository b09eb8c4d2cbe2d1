#include "Workbook.h"

#include "AnalysisText.h"
#include "FailureText.h"
#include "FileReplace.h"
#include "SavePath.h"
#include "Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The workbook's path as the library opens it: UTF-8 on Windows, where it makes the wide name
// itself; the file system's bytes elsewhere.
QByteArray LibraryFileName(const QString& path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

// The folder for the library's own files as it opens them, by the C library's narrow calls: the
// system's 8-bit encoding. A folder that encoding cannot name gives none: the library then takes
// the system's folder for temporary files. On Windows it always does: Windows removes no folder
// that holds an open file, and a close of the library that fails before it writes the sheet leaves
// the file of the sheet's rows open; in the user's own folder for temporary files Windows deletes
// that file as the program ends, and the private folder beside the target goes as it should.
QByteArray LibraryFolderName([[maybe_unused]] const QString& path)
{
#ifdef Q_OS_WIN
    return {};
#else
    const QByteArray name = QFile::encodeName(path);
    return QFile::decodeName(name) == path ? name : QByteArray();
#endif
}

// The library closes the file of a sheet's rows only as it writes a sheet that has rows: a sheet
// dropped unwritten, or one without rows, would keep it open to the program's end.
void CloseRowsFile(lxw_worksheet& sheet)
{
    if (!sheet.optimize_tmpfile)
        return;
    std::fclose(sheet.optimize_tmpfile);
    sheet.optimize_tmpfile = nullptr;
    sheet.file = nullptr;
}

// Makes the file's bytes durable before it takes the chosen name: 0 or the system's error number.
int SyncFile(const QString& path)
{
#ifdef Q_OS_WIN
    const int handle
        = ::_wopen(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), _O_RDWR | _O_BINARY);
    if (handle < 0)
        return errno;
    const int error = ::_commit(handle) == 0 ? 0 : errno;
    ::_close(handle);
    return error;
#else
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return errno;
    const int error = ::fsync(handle) == 0 ? 0 : errno;
    ::close(handle);
    return error;
#endif
}

// Excel and Calc read "_x0041_" in a cell's text as the character it codes ("A"): a text that
// holds such a sequence keeps it by its "_" written as "_x005F_".
QByteArray SheetText(QStringView text)
{
    QByteArray utf8 = text.toUtf8();
    constexpr qsizetype Coded = 7; // "_xHHHH_"
    if (!utf8.contains("_x"))
        return utf8;
    QByteArray escaped;
    escaped.reserve(utf8.size() + 16);
    for (qsizetype at = 0; at < utf8.size(); ++at) {
        const bool coded = at + Coded <= utf8.size() && utf8[at] == '_' && utf8[at + 1] == 'x'
            && utf8[at + Coded - 1] == '_'
            && std::all_of(utf8.begin() + at + 2, utf8.begin() + at + Coded - 1,
                [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (coded)
            escaped.append("_x005F");
        escaped.append(utf8[at]);
    }
    return escaped;
}

QString CellName(uint32_t row, uint16_t column)
{
    char name[LXW_MAX_CELL_NAME_LENGTH] = {};
    lxw_rowcol_to_cell(name, row, column);
    return QString::fromLatin1(name);
}

} // namespace

// The library writes numbers with the C library's printf, which takes the decimal comma of a
// Russian locale; Qt sets the locale from the environment, so the workbook's steps run with the
// C locale's point in this thread, and every other thread keeps its own.
struct Workbook::NumericLocale {
#ifndef Q_OS_WIN
    locale_t c = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));

    NumericLocale() = default;
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    ~NumericLocale()
    {
        if (c)
            ::freelocale(c);
    }

    class Scope {
    public:
        explicit Scope(const NumericLocale& numbers)
            : m_before(numbers.c ? ::uselocale(numbers.c) : nullptr)
        {
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope()
        {
            if (m_before)
                ::uselocale(m_before);
        }

    private:
        locale_t m_before;
    };
#else
    // The Windows build of the library writes numbers by a formatter of its own, without a locale.
    class Scope {
    public:
        explicit Scope(const NumericLocale&) { }
    };
#endif
};

SaveTarget CheckSaveTarget(const QString& chosen)
{
    const SavePath checked = CheckSavePath(chosen);
    if (checked.failure.failed())
        return {QFileInfo(chosen).absoluteFilePath(), FailureText(checked.failure)};
    const QFileInfo info(checked.path);
    if (!info.exists())
        return {info.absoluteFilePath(), {}};
    if (!info.isFile())
        return {info.absoluteFilePath(), FailureText(StoreFailure(StoreFailure::Kind::NotRegular))};
    // WriteUser is not asked: root may write any file, and a file marked so is refused to root too.
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if ((info.permissions() & anyWrite) == 0)
        return {info.absoluteFilePath(), FailureText(StoreFailure(StoreFailure::Kind::ReadOnly))};
    return {info.absoluteFilePath(), {}};
}

Workbook::Workbook(const QString& path, const QString& sheet)
    : m_target(CheckSaveTarget(path))
    , m_numbers(std::make_unique<NumericLocale>())
{
    if (!m_target.refusal.isEmpty()) {
        m_failure = m_target.refusal;
        return;
    }
    // A folder only this user can enter: no one can put a link where the library opens its files.
    m_folder = std::make_unique<QTemporaryDir>(QFileInfo(m_target.path).dir().filePath(u".~kalmir-XXXXXX"_s));
    if (!m_folder->isValid()) {
        StoreFailure failure = SystemFailure(StoreFailure::Kind::CreateFailed, errno);
        failure.systemText = m_folder->errorString();
        m_failure = FailureText(failure);
        return;
    }
    m_file = m_folder->filePath(u"book.xlsx"_s);
    const QByteArray file = LibraryFileName(m_file);
    QByteArray folder = LibraryFolderName(m_folder->path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.isEmpty() ? nullptr : folder.data();
    options.use_zip64 = LXW_FALSE;

    const NumericLocale::Scope numbers(*m_numbers);
    errno = 0;
    m_book = workbook_new_opt(file.constData(), &options);
    // The sheet's rows go to a file of the library's own in its folder, made here.
    if (m_book)
        m_sheet = workbook_add_worksheet(m_book, sheet.left(LXW_SHEETNAME_MAX).toUtf8().constData());
    if (!m_sheet) {
        const int error = errno;
        m_failure = error != 0
            ? FailureText(SystemFailure(StoreFailure::Kind::CreateFailed, error))
            : Texts::WorkbookFailedText.toString().arg(QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_TMPFILE)));
        return;
    }
    // Plain cells take no format: the library would look a plain one up in its table at every cell.
    for (std::size_t style = 1; style < m_formats.size(); ++style)
        m_formats[style] = workbook_add_format(m_book);
    format_set_bold(FormatOf(Style::Title));
    lxw_format* header = FormatOf(Style::Header);
    format_set_bold(header);
    format_set_text_wrap(header);
    format_set_align(header, LXW_ALIGN_VERTICAL_TOP);
    format_set_bg_color(header, 0xE7E6E6);
    format_set_bottom(header, LXW_BORDER_THIN);
    format_set_num_format(FormatOf(Style::Decimal), "0.00");
    format_set_num_format(FormatOf(Style::Percent), "0%");
    // The points are text, not the decimal separator of the format's language: the same in every
    // locale's spreadsheet.
    format_set_num_format(FormatOf(Style::Date), "dd\\.mm\\.yyyy");
}

Workbook::~Workbook()
{
    Discard();
}

void Workbook::Discard()
{
    if (m_sheet)
        CloseRowsFile(*m_sheet);
    if (m_book)
        lxw_workbook_free(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    m_folder.reset();
}

bool Workbook::Fits(uint32_t row, uint16_t column)
{
    if (Failed() || !m_sheet)
        return false;
    if (row >= MaxRows) {
        m_failure = Texts::WorkbookTooManyRowsText.toString().arg(QLocale(QLocale::Russian).toString(qint64{MaxRows}));
        return false;
    }
    if (column >= MaxColumns) {
        m_failure = Texts::WorkbookFailedText.toString().arg(
            QString::fromUtf8(lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)));
        return false;
    }
    return true;
}

bool Workbook::Check(int error, uint32_t row, uint16_t column)
{
    if (error == LXW_NO_ERROR)
        return true;
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        m_failure = Texts::WorkbookLongTextText.toString().arg(CellName(row, column)).arg(MaxCellCharacters);
    else
        m_failure
            = Texts::WorkbookFailedText.toString().arg(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error))));
    return false;
}

void Workbook::Text(uint32_t row, uint16_t column, QStringView text, Style style)
{
    if (!Fits(row, column))
        return;
    if (text.size() > MaxCellCharacters) {
        Check(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED, row, column);
        return;
    }
    const QByteArray bytes = SheetText(text);
    const NumericLocale::Scope numbers(*m_numbers);
    Check(worksheet_write_string(m_sheet, row, column, bytes.constData(), FormatOf(style)), row, column);
}

void Workbook::Number(uint32_t row, uint16_t column, double value, Style style)
{
    if (!Fits(row, column))
        return;
    const NumericLocale::Scope numbers(*m_numbers);
    Check(worksheet_write_number(m_sheet, row, column, value, FormatOf(style)), row, column);
}

void Workbook::Day(uint32_t row, uint16_t column, CalendarDay day)
{
    if (day < FirstSerialDay) {
        Text(row, column, DayText(day));
        Comment(row, column, Texts::WorkbookEarlyDateComment.toString());
        return;
    }
    Number(row, column, ExcelSerial(day), Style::Date);
}

void Workbook::Comment(uint32_t row, uint16_t column, const QString& text)
{
    if (!Fits(row, column))
        return;
    const QByteArray bytes = text.left(MaxCellCharacters).toUtf8();
    const NumericLocale::Scope numbers(*m_numbers);
    Check(worksheet_write_comment(m_sheet, row, column, bytes.constData()), row, column);
}

void Workbook::ColumnWidth(uint16_t first, uint16_t last, double characters)
{
    if (!Fits(0, last))
        return;
    const NumericLocale::Scope numbers(*m_numbers);
    Check(worksheet_set_column(m_sheet, first, last, characters, nullptr), 0, first);
}

void Workbook::RowHeight(uint32_t row, double lines)
{
    if (!Fits(row, 0))
        return;
    const NumericLocale::Scope numbers(*m_numbers);
    Check(worksheet_set_row(m_sheet, row, lines * LXW_DEF_ROW_HEIGHT, nullptr), row, 0);
}

void Workbook::FreezeAbove(uint32_t row)
{
    if (!Fits(row, 0))
        return;
    const NumericLocale::Scope numbers(*m_numbers);
    worksheet_freeze_panes(m_sheet, row, 0);
}

void Workbook::Filter(uint32_t header, uint16_t firstColumn, uint32_t lastRow, uint16_t lastColumn)
{
    if (!Fits(lastRow, lastColumn))
        return;
    const NumericLocale::Scope numbers(*m_numbers);
    Check(worksheet_autofilter(m_sheet, header, firstColumn, lastRow, lastColumn), header, firstColumn);
}

QString Workbook::Save()
{
    if (Failed() || !m_book) {
        Discard();
        return Failed() ? m_failure
                        : Texts::WorkbookFailedText.toString().arg(
                            QString::fromUtf8(lxw_strerror(LXW_ERROR_NULL_PARAMETER_IGNORED)));
    }
    lxw_error error = LXW_NO_ERROR;
    int systemError = 0;
    {
        const NumericLocale::Scope numbers(*m_numbers);
        // The library writes no rows of a sheet without any, and leaves their file as it was.
        if (m_sheet && m_sheet->dim_rowmin == LXW_ROW_MAX)
            CloseRowsFile(*m_sheet);
        errno = 0;
        error = workbook_close(m_book);
        systemError = errno;
    }
    // Closed or not, the library has let the workbook go.
    m_book = nullptr;
    m_sheet = nullptr;
    if (error != LXW_NO_ERROR) {
        m_failure = systemError != 0 ? FailureText(SystemFailure(StoreFailure::Kind::WriteFailed, systemError))
                                     : Texts::WorkbookFailedText.toString().arg(QString::fromUtf8(lxw_strerror(error)));
        Discard();
        return m_failure;
    }
    // A file replaced keeps who may read and write it.
    if (QFileInfo::exists(m_target.path))
        QFile::setPermissions(m_file, QFile::permissions(m_target.path));
    if (const int synced = SyncFile(m_file); synced != 0) {
        m_failure = FailureText(SystemFailure(StoreFailure::Kind::WriteFailed, synced));
        Discard();
        return m_failure;
    }
    if (const int renamed = SystemFileSystem().Rename(m_file, m_target.path); renamed != 0) {
        m_failure = FailureText(SystemFailure(StoreFailure::Kind::ReplaceFailed, renamed));
        Discard();
        return m_failure;
    }
    // The workbook stands whole under its name; a folder the system cannot sync keeps the name as
    // long as the system keeps any, which the user cannot change either.
    SystemFileSystem().SyncFolder(QFileInfo(m_target.path).absolutePath());
    m_folder.reset();
    return {};
}
