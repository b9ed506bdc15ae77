// The list against Squish.Cfg: a report of where they differ, read with the
// run's own readers and checks, and writing, locking and deleting nothing.
#pragma once

#include "prepare/run_parts.h"

namespace zunak {

// Prints, tab-separated, one line a finding: the settings file read; each
// area a run would add (new); each folder whose area is no longer defined
// (gone) or whose path a new folder would no longer get (moved); each
// Include or AreasBBS line passed over for want of Follow (unfollowed);
// then the counts. Gives the exit status: 2 for faulty lines, else 1 when
// anything but a gone folder was found, else 0. A fatal stop goes to run().
int check_list(const RunParts& run, const char* squish_path, const char* list_path, const char* settings_path,
    const char* argv0);

}  // namespace zunak
