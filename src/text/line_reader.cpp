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
    LineTake line = stream_take_line(*stream, buffer, size - 1u);
    if (line.stored == 0 && line.stop == LineStop::end) return nullptr;
    buffer[line.stored] = '\0';
    if (line.stop == LineStop::full) skip_rest_of_line(*stream);
    return buffer;
}

}  // namespace zunak
