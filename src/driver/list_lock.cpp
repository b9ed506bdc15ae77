#include "driver/list_lock.h"

#include "diag/diagnostics.h"
#include "platform/platform.h"

namespace zunak {

namespace {

FileHandle held = no_file;
const char* held_path = nullptr;

// Tries enough times to outlast a few runs that each remove the name while
// this one is between its open and its lock; that many at once is no
// longer a race but a crowd, and the run goes on without the lock.
constexpr int lock_attempts = 8;

// The name still names the file that was locked. A run that ends removes
// the name while it holds the lock, so a lock taken on a file that has
// lost its name since it was opened keeps nobody out.
bool still_named(FileHandle file, const char* path)
{
    Platform& os = platform();
    FileIdentity locked;
    FileIdentity named;
    return os.identity_of_open(file, locked) && os.identity_of(path, named) && same_file(locked, named);
}

}  // namespace

void lock_list(const char* lock_path)
{
    Platform& os = platform();
    for (int attempt = 0; attempt < lock_attempts; ++attempt) {
        int error = 0;
        FileHandle file = os.open_lock_file(lock_path, error);
        if (file == no_file) return;
        int locked = os.lock_file(file);
        if (locked == lock_held) {
            os.close_file(file);
            fatal("zunak", 269, "Folder list is in use by another run");
        }
        if (locked != 0) {
            os.close_file(file);
            return;
        }
        if (still_named(file, lock_path)) {
            held = file;
            held_path = lock_path;
            call_at_run_end(unlock_list);
            return;
        }
        os.close_file(file);
    }
}

void unlock_list()
{
    if (held == no_file) return;
    Platform& os = platform();
    FileHandle file = held;
    held = no_file;
    // Removed while still locked, so no other run can hold a lock on the
    // file that the name loses; the result is not tested, as the next
    // run simply uses a file left behind.
    if (still_named(file, held_path)) os.remove_file(held_path);
    os.close_file(file);
}

}  // namespace zunak
