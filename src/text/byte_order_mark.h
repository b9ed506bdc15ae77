// The byte-order mark that an editor may write at the start of a text
// file: a UTF-8 one is passed over as if it were not there; a file that
// opens with a UTF-16 one holds no text in bytes that zunak can read.
#pragma once

#include <cstddef>

#include "io/stream.h"

namespace zunak {

enum class TextMark {
    none,
    utf8,  // EF BB BF
    utf16  // FF FE or FE FF
};

// The mark that the first count bytes of a file open with.
TextMark text_mark_of(const unsigned char* bytes, std::size_t count);

// Reads the first block of a text stream just opened and passes over a
// UTF-8 mark at its start, noting it in the stream; gives the mark found.
// A read error is left in the stream's indicator, as any other.
TextMark take_text_mark(Stream& stream);

}  // namespace zunak
