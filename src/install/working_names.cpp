#include "install/working_names.h"

#include <cstring>

#include "text/tokens.h"

namespace zunak {

void replace_extension(char* out, const char* path, const char* ext, Diagnostics& diagnostics)
{
    // Only the file name's own full stop counts: one in a directory name
    // would put the new name in another folder.
    const char* name = file_name_part(path);
    const char* full_stop = std::strrchr(name, '.');
    std::size_t kept = full_stop != nullptr ? static_cast<std::size_t>(full_stop - path) : std::strlen(path);
    if (!join_path(out, path, kept, ext)) diagnostics.fatal(264, "Filename too long");
}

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
bool is_working_name(Platform& os, const char* path, const char* name)
{
    return keyword_equal(path, name) || os.same_entry(path, name);
}

}  // namespace

void make_working_names(const char* squish_path, const char* list_path, Platform& os, Diagnostics& diagnostics,
    WorkingNames& names)
{
    replace_extension(names.temporary, list_path, ".tmp", diagnostics);
    replace_extension(names.backup, list_path, ".bak", diagnostics);
    if (names_a_folder(list_path)) diagnostics.fatal(268, "Folder list path names no file");
    if (keyword_equal(names.temporary, list_path) || keyword_equal(names.backup, list_path))
        diagnostics.fatal(266, "Folder list name clashes with its .tmp or .bak name");
    if (is_working_name(os, squish_path, names.temporary) || is_working_name(os, squish_path, names.backup))
        diagnostics.fatal(267, "Squish config file name clashes with the .tmp or .bak name");
}

}  // namespace zunak
