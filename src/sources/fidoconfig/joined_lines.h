// The logical lines of a fidoconfig file: a physical line that ends in a
// blank and a backslash goes on in the next one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "io/stream.h"
#include "text/line_reader.h"

namespace zunak {

// One logical line, zero-terminated; first_line: the physical line it
// began on; too_long when it held more than line_buffer_size - 1 bytes,
// and then text holds only its first ones.
struct JoinedLine {
    char* text = nullptr;
    std::size_t length = 0;
    std::int32_t first_line = 0;
    bool too_long = false;
};

// A physical line that ends so is joined to the next: the backslash goes,
// the blank stays, and the next line's leading white space stays too.
inline bool continues(const char* text, std::size_t length)
{
    return length >= 2 && text[length - 1] == '\\' && (text[length - 2] == ' ' || text[length - 2] == '\t');
}

// Joins the lines of the files of a run, one line at a time: the buffers
// serve every file, as a line is read whole before the next one.
class JoinedLines {
public:
    // The next logical line of stream, in place where it is one physical
    // line, else in the reader's buffer; false at the end of the file.
    // line_number counts the physical lines of the file read so far.
    bool next(Stream& stream, std::int32_t& line_number, JoinedLine& out);

private:
    // One byte more than a line may hold, so that a longer one shows.
    static constexpr std::uint16_t read_size = line_buffer_size + 1;

    char physical_[read_size];
    char joined_[read_size];
};

}  // namespace zunak
