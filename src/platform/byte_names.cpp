// Where text is bytes (POSIX, and the tests' platform): a name written in a
// configuration file is its bytes, whatever the charset says.
#include <cstring>

#include "platform/platform.h"

namespace zunak {

std::size_t Platform::text_from_file(const char* bytes, std::size_t length, Charset, char* out, std::size_t size)
{
    const std::size_t copied = length < size ? length : size;
    std::memcpy(out, bytes, copied);
    return copied;
}

}  // namespace zunak
