#pragma once

#include "StoreFailure.h"

#include <QString>

// The failure in Russian words, to stand inside a message that names the file: the kind of
// failure, then the system's own words in brackets, e.g.
// "не удалось записать файл (No space left on device)".
QString FailureText(const StoreFailure& failure);

// Who holds a lock, e.g. "пользователь ivanov на компьютере buh-2, с 13.12.2026 10:15".
QString LockHolderText(const LockHolder& holder);

// A size in whole megabytes, rounded up, as the messages give it.
QString MegabytesText(qint64 bytes);
