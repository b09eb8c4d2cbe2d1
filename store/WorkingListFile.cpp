/*
 * Derives the working list's file from the data file's location, then writes or reads it with the
 * data file's own writer and reader as a single named record. KeepWorkingList and KeptWorkingList
 * both go through WorkingListPath, so they always agree on the name.
 */
#include "WorkingListFile.h"

#include "DataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string_view>

namespace {

const char* const WorkingListSuffix = ".worklist";
// The one line's name: the line format wants one, and no record is read from the file.
constexpr std::string_view WorkingListName = "WorkingList";

} // namespace

QString WorkingListPath(const DataFileLocation& location)
{
    // Only the data file's name is kept, not its folder: path "x/u.ini" with per-user folder F
    // gives "F/u.ini.worklist". Either part empty gives an empty path.
    if (location.userFolder.isEmpty() || location.path.isEmpty())
        return {};
    return QDir(location.userFolder)
        .filePath(QFileInfo(location.path).fileName() + QString::fromLatin1(WorkingListSuffix));
}

DataFileResult KeepWorkingList(const DataFileLocation& location, const IntervalList& periods)
{
    const QString path = WorkingListPath(location);
    // Without a path the result is Missing, not Failed, so the caller sees that nothing was kept
    // rather than an error.
    if (path.isEmpty())
        return {DataFileResult::State::Missing, {}};
    if (periods.empty()) {
        // remove also returns false when there was never a file; the exists check counts that case
        // as done.
        if (QFile::remove(path) || !QFileInfo::exists(path))
            return {};
        StoreFailure failure(StoreFailure::Kind::WriteFailed);
        failure.path = path;
        return Failed(failure);
    }
    // The per-user folder is made before the write, which places the file inside it.
    MakePrivateFolder(location.userFolder);
    return WriteDataFile(path, SavedRecordMap{{AnsiString(WorkingListName), periods}}, {}, nullptr, NewFileMode::Private);
}

IntervalList KeptWorkingList(const DataFileLocation& location)
{
    IntervalList kept;
    // Only a record of that name is taken, and a later one replaces an earlier one. Otherwise
    // `kept` stays empty.
    ReadDataFile(WorkingListPath(location), [&kept](AnsiString name, IntervalList periods) {
        if (std::string_view(name) == WorkingListName)
            kept = std::move(periods);
    });
    return kept;
}
