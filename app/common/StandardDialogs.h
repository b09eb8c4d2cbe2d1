#pragma once

#include "UserDialogs.h"

// The platform's modal dialogs, captioned with the application title. Escape at the close's
// question means "try again", at the busy question "later": neither throws records away.
UserDialogs StandardDialogs();

// The dialogs given, each one left empty replaced by the standard one.
UserDialogs WithStandardDialogs(UserDialogs dialogs);
