#include "driver/paths.h"

#include <cstring>

#include "diag/diagnostics.h"
#include "platform/platform.h"

namespace zunak {

namespace {

// Writes the first kept characters of path and then tail into out, or ends
// the run at check when they do not fit.
void join(char* out, const char* path, std::size_t kept, const char* tail, std::int32_t check)
{
    if (!join_path(out, path, kept, tail)) fatal("zunak", check, "Filename too long");
}

}  // namespace

int file_exists(const char* path)
{
    return platform().exists(path) ? 1 : 0;
}

void sibling_path(char* out, const char* path, const char* name)
{
    if (!path_beside(out, path, name)) fatal("zunak", 249, "Filename too long");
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
