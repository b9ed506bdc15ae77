#include "driver/working_names.h"

#include <cstring>

#include "diag/diagnostics.h"
#include "driver/paths.h"
#include "platform/platform.h"
#include "text/tokens.h"

namespace zunak {

namespace {

// The name after a drive's letter and colon, as in C:MED.FLD.
const char* after_drive(const char* name)
{
    char letter = name[0];
    bool ascii_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return ascii_letter && name[1] == ':' ? name + 2 : name;
}

// A path whose last part is empty, "." or "..", also after a drive's
// colon (a drive alone is its current folder), names a folder: its
// working names would be files of that folder that nobody owns.
bool names_a_folder(const char* path)
{
    const char* name = after_drive(file_name_part(path));
    return name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The same name as typed, in any letter case, or the very entry that
// deleting name would remove (reached through a link, a hard link, or
// another spelling of the path).
bool is_working_name(const char* path, const char* name)
{
    return keyword_equal(path, name) || platform().same_entry(path, name);
}

bool is_any_working_name(const char* path, const WorkingNames& names)
{
    return is_working_name(path, names.temporary) || is_working_name(path, names.backup)
        || is_working_name(path, names.old) || is_working_name(path, names.lock);
}

bool is_named_like_one(const char* list_path, const WorkingNames& names)
{
    return keyword_equal(names.temporary, list_path) || keyword_equal(names.backup, list_path)
        || keyword_equal(names.old, list_path) || keyword_equal(names.lock, list_path);
}

// A chain of links longer than this is taken for a loop, as the system
// takes it.
constexpr int most_links_followed = 40;

void copy_path(char* out, const char* path)
{
    if (!join_path(out, path, std::strlen(path), "")) fatal("zunak", 264, "Filename too long");
}

}  // namespace

const char* followed_list_path(const char* list_path, char* out)
{
    Platform& os = platform();
    const char* path = list_path;
    for (int followed = 0; followed < most_links_followed; ++followed) {
        // Room for any target the system can hold; what is longer than a
        // path buffer stops the run below.
        char target[4096];
        if (os.read_link(path, target, sizeof target) != 0) break;
        char next[path_buffer_size];
        if (os.is_absolute_path(target)) {
            copy_path(next, target);
        } else if (!path_beside(next, path, target)) {
            fatal("zunak", 264, "Filename too long");
        }
        std::memcpy(out, next, sizeof next);
        path = out;
    }
    return path;
}

void check_names_a_file(const char* list_path)
{
    if (names_a_folder(list_path) || platform().entry_kind(list_path) == EntryKind::other)
        fatal("zunak", 268, "Folder list path names no file");
}

void derive_and_check_working_names(const char* squish_path, const char* list_path, WorkingNames& names)
{
    replace_extension(names.temporary, list_path, ".tmp");
    replace_extension(names.backup, list_path, ".bak");
    replace_extension(names.old, list_path, ".old");
    replace_extension(names.lock, list_path, ".lck");
    check_names_a_file(list_path);
    if (is_named_like_one(list_path, names)) fatal("zunak", 266, "Folder list name clashes with its .tmp or .bak name");
    if (is_any_working_name(squish_path, names))
        fatal("zunak", 267, "Squish config file name clashes with the .tmp or .bak name");
    if (platform().is_read_only(list_path)) fatal("zunak", 270, "Folder list file is read-only");
}

}  // namespace zunak
