#include "text/configured_path.h"

#include <cstring>

#include "text/path_text.h"

namespace zunak {

bool configured_path(Platform& os, const char* including_path, const char* name, Charset charset, char* out,
    std::size_t size, std::size_t& named_from)
{
    named_from = 0;
    if (size < path_buffer_size) return false;
    char converted[path_buffer_size];
    if (!os.text_from_file_copies()) {
        const std::size_t length = std::strlen(name);
        const std::size_t taken = os.text_from_file(name, length, charset, converted, sizeof converted);
        // A name that does not fit, or whose letters the code page lacks.
        if (taken == sizeof converted || (taken == 0 && length > 0)) return false;
        converted[taken] = '\0';
        name = converted;
    }
    if (os.is_absolute_path(name)) return join_path(out, name, std::strlen(name), "");
    named_from = static_cast<std::size_t>(file_name_part(including_path) - including_path);
    return path_beside(out, including_path, name);
}

}  // namespace zunak
