#pragma once

#include "FileReplace.h"

// The system's stamps with the same times and no identity, as on a file system that keeps them
// coarsely: only the bytes tell one version of a file from another of the same size.
class SameTimesNoIdentity : public FileSystem {
public:
    int Stamp(int handle, FileStamp& stamp) override
    {
        const int error = FileSystem::Stamp(handle, stamp);
        stamp.modified = stamp.changed = 1;
        stamp.device = stamp.inode = 0;
        // The record of how a file was made holds the time such a system shows.
        if (stamp.marked)
            stamp.markedModified = 1;
        return error;
    }
};
