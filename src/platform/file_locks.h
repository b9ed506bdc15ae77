// The system's exclusive lock on a file: the capability of the list's lock,
// which also closes its lock file, checks that the name still reaches it
// and removes it.
#pragma once

#include "platform/call_result.h"
#include "platform/file_mover.h"
#include "platform/file_reader.h"

namespace zunak {

class FileLocks : public virtual FileReader, public virtual FileMover {
public:
    // Opens path for reading, creating it when missing, as the file that
    // an exclusive lock is taken on: reading only, so that one left by
    // another user locks as well. No file and no error where another
    // program holds the file open and shares it with nobody (Windows): a
    // lock of its own as good as the system's.
    virtual CallResult<FileHandle> open_lock_file(const char* path) = 0;
    // Takes the system's exclusive lock on the file without waiting: true
    // when taken, false when another process holds it. It is released when
    // the file is closed or the process ends, however it ends.
    virtual CallResult<bool> lock_file(FileHandle file) = 0;

protected:
    ~FileLocks() = default;
};

}  // namespace zunak
