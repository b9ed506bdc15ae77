#include "install/working_names.h"

#include <cstring>

#include "text/tokens.h"
#include "text/windows_names.h"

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
bool is_working_name(FileNames& os, const char* path, const char* name)
{
    return keyword_equal(path, name) || os.same_entry(path, name).value;
}

bool is_any_working_name(FileNames& os, const char* path, const WorkingNames& names)
{
    return is_working_name(os, path, names.temporary) || is_working_name(os, path, names.backup)
        || is_working_name(os, path, names.old) || is_working_name(os, path, names.lock);
}

bool is_named_like_one(const char* list_path, const WorkingNames& names)
{
    return keyword_equal(names.temporary, list_path) || keyword_equal(names.backup, list_path)
        || keyword_equal(names.old, list_path) || keyword_equal(names.lock, list_path);
}

// A chain of links longer than this is taken for a loop, as the system
// takes it.
constexpr int most_links_followed = 40;

// The folder a relative link target starts from: the link's path up to
// its last separator, as the system separates folders (on POSIX a
// backslash is part of a name).
bool target_beside_link(char* out, const char* link, const char* target, FileNames& os)
{
    if (os.windows_names()) return path_beside(out, link, target);
    const char* separator = std::strrchr(link, '/');
    return join_path(out, link, separator != nullptr ? static_cast<std::size_t>(separator + 1 - link) : 0, target);
}

[[noreturn]] void stop_names_no_file(Diagnostics& diagnostics)
{
    diagnostics.fatal(268, "Folder list path names no file");
}

}  // namespace

const char* followed_list_path(const char* list_path, char* out, FileNames& os, Diagnostics& diagnostics)
{
    // Links the system itself cannot follow to an end lead to no file,
    // however long the path would grow on the way.
    if (os.entry_kind(list_path).value == EntryKind::loop) stop_names_no_file(diagnostics);
    const char* path = list_path;
    for (int followed = 0; followed < most_links_followed; ++followed) {
        // Room for any target the system can hold; what is longer than a
        // path buffer stops the run below.
        char target[4096];
        const CallResult<bool> link = os.read_link(path, target, sizeof target);
        if (link.failed() || !link.value) return path;
        char next[path_buffer_size];
        bool fits = os.is_absolute_path(target) ? join_path(next, target, std::strlen(target), "")
                                                : target_beside_link(next, path, target, os);
        if (!fits) diagnostics.fatal(264, "Filename too long");
        std::memcpy(out, next, sizeof next);
        path = out;
    }
    // Still a link: installing there would write over it. (Windows follows
    // more reparse points than this and keeps its own answer.)
    char target[4096];
    if (os.windows_names()) return path;
    const CallResult<bool> link = os.read_link(path, target, sizeof target);
    if (link.failed() || link.value) stop_names_no_file(diagnostics);
    return path;
}

void keep_list_from_followed(const char* list_path, const WorkingNames& names, FollowedStatements& followed)
{
    const char* const files[list_file_names] = {list_path, names.temporary, names.backup, names.old, names.lock};
    for (int at = 0; at < list_file_names; ++at) followed.not_to_read[at] = files[at];
}

void check_names_a_file(const char* list_path, FileNames& os, Diagnostics& diagnostics)
{
    if (names_a_folder(list_path) || (os.windows_names() && windows_reads_otherwise(list_path)))
        stop_names_no_file(diagnostics);
    const EntryKind kind = os.entry_kind(list_path).value;
    if (kind == EntryKind::folder || kind == EntryKind::other || kind == EntryKind::loop)
        stop_names_no_file(diagnostics);
}

void make_working_names(const char* squish_path, const char* list_path, FileNames& os, Diagnostics& diagnostics,
    WorkingNames& names)
{
    replace_extension(names.temporary, list_path, ".tmp", diagnostics);
    replace_extension(names.backup, list_path, ".bak", diagnostics);
    replace_extension(names.old, list_path, ".old", diagnostics);
    replace_extension(names.lock, list_path, ".lck", diagnostics);
    check_names_a_file(list_path, os, diagnostics);
    if (is_named_like_one(list_path, names))
        diagnostics.fatal(266, "Folder list name clashes with its .tmp or .bak name");
    if (is_any_working_name(os, squish_path, names))
        diagnostics.fatal(267, "Squish config file name clashes with the .tmp or .bak name");
    if (os.is_read_only(list_path).value) diagnostics.fatal(270, "Folder list file is read-only");
}

}  // namespace zunak
