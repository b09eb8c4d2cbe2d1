#pragma once

#include "UserDialogs.h"

// The platform's modal dialogs, captioned with the application title. Escape at the close's
// question means "try again", at the busy question "later": neither throws records away.
UserDialogs StandardDialogs();

// The dialogs given, each one left empty replaced by the standard one.
UserDialogs WithStandardDialogs(UserDialogs dialogs);

// The path a save dialog gives back, with the extension of the file type chosen in it (the first
// "*.ext" of `chosenFilter`, a filter such as "Книга Excel (*.xlsx)") added when the file name has
// no extension at all, so that the type chosen decides the file's format. Otherwise the path as
// it is.
QString WithChosenSuffix(const QString& path, const QString& chosenFilter);
