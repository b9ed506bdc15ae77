#include "sources/fidoconfig/joined_lines.h"

#include <cstring>

namespace zunak {

bool JoinedLines::next(Stream& stream, std::int32_t& line_number, JoinedLine& out)
{
    LineText line = take_line(physical_, read_size, stream);
    if (line.text == nullptr) return false;
    out.first_line = ++line_number;
    out.too_long = line.length >= line_buffer_size;
    if (!continues(line.text, line.length)) {
        out.text = line.text;
        out.length = out.too_long ? line_buffer_size - 1u : line.length;
        out.text[out.length] = '\0';
        return true;
    }
    // The pieces go one after the other into the buffer, as much of them
    // as fits; a line that goes on past it is still read to its end.
    std::size_t length = 0;
    for (;;) {
        const bool goes_on = continues(line.text, line.length);
        const std::size_t piece = goes_on ? line.length - 1 : line.length;
        const std::size_t room = line_buffer_size - 1u - length;
        if (piece > room) out.too_long = true;
        const std::size_t kept = piece < room ? piece : room;
        std::memmove(joined_ + length, line.text, kept);
        length += kept;
        if (!goes_on) break;
        line = take_line(physical_, read_size, stream);
        if (line.text == nullptr) break;
        ++line_number;
        if (line.length >= line_buffer_size) out.too_long = true;
    }
    joined_[length] = '\0';
    out.text = joined_;
    out.length = length;
    return true;
}

}  // namespace zunak
