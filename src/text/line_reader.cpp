#include "text/line_reader.h"

namespace zunak {

namespace {

// Throws away the rest of a line; false when the input ended first.
bool skip_rest_of_line(Stream& stream)
{
    for (;;) {
        int c = stream_get_char(stream);
        if (c == '\n') return true;
        if (c == end_of_input) return false;
    }
}

}  // namespace

char* get_line(char* buffer, std::uint16_t size, Stream* stream)
{
    if (buffer == nullptr || size == 0 || stream == nullptr) return nullptr;
    if (size == 1) {
        // Room for the terminator only: the whole line is thrown away.
        int first = stream_get_char(*stream);
        if (first == end_of_input) return nullptr;
        if (first != '\n') skip_rest_of_line(*stream);
        buffer[0] = '\0';
        return buffer;
    }
    std::uint16_t stored = 0;
    int c = 0;
    while (stored + 1 < size) {
        c = stream_get_char(*stream);
        if (c == '\n' || c == end_of_input) break;
        buffer[stored++] = static_cast<char>(c);
    }
    if (stored == 0 && c == end_of_input) return nullptr;
    buffer[stored] = '\0';
    bool buffer_full = stored + 1 == size;
    if (buffer_full) skip_rest_of_line(*stream);
    return buffer;
}

}  // namespace zunak
