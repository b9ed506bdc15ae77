/*
 * Lets the stream through unless its mark is UTF-16; at_line must precede line_error, which prints
 * the stored place.
 */
#include "diag/text_mark_check.h"

#include "text/byte_order_mark.h"

namespace zunak {

void skip_text_mark_or_stop(Stream& stream, Diagnostics& diagnostics, const char* name)
{
    if (take_text_mark(stream) != TextMark::utf16) return;
    diagnostics.at_line(name, 1);
    diagnostics.line_error("File is UTF-16 text");
    diagnostics.fatal(271, "Fatal error");
}

}  // namespace zunak
