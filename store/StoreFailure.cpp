/*
 * Turns a system error number into a StoreFailure, and wraps a failure as a failed DataFileResult.
 * The numbers are compared against windows.h's constants on Windows and errno's elsewhere, so each
 * platform's error is read in its own terms.
 */
#include "StoreFailure.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

StoreFailure SystemFailure(StoreFailure::Kind step, int error)
{
    StoreFailure failure;
    failure.kind = step;
#ifdef Q_OS_WIN
    // A sharing violation or write protection counts as no access. Any number not listed leaves
    // the kind as the step that was passed in.
    if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT || error == ERROR_SHARING_VIOLATION)
        failure.kind = StoreFailure::Kind::NoAccess;
    else if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        failure.kind = StoreFailure::Kind::DiskFull;
    else if (error == ERROR_TOO_MANY_OPEN_FILES || error == ERROR_NOT_ENOUGH_MEMORY)
        failure.kind = StoreFailure::Kind::NoResources;
#else
    if (error == EACCES || error == EPERM || error == EROFS)
        failure.kind = StoreFailure::Kind::NoAccess;
    else if (error == ENOSPC || error == EDQUOT)
        failure.kind = StoreFailure::Kind::DiskFull;
    else if (error == EMFILE || error == ENFILE || error == ENOMEM)
        failure.kind = StoreFailure::Kind::NoResources;
#endif
    // The text is kept whatever kind was chosen, so a bare step still carries the system's words.
    failure.systemText = qt_error_string(error);
    return failure;
}

DataFileResult Failed(StoreFailure failure)
{
    return {DataFileResult::State::Failed, std::move(failure)};
}
