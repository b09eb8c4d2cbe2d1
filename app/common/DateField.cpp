#include "DateField.h"

#include "Plausibility.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString DateMask = u"99.99.9999; "_s;
const QString DateFormat = u"dd.MM.yyyy"_s;
// The frame and margins of a line edit around its text, with room for the cursor.
constexpr int FieldPadding = 24;
constexpr int DateDigits = 8;

int DigitCount(const QString& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
}

// The date of a whole text, or the message why it is not taken.
struct WholeDate {
    QDate date;
    QString refusal;
};

WholeDate ReadWholeDate(const QString& text)
{
    const MDate typed(ToAnsi(text));
    const QString shown = text.trimmed();
    if (!RealDay(typed))
        return {{}, Texts::DateNotRealMessage.toString().arg(shown)};
    if (typed.year < FirstWorkYear)
        return {{}, Texts::DateTooEarlyMessage.toString().arg(shown, QString::number(typed.year))};
    return {QDate(typed.year, typed.month, typed.day), {}};
}

// The date a text shows, when it is a whole one that a field takes.
QDate DateShown(const QString& text)
{
    return DigitCount(text) == DateDigits ? ReadWholeDate(text).date : QDate();
}

} // namespace

DateField::DateField(bool optional, QWidget* parent)
    : QLineEdit(parent)
    , m_optional(optional)
{
    setInputMask(DateMask);
    setMaxLength(10);
    // As wide as a date, never narrower: a squeezed field would scroll the date out of sight.
    setFixedWidth(fontMetrics().horizontalAdvance(u"00.00.0000"_s) + FieldPadding);
    KeepShownText();
    connect(this, &QLineEdit::textChanged, this, &DateField::TextChanged);
    connect(this, &QLineEdit::textEdited, this, &DateField::TextEdited);
    DescribeDate(this);
}

QDate DateField::date() const
{
    return isModified() ? m_date : DateShown(displayText());
}

QString DateField::takenText() const
{
    return isModified() ? m_taken : displayText();
}

void DateField::setDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(DateFormat) : QString());
}

void DateField::KeepShownText()
{
    m_taken = displayText();
    m_date = DateShown(m_taken);
}

void DateField::ShowTakenText()
{
    setText(m_taken);
    setModified(false);
}

void DateField::TextChanged()
{
    DescribeDate(this);
    // A text the window set, not one typed: taken as it is.
    if (!isModified())
        Take(displayText(), DateShown(displayText()));
}

void DateField::TextEdited()
{
    // Typed over a whole date, the field holds whole dates on the way (15.03.2024, 01.03.2024,
    // 01.02.2024, 01.02.0024...): a date is done when its last position is typed, or emptied.
    const QString text = displayText();
    if (cursorPosition() >= text.size() || (m_optional && DigitCount(text) == 0))
        Decide(false);
}

void DateField::Decide(bool leaving)
{
    if (!isModified())
        return;
    const QString text = displayText();
    const int digits = DigitCount(text);
    if (digits == 0 && m_optional) {
        Take(text, {});
        return;
    }
    if (digits < DateDigits) {
        // A date in part: not taken, and shown no longer once the field is left.
        if (leaving)
            ShowTakenText();
        return;
    }
    const WholeDate whole = ReadWholeDate(text);
    if (whole.date.isValid()) {
        Take(text, whole.date);
        return;
    }
    // Shown again at once: no figure is counted for a date that is not taken.
    ShowTakenText();
    emit refused(whole.refusal);
}

void DateField::Take(const QString& text, const QDate& date)
{
    m_taken = text;
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged(m_date);
}

void DateField::focusInEvent(QFocusEvent* event)
{
    if (!isModified())
        KeepShownText();
    QLineEdit::focusInEvent(event);
    m_entered = true;
    m_clickedIn = event->reason() == Qt::MouseFocusReason;
}

void DateField::focusOutEvent(QFocusEvent* event)
{
    Decide(true);
    QLineEdit::focusOutEvent(event);
}

void DateField::mousePressEvent(QMouseEvent* event)
{
    // The click that came into the field leaves the typing to start at the first position; a
    // second click places the cursor.
    m_entered = m_entered && m_clickedIn;
    m_clickedIn = false;
    QLineEdit::mousePressEvent(event);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Decide(true);
    if (!isModified())
        KeepShownText();
    const QString typed = event->text();
    if (m_entered && !typed.isEmpty() && typed.front().isDigit() && !hasSelectedText())
        setCursorPosition(0);
    m_entered = false;
    QLineEdit::keyPressEvent(event);
}

void DescribeDate(QLineEdit* field)
{
    const QString shown = field->displayText();
    const bool empty = std::none_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); });
    QString spoken = empty ? Texts::EmptyText.toString() : shown;
    while (!empty && spoken.endsWith(u' '))
        spoken.chop(1);
    field->setAccessibleDescription(spoken);
}
