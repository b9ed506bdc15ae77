#include "io/file_text.h"

#include <cstring>

namespace zunak {

CallResult<std::size_t> text_from_file(TextConversion& os, const char* bytes, std::size_t length, Charset charset,
    char* out, std::size_t size)
{
    if (!file_text_is_copy(os, charset)) return os.text_from_file(bytes, length, charset, out, size);
    const std::size_t copied = length < size ? length : size;
    if (copied > 0) std::memcpy(out, bytes, copied);
    return {0, copied};
}

}  // namespace zunak
