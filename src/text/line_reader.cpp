#include "text/line_reader.h"

namespace zunak {

namespace {

LineText read_line(char* buffer, std::uint16_t size, Stream* stream)
{
    if (buffer == nullptr || size == 0 || stream == nullptr) return {};
    LineTake line = stream_take_line(*stream, buffer, size - 1u);
    // A line that did not fit: the rest of it is thrown away.
    LineTake rest = line.stop == LineStop::full ? stream_take_line(*stream, nullptr, 0) : LineTake{0, line.stop};
    if (line.stored + rest.stored == 0 && rest.stop == LineStop::end) return {};
    buffer[line.stored] = '\0';
    return {buffer, line.stored};
}

}  // namespace

char* get_line(char* buffer, std::uint16_t size, Stream* stream)
{
    return read_line(buffer, size, stream).text;
}

LineText take_line(char* buffer, std::uint16_t size, Stream& stream)
{
    LineText line;
    if (size > 0 && (line.text = stream_line_in_place(stream, size - 1u, line.length)) != nullptr) return line;
    return read_line(buffer, size, &stream);
}

}  // namespace zunak
