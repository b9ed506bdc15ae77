#include "diag/text_mark_check.h"

#include "diag/diagnostics.h"
#include "text/byte_order_mark.h"
#include "zunak/run_state.h"

namespace zunak {

void skip_text_mark_or_die(Stream& stream, const char* name)
{
    if (take_text_mark(stream) != TextMark::utf16) return;
    source_name = name;
    line_number = 1;
    line_error("File is UTF-16 text");
    fatal("zunak", 271, "Fatal error");
}

}  // namespace zunak
