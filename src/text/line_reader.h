// Reading a text stream line by line into a fixed buffer.
#pragma once

#include <cstdint>

#include "platform/stream.h"

namespace zunak {

inline constexpr std::uint16_t line_buffer_size = 4096;

// Reads the next line into buffer without its line feed and gives buffer,
// or null at the end of the input (a read error counts as the end; the
// stream's error indicator tells them apart). A line that does not fit in
// size - 1 characters is cut, and the rest of it is thrown away.
char* get_line(char* buffer, std::uint16_t size, Stream* stream);

// A line as get_line gives it, with the number of bytes before the
// terminator that ends it.
struct LineText {
    char* text = nullptr;
    std::size_t length = 0;
};

// The next line as get_line would give it, but left where it lies in the
// stream's read buffer when it lies whole there, and read into buffer only
// when not: most lines are then never copied. A line left in place may
// still hold carriage returns, which splitting it with start_tokens drops
// as the text rules do. The text is good until the next line is taken.
// Null text at the end of the input.
LineText take_line(char* buffer, std::uint16_t size, Stream& stream);

// Passes over the next line of a text stream when its first byte other
// than blanks and tabs is mark and it lies whole in the read buffer: a line
// that means nothing (a comment) need not be taken, nor its carriage
// returns looked for, as none of them can stand before the mark. False, with
// nothing taken, for every other line; a line passed over counts as one
// line, as if taken.
bool pass_line_opened_by(Stream& stream, char mark);

}  // namespace zunak
