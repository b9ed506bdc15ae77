#include "driver/paths.h"

#include <cstring>

#include "diag/diagnostics.h"
#include "platform/platform.h"

namespace zunak {

namespace {

const char separators[] = "\\/";

// Writes the first kept characters of path and then tail into out, or ends
// the run at check when they do not fit.
void join(char* out, const char* path, std::size_t kept, const char* tail, std::int32_t check)
{
    std::size_t tail_length = std::strlen(tail);
    if (kept + tail_length >= path_buffer_size) fatal("zunak", check, "Filename too long");
    std::memcpy(out, path, kept);
    std::memcpy(out + kept, tail, tail_length + 1);
}

}  // namespace

int file_exists(const char* path)
{
    return platform().exists(path) ? 1 : 0;
}

const char* last_of_set(const char* text, const char* set)
{
    for (std::size_t at = std::strlen(text); at > 0; --at)
        if (std::strchr(set, text[at - 1]) != nullptr) return text + at - 1;
    return nullptr;
}

const char* file_name_part(const char* path)
{
    const char* separator = last_of_set(path, separators);
    return separator != nullptr ? separator + 1 : path;
}

void sibling_path(char* out, const char* path, const char* name)
{
    join(out, path, static_cast<std::size_t>(file_name_part(path) - path), name, 249);
}

void replace_extension(char* out, const char* path, const char* ext)
{
    // Only the file name's own full stop counts: one in a directory name
    // would put the new name in another folder.
    const char* name = file_name_part(path);
    const char* full_stop = std::strrchr(name, '.');
    std::size_t kept = full_stop != nullptr ? static_cast<std::size_t>(full_stop - path) : std::strlen(path);
    join(out, path, kept, ext, 264);
}

}  // namespace zunak
