// Putting the new folder list in place of the old one.
#pragma once

namespace zunak {

// Moves the finished temporary file to the list's name. Where the list
// existed, it stays beside the new one under the backup name, and the
// list's name never stands empty where the file system has hard links. A
// step that fails is reported and ends the run; nothing is deleted.
void install_new_list(const char* list, const char* temporary, const char* backup, bool list_existed);

}  // namespace zunak
