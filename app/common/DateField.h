#pragma once

#include <QDate>
#include <QLineEdit>
#include <QString>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

// A date field of the windows beside the main one, which takes a typed date the same way however
// the user came into it: by Tab, Shift+Tab, its Alt letter, a click into any part of it, or
// Ctrl+A. The main window's mask, "DD.MM.YYYY" with the dots kept: digits with or without the
// dots fill it from its first position, so a click into the day or the year part followed by
// "01.02.2027" or "01022027" gives 01.02.2027, as Tab does. A second click, the arrows, Home and
// End place the cursor for a fix of one digit. A date is done when its last digit is typed, or
// when Enter is pressed or the field is left: only a whole real date from 1900 on is taken; a
// whole date that is not real or has an earlier year is refused then (refused, with the message)
// and the field shows again the date it held. A date in part is taken back when the field is
// left. A field for an optional date also takes the empty field.
class DateField : public QLineEdit {
    Q_OBJECT

public:
    explicit DateField(bool optional = false, QWidget* parent = nullptr);

    // The date taken: typed in whole, set, or shown by setText; invalid when the field holds none
    // (empty, or a text of another window's that is not a whole real date from 1900 on).
    QDate date() const;
    // Shows the date, dd.MM.yyyy; an invalid one empties the field.
    void setDate(const QDate& date);
    // setText of QLineEdit shows any text and takes it as it is, e.g. another window's hire date.
    // The text taken: what the field shows once it is left.
    QString takenText() const;

signals:
    // The date taken changed: by typing, by setDate or by setText (unless the signals are blocked).
    void dateChanged(const QDate& date);
    // A whole date typed was not taken: the message says which and why.
    void refused(const QString& message);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void TextChanged();
    void TextEdited();
    // Takes the date typed when it is whole and right, or refuses it with the message and shows
    // the one taken again. A date in part waits, or is taken back when `leaving`.
    void Decide(bool leaving);
    // Before an edit: the text shown is the one taken.
    void KeepShownText();
    void ShowTakenText();
    void Take(const QString& text, const QDate& date);

    bool m_optional;
    // While the user edits (isModified), the text and the date taken before; otherwise the field
    // shows them.
    QString m_taken;
    QDate m_date;
    bool m_entered = false; // came into the field; nothing typed and no second click since
    bool m_clickedIn = false; // came in by a click, whose press is still to come
};

// A date field's description for assistive technology: its date, or that it is empty, rather
// than the bare separators of the mask.
void DescribeDate(QLineEdit* field);
