#include "text/line_reader.h"

#include <cstring>

namespace zunak {

LineText copy_line(char* buffer, std::uint16_t size, Stream& stream)
{
    if (size == 0) return {};
    LineTake taken = stream.take_line(buffer, size - 1u);
    // A line that did not fit: the rest of it is thrown away.
    LineTake rest = taken.stop == LineStop::full ? stream.take_line(nullptr, 0) : LineTake{0, taken.stop};
    if (taken.stored + rest.stored == 0 && rest.stop == LineStop::end) return {};
    buffer[taken.stored] = '\0';
    return {buffer, taken.stored};
}

bool pass_line_opened_by(Stream& stream, char mark)
{
    std::size_t count = 0;
    const unsigned char* bytes = stream.unread(count);
    // Mostly the first byte tells: a line that starts with its first word.
    if (count == 0 || (bytes[0] > ' ' && bytes[0] != static_cast<unsigned char>(mark))) return false;
    std::size_t at = 0;
    while (at < count && (bytes[at] == ' ' || bytes[at] == '\t')) ++at;
    if (at == count || bytes[at] != static_cast<unsigned char>(mark)) return false;
    // The buffer ends before a Ctrl-Z, so a line feed found is one of the text.
    const void* line_feed = std::memchr(bytes + at, '\n', count - at);
    if (line_feed == nullptr) return false;
    stream.pass(static_cast<std::size_t>(static_cast<const unsigned char*>(line_feed) - bytes) + 1);
    return true;
}

}  // namespace zunak
