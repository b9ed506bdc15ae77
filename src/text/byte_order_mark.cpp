/*
 * Compares a file's opening bytes with the known marks and moves the stream on past a UTF-8 one
 * only.
 */
#include "text/byte_order_mark.h"

namespace zunak {

namespace {

constexpr unsigned char utf8_mark[] = {0xEF, 0xBB, 0xBF};

}  // namespace

TextMark text_mark_of(const unsigned char* bytes, std::size_t count)
{
    if (count >= sizeof utf8_mark && bytes[0] == utf8_mark[0] && bytes[1] == utf8_mark[1] && bytes[2] == utf8_mark[2])
        return TextMark::utf8;
    // Two bytes are enough here, so a file holding just FF FE is already utf16.
    if (count >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return TextMark::utf16;
    return TextMark::none;
}

TextMark take_text_mark(Stream& stream)
{
    // The first block must be buffered before unread can show its bytes.
    stream.refill_when_empty();
    std::size_t count = 0;
    const unsigned char* bytes = stream.unread(count);
    const TextMark mark = count > 0 ? text_mark_of(bytes, count) : TextMark::none;
    if (mark == TextMark::utf8) {
        stream.pass(sizeof utf8_mark);
        stream.mark_utf8();
    }
    return mark;
}

}  // namespace zunak
