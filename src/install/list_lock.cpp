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
    FileIdentity locked;
    FileIdentity named;
    return os_.identity_of_open(file, locked) && os_.identity_of(path, named) && same_file(locked, named);
}

void ListLock::take(const char* lock_path, Diagnostics& diagnostics)
{
    bool held_open = false;
    for (int attempt = 0; attempt < lock_attempts; ++attempt) {
        int error = 0;
        FileHandle file = os_.open_lock_file(lock_path, error);
        // A program that holds the file without sharing it may let go in
        // a moment; one that keeps it through every attempt holds the lock.
        held_open = file == no_file && error == lock_held;
        if (held_open) continue;
        if (file == no_file) return;
        int locked = os_.lock_file(file);
        if (locked == lock_held) {
            os_.close_file(file);
            in_use(diagnostics);
        }
        if (locked != 0) {
            os_.close_file(file);
            return;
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
