// How the system reads the bytes that a file holds as text: the capability
// of the console and of the rooms that read names from files.
#pragma once

#include <cerrno>
#include <cstddef>

#include "platform/call_result.h"
#include "platform/charset.h"

namespace zunak {

class TextConversion {
public:
    // True where a file's bytes are the program's text whatever the charset
    // (POSIX): text_from_file is then never asked.
    virtual bool file_text_is_bytes() const { return true; }
    // Bytes that a file holds (a tag, a path), in charset (not UTF-8, the
    // program's own form), as text in the program's form into out (size
    // bytes); the bytes written, as many as fit, or an error when the
    // charset lacks the letters.
    virtual CallResult<std::size_t> text_from_file(const char* bytes, std::size_t length, Charset charset,
        char* out, std::size_t size)
    {
        (void)bytes, (void)length, (void)charset, (void)out, (void)size;
        return {ENOSYS, 0};
    }

protected:
    ~TextConversion() = default;
};

}  // namespace zunak
