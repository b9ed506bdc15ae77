#include "text/line_reader.h"

namespace zunak {

char* get_line(char* buffer, std::uint16_t size, Stream* stream)
{
    if (buffer == nullptr || size == 0 || stream == nullptr) return nullptr;
    LineTake line = stream_take_line(*stream, buffer, size - 1u);
    // A line that did not fit: the rest of it is thrown away.
    LineTake rest = line.stop == LineStop::full ? stream_take_line(*stream, nullptr, 0) : LineTake{0, line.stop};
    if (line.stored + rest.stored == 0 && rest.stop == LineStop::end) return nullptr;
    buffer[line.stored] = '\0';
    return buffer;
}

}  // namespace zunak
