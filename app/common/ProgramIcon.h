#pragma once

#include <QIcon>

// The program's icon for its windows, from the windows library's resources: drawn from its SVG
// where this Qt has its SVG module, else from the pictures of the sizes windows show that a build
// for Windows carries beside it. Never null where either is in the resources.
QIcon ProgramIcon();
