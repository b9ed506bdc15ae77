// Where text is bytes (POSIX, and the tests' platform): a name written in a
// configuration file is its bytes, whatever the charset says.
#include <cstring>

#include "platform/platform.h"
#include "text/path_text.h"

namespace zunak {

bool Platform::configured_path(const char* including_path, const char* name, Charset, char* out, std::size_t size,
    std::size_t& named_from)
{
    named_from = 0;
    if (size < path_buffer_size) return false;
    if (is_absolute_path(name)) return join_path(out, name, std::strlen(name), "");
    named_from = static_cast<std::size_t>(file_name_part(including_path) - including_path);
    return path_beside(out, including_path, name);
}

std::size_t Platform::text_from_file(const char* bytes, std::size_t length, Charset, char* out, std::size_t size)
{
    const std::size_t copied = length < size ? length : size;
    std::memcpy(out, bytes, copied);
    return copied;
}

}  // namespace zunak
