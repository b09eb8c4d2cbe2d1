#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

// Types a text key by key; QTest::keyClicks knows Latin-1 only.
inline void TypeText(QWidget* control, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(control, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Presses Alt and a letter of the Russian layout in a control.
inline void AltKey(QWidget* control, QChar letter)
{
    QTest::sendKeyEvent(QTest::Click, control, Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::AltModifier);
}
