#include "RegisterDocument.h"

#include "AnalysisText.h"
#include "CsvWriter.h"
#include "PrintedDocument.h"
#include "RegisterSettings.h"
#include "Texts.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal FontPoints = 9;
constexpr qreal TablePoints = 8;
// The list is printed with its pages across, for its eight columns, on paper as in the PDF.
constexpr QPageLayout::Orientation Orientation = QPageLayout::Landscape;
// The columns are sized from the header and this many rows: their words are what the list holds
// over and over (lengths, percentages, dates), and measuring every one of 100k rows would cost
// more than the print.
constexpr int MeasuredRows = 1000;

QString Header(const QAbstractItemModel& model, int column)
{
    return model.headerData(column, Qt::Horizontal).toString();
}

QString Cell(const QAbstractItemModel& model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Every row of the model with its header row first, each as its cells.
template <typename Line> void ForEachLine(const QAbstractItemModel& model, const Line& line)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells.append(Header(model, column));
    line(cells);
    for (int row = 0; row < model.rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(Cell(model, row, column));
        line(cells);
    }
}

QString DayOrAny(const std::optional<CalendarDay>& day)
{
    return day ? DayText(*day) : Texts::AnyDateText.toString();
}

QString Paragraph(const QString& text)
{
    return u"<p>"_s + text.toHtmlEscaped() + u"</p>"_s;
}

} // namespace

QString RegisterClipboardText(const QAbstractItemModel& model)
{
    QString text;
    ForEachLine(model, [&text](QStringList& cells) {
        for (QString& cell : cells)
            cell = NeutralisedCell(cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' '));
        text += cells.join(u'\t') + u'\n';
    });
    return text;
}

QByteArray RegisterCsv(const QAbstractItemModel& model)
{
    CsvWriter csv;
    ForEachLine(model, [&csv](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i)
            csv.AddField(cells[i], i + 1 == cells.size());
    });
    return csv.Bytes();
}

QString RegisterHtml(const QAbstractItemModel& model, const RegisterHeading& heading)
{
    QString html
        = u"<html><head><title>"_s + Texts::RegisterCaption.toString().toHtmlEscaped() + u"</title></head><body>"_s;
    html += u"<h2 align=\"center\">"_s + Texts::RegisterCaption.toString().toHtmlEscaped() + u"</h2>"_s;
    html += Paragraph(
        Texts::RegisterDocumentDateText.toString().arg(DayText(heading.asOf), ThresholdsText(heading.thresholds)));
    if (heading.reachedFrom || heading.reachedTo)
        html += Paragraph(Texts::RegisterDocumentReachedText.toString().arg(
            DayOrAny(heading.reachedFrom), DayOrAny(heading.reachedTo)));
    if (!heading.nameSearch.isEmpty())
        html += Paragraph(Texts::RegisterDocumentSearchText.toString().arg(heading.nameSearch));

    // No word of the header or of a cell is broken inside: each column is at least as wide as its
    // longest word.
    std::vector<std::vector<TableCell>> measured;
    std::vector<TableCell> header;
    for (int column = 0; column < model.columnCount(); ++column)
        header.push_back({Header(model, column), TableCell::Words, true});
    measured.push_back(header);
    const auto kind = [&model](int row, int column) {
        const int alignment = model.data(model.index(row, column), Qt::TextAlignmentRole).toInt();
        return alignment & Qt::AlignRight ? TableCell::Number : TableCell::Words;
    };
    for (int row = 0; row < std::min(model.rowCount(), MeasuredRows); ++row) {
        std::vector<TableCell> cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.push_back({Cell(model, row, column), kind(row, column)});
        measured.push_back(std::move(cells));
    }
    const std::vector<qreal> percents = ColumnPercents(measured, TablePoints, Orientation);

    html += u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" width=\"100%\" "
            u"style=\"border-collapse: collapse; font-size: %2pt\"><thead><tr>"_s.arg(TableCellPadding)
                .arg(TablePoints);
    for (std::size_t c = 0; c < header.size(); ++c)
        html += u"<th width=\"%1%\">"_s.arg(percents[c], 0, 'f', 2) + header[c].text.toHtmlEscaped() + u"</th>"_s;
    html += u"</tr></thead>"_s;
    for (int row = 0; row < model.rowCount(); ++row) {
        html += u"<tr>"_s;
        for (int column = 0; column < model.columnCount(); ++column)
            html += TableCellHtml({Cell(model, row, column), kind(row, column)});
        html += u"</tr>"_s;
    }
    html += u"</table>"_s;
    if (!heading.counts.isEmpty())
        html += Paragraph(heading.counts);
    return html + u"</body></html>"_s;
}

RegisterDocument::RegisterDocument(const QAbstractItemModel& model, const RegisterHeading& heading)
{
    UsePrintFont(m_document, FontPoints);
    SetPrintOrientation(m_document, Orientation);
    m_document.setHtml(RegisterHtml(model, heading));
}

bool RegisterDocument::SavePdf(const QString& path, QString* error) const
{
    return SaveDocumentPdf(m_document, Texts::RegisterCaption.toString(), path, error);
}
