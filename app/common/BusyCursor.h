#pragma once

#include <QCursor>
#include <QGuiApplication>

// The wait cursor over the program's windows while it lives, so that a long save of a large
// table shows that the program is at work; the cursor before it comes back at its end.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
