#pragma once

#include "Analysis.h"

#include <QString>
#include <QTextDocument>

#include <QStringList>

#include <optional>
#include <vector>

class QPagedPaintDevice;

// A kind of service the certificate prints: its name and how its total came about, a line each
// (KindExplanationLines: its periods, coefficients, total, method and basis).
struct CertificateKind {
    QString name;
    QStringList lines;
};

// What a certificate is about besides the periods and their analysis.
struct CertificateHeading {
    QString recordName; // empty when no saved record is open
    CalendarDay calculatedOn; // the "as of" date of the analysis
    QString hireText; // the hire date as typed
    QString employee = QString(); // the person it is about; empty when it names none
    // The day it is made, "Дата расчета"; none: calculatedOn. When the two differ, calculatedOn
    // stands on a line of its own, "На дату".
    std::optional<CalendarDay> madeOn = std::nullopt;
    // The kinds of service the user ticked, after the sick leave, in the order given.
    std::vector<CertificateKind> kinds = {};
};

// The printed calculation that HR files with the personnel record: a title, the person, the
// record name, the day it is made and the day the service is counted to, the table of periods
// with both lengths, both totals with their method and legal basis, the sick-leave percentage and
// the threshold dates, and the lines for the signature and the date. The table's columns are
// sized from their contents at the width of an A4 page, so that no word is broken inside where
// the page has room for every column's longest word. One HTML document serves the print preview,
// the printer and the PDF file alike.
class CertificateDocument {
public:
    // `analysis` is AnalysePeriods of `periods` as of heading.calculatedOn.
    CertificateDocument(const IntervalList& periods, const PeriodAnalysis& analysis, const CertificateHeading& heading);

    QTextDocument& document() { return m_document; }
    const QTextDocument& document() const { return m_document; }

    // Lays the document out on the device's pages and paints them.
    void Print(QPagedPaintDevice& device) const;
    // Writes the document as an A4 PDF file, replacing the file only when the whole of it was
    // written. False with the reason when the file cannot be written.
    bool SavePdf(const QString& path, QString* error) const;

private:
    QTextDocument m_document;
};

// The document's HTML, as the constructor sets it.
QString CertificateHtml(const IntervalList& periods, const PeriodAnalysis& analysis, const CertificateHeading& heading);
