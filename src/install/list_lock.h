// One run at a time for a folder list: the system's own exclusive lock on
// a file named after the list (".lck"), held until the run ends.
#pragma once

#include "diag/diagnostics.h"
#include "platform/file_locks.h"
#include "text/path_text.h"

namespace zunak {

class ListLock {
public:
    explicit ListLock(FileLocks& os) : os_(os) {}
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

    // Takes the lock on the file lock_path, creating it when missing. A
    // lock that another run holds, or a file that another program holds
    // open without sharing through every attempt, stops the run ("Folder
    // list is in use by another run", 269); any other failure leaves the
    // run to go on without one. The path is kept for release, which comes after the
    // names of the run are gone.
    void take(const char* lock_path, Diagnostics& diagnostics);

    // Removes the lock file and releases the lock; nothing when none is
    // held. run() calls it on every way out, after the streams are closed.
    void release();

private:
    // The name still names the file that was locked.
    bool still_named(FileHandle file, const char* path);
    [[noreturn]] static void in_use(Diagnostics& diagnostics);

    FileLocks& os_;
    FileHandle held_ = no_file;
    char held_path_[path_buffer_size] = {};
};

}  // namespace zunak
