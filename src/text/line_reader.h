// Reading a text stream line by line: the one line reader of every text
// file zunak reads (zunak.cfg, Squish.Cfg, the files it includes, AREAS.BBS).
#pragma once

#include <cstddef>
#include <cstdint>

#include "io/stream.h"

namespace zunak {

inline constexpr std::uint16_t line_buffer_size = 4096;

// One line: a zero-terminated text and the number of bytes before the
// terminator.
struct LineText {
    char* text = nullptr;
    std::size_t length = 0;
};

// The next line under the text rules, without its line feed: carriage
// returns left out, and cut at size - 1 characters with the rest of the
// line thrown away. Null text at the end of the input (a read error counts
// as the end; the stream's error indicator tells them apart).
//
// Most lines are never copied: where the text rules leave a line as it
// lies in the stream's read buffer, the text is that place, good until the
// next line is taken; every other line is read into buffer (size bytes).
// The bytes are the same either way.
LineText take_line(char* buffer, std::uint16_t size, Stream& stream);
// The copy, for a line take_line cannot leave in place.
LineText copy_line(char* buffer, std::uint16_t size, Stream& stream);

inline LineText take_line(char* buffer, std::uint16_t size, Stream& stream)
{
    LineText line;
    if (size > 0 && (line.text = stream.line_in_place(size - 1u, line.length)) != nullptr) return line;
    return copy_line(buffer, size, stream);
}

// Passes over the next line of a text stream when its first byte other
// than blanks and tabs is mark and it lies whole in the read buffer: a line
// that means nothing (a comment) need not be taken, nor its carriage
// returns looked for, as none of them can stand before the mark. False, with
// nothing taken, for every other line; a line passed over counts as one
// line, as if taken.
bool pass_line_opened_by(Stream& stream, char mark);

}  // namespace zunak
