#include "RegisterDocument.h"

#include "AnalysisText.h"
#include "CsvWriter.h"
#include "PrintedDocument.h"
#include "RegisterSettings.h"
#include "Texts.h"

#include <QAbstractItemModel>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal FontPoints = 9;
constexpr qreal TablePoints = 8;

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

    html += u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
            u"style=\"border-collapse: collapse; font-size: %1pt\">"_s.arg(TablePoints);
    bool header = true;
    ForEachLine(model, [&](const QStringList& cells) {
        const QString open = header ? u"<th>"_s : u"<td>"_s;
        const QString close = header ? u"</th>"_s : u"</td>"_s;
        html += header ? u"<thead><tr>"_s : u"<tr>"_s;
        for (const QString& cell : cells)
            html += open + cell.toHtmlEscaped() + close;
        html += header ? u"</tr></thead>"_s : u"</tr>"_s;
        header = false;
    });
    html += u"</table>"_s;
    if (!heading.counts.isEmpty())
        html += Paragraph(heading.counts);
    return html + u"</body></html>"_s;
}

RegisterDocument::RegisterDocument(const QAbstractItemModel& model, const RegisterHeading& heading)
{
    UsePrintFont(m_document, FontPoints);
    m_document.setHtml(RegisterHtml(model, heading));
}

bool RegisterDocument::SavePdf(const QString& path, QString* error) const
{
    return SaveDocumentPdf(m_document, Texts::RegisterCaption.toString(), QPageLayout::Landscape, path, error);
}
