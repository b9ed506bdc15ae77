// Putting the new folder list in place of the old one, and clearing away
// what an earlier run left under the working names.
#pragma once

#include "driver/working_names.h"

namespace zunak {

// Deletes the temporary and the old-list files that an earlier run left;
// a delete that fails for any reason but a missing file ends the run
// ("Can't delete file ...", status 3).
void delete_leftovers(const WorkingNames& names);

// Moves the finished temporary file to the list's name. Where the list
// existed, the list from before the run ends as a file of its own under
// the backup name, and the list's name holds a complete list at every
// moment; with no list before, any old backup is left alone. A step that
// fails is reported and ends the run with the list from before the run
// under the list's name and the backup as it was.
void install_new_list(const char* list, const WorkingNames& names, bool list_existed);

}  // namespace zunak
