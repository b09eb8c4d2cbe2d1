#pragma once

#include <QDate>

#include <chrono>
#include <functional>

// What the main window takes from its surroundings beside the dialogs: its calendar and its
// patience with other windows. The standard values are the system's; tests fix the day, so that
// no result depends on when they run, and shorten the wait.
struct MainFormSettings {
    // Today's date: the hire date the window starts with, the day the read-outs count open periods
    // to and the insurance read-outs are counted as of, the day a save stamps open periods with,
    // and the first "На дату" of the analysis window. Empty: the system's date.
    std::function<QDate()> today;
    // How long another window may hold the data file before the user is asked; zero: the
    // standard few seconds.
    std::chrono::milliseconds lockWait{0};
};
