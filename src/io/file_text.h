// The bytes that a file holds (a tag, a path written in a configuration
// file, the strings of the folder list) as the program's text.
#pragma once

#include <cstddef>

#include "platform/call_result.h"
#include "platform/charset.h"
#include "platform/text_conversion.h"

namespace zunak {

// True where the bytes are the program's text as they are: the system takes
// a file's bytes as bytes (POSIX), or they are UTF-8, the program's form.
inline bool file_text_is_copy(TextConversion& os, Charset charset)
{
    return os.file_text_is_bytes() || charset == Charset::utf8;
}

// bytes (length of them, in charset) as the program's text into out (size
// bytes): the bytes written, as many as fit; an error where the charset
// lacks the letters.
CallResult<std::size_t> text_from_file(TextConversion& os, const char* bytes, std::size_t length, Charset charset,
    char* out, std::size_t size);

}  // namespace zunak
