#include "install/list_lock.h"

#include <cstring>

namespace zunak {

namespace {

// Tries enough times to outlast a few runs that each remove the name while
// this one is between its open and its lock; that many at once is no
// longer a race but a crowd, and the run goes on without the lock.
constexpr int lock_attempts = 8;

}  // namespace

// A run that ends removes the name while it holds the lock, so a lock
// taken on a file that has lost its name since it was opened keeps nobody
// out.
bool ListLock::still_named(FileHandle file, const char* path)
{
    const CallResult<FileIdentity> locked = os_.identity_of_open(file);
    if (locked.failed()) return false;
    const CallResult<FileIdentity> named = os_.identity_of(path);
    return !named.failed() && same_file(locked.value, named.value);
}

void ListLock::take(const char* lock_path, Diagnostics& diagnostics)
{
    bool held_open = false;
    for (int attempt = 0; attempt < lock_attempts; ++attempt) {
        const CallResult<FileHandle> opened = os_.open_lock_file(lock_path);
        if (opened.failed()) return;
        // A program that holds the file without sharing it may let go in
        // a moment; one that keeps it through every attempt holds the lock.
        held_open = opened.value == no_file;
        if (held_open) continue;
        const FileHandle file = opened.value;
        const CallResult<bool> locked = os_.lock_file(file);
        if (locked.failed()) {
            os_.close_file(file);
            return;
        }
        if (!locked.value) {
            os_.close_file(file);
            in_use(diagnostics);
        }
        if (still_named(file, lock_path)) {
            held_ = file;
            std::memcpy(held_path_, lock_path, std::strlen(lock_path) + 1);
            return;
        }
        os_.close_file(file);
    }
    if (held_open) in_use(diagnostics);
}

void ListLock::in_use(Diagnostics& diagnostics)
{
    diagnostics.fatal(269, "Folder list is in use by another run");
}

void ListLock::release()
{
    if (held_ == no_file) return;
    FileHandle file = held_;
    held_ = no_file;
    // Removed while still locked, so no other run can hold a lock on the
    // file that the name loses; the result is not tested, as the next
    // run simply uses a file left behind.
    if (still_named(file, held_path_)) os_.remove_file(held_path_);
    os_.close_file(file);
}

}  // namespace zunak
