// The options of a fidoconfig area line and of EchoAreaDefaults: the ones
// that decide a folder (-b, -pass, -a), the description, the options of
// the tosser passed over with their argument, and the links.
#pragma once

#include <cstddef>

#include "text/tokens.h"

namespace zunak {

enum class OptionBase { unset, squish, msg, jam };

// What the options of one line say; address: the text of -a, as written,
// pointing into the line (an area's defaults keep their own copy).
struct AreaOptions {
    OptionBase base = OptionBase::unset;
    bool pass_through = false;
    const char* address = nullptr;
};

// The refused word of a line, for "Unknown area option 'WORD'": -b and its
// word together.
struct OptionFault {
    const char* word = nullptr;
    const char* second = nullptr;
};

// Whether a word of length bytes is a link: an address, in any of its
// forms, perhaps with a domain.
bool is_link(const char* word, std::size_t length);

// read_area_option for a word that starts with a dash.
bool read_dashed_option(char* word, LineTokens& tokens, AreaOptions& options, bool after_link, OptionFault& fault);

// Reads one word of the line's options, the token that tokens gave last
// (and the words an option takes after it), into options; false with fault
// for a word the line cannot hold. after_link: a link has been met, so its
// options may follow.
// Inline, as most words of an area line are links, which need no more than
// their form looked at.
inline bool read_area_option(char* word, LineTokens& tokens, AreaOptions& options, bool& after_link, OptionFault& fault)
{
    if (word[0] == '-') return read_dashed_option(word, tokens, options, after_link, fault);
    if (!is_link(word, tokens.last_length())) {
        fault.word = word;
        return false;
    }
    after_link = true;
    return true;
}

}  // namespace zunak
