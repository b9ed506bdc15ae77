// Putting the new folder list in place of the old one.
#pragma once

namespace zunak {

// Moves the finished temporary file to the list's name. Where the list
// existed, the old backup is deleted and the list stays beside the new one
// under the backup name, and the list's name never stands empty where the
// file system has hard links; with no list before, any old backup is left
// alone. A step that fails is reported and ends the run with the list's
// name holding a complete list.
void install_new_list(const char* list, const char* temporary, const char* backup, bool list_existed);

}  // namespace zunak
