// One run at a time for a folder list: the system's own exclusive lock on
// a file named after the list (".lck"), held until the run ends.
#pragma once

namespace zunak {

// Takes the lock on the file lock_path, creating it when missing. A lock
// that another run holds ends the run ("Folder list is in use by another
// run", 269); any other failure leaves the run to go on without one.
// lock_path must stay valid until the run ends: the lock file is removed
// on every way out, fatal stops included.
void lock_list(const char* lock_path);

// Removes the lock file and releases the lock; nothing when none is held.
void unlock_list();

}  // namespace zunak
