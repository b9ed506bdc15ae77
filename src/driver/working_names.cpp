#include "driver/working_names.h"

#include <cstring>

#include "diag/diagnostics.h"
#include "driver/paths.h"
#include "platform/platform.h"
#include "text/tokens.h"

namespace zunak {

namespace {

bool is_drive(const char* name)
{
    char letter = name[0];
    bool ascii_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return ascii_letter && name[1] == ':' && name[2] == '\0';
}

// A path whose last part is empty, "." or "..", or a drive alone, names a
// folder: its working names would be files of that folder that nobody owns.
bool names_a_folder(const char* path)
{
    const char* name = file_name_part(path);
    return name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || is_drive(name);
}

// The same name as typed, in any letter case, or the very entry that
// deleting name would remove (reached through a link, a hard link, or
// another spelling of the path).
bool is_working_name(const char* path, const char* name)
{
    return keyword_equal(path, name) || platform().same_entry(path, name);
}

}  // namespace

void check_working_names(const char* squish_path, const char* list_path, const char* temporary_path,
    const char* backup_path)
{
    if (names_a_folder(list_path)) fatal("zunak", 268, "Folder list path names no file");
    if (keyword_equal(temporary_path, list_path) || keyword_equal(backup_path, list_path))
        fatal("zunak", 266, "Folder list name clashes with its .tmp or .bak name");
    if (is_working_name(squish_path, temporary_path) || is_working_name(squish_path, backup_path))
        fatal("zunak", 267, "Squish config file name clashes with the .tmp or .bak name");
}

}  // namespace zunak
