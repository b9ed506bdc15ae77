// Where the flags of an area line stand. Squish reads every word after the
// path that begins with "-" as a flag, wherever it stands among the nodes
// and descriptions; by the first-words rule the flags end at the first
// word that is none.
#pragma once

#include "areas/area_type.h"
#include "text/tokens.h"

namespace zunak {

enum class FlagWord {
    flag,     // read as a flag
    other,    // passed over; flags may follow
    line_end  // nothing after it is read
};

// What the next word after an area's path is to the flag scan, from its
// first byte (the terminator when there is no word).
inline FlagWord flag_word(char first, bool flags_anywhere)
{
    if (first == '-') return FlagWord::flag;
    if (!flags_anywhere || first == '\0' || first == ';') return FlagWord::line_end;
    return FlagWord::other;
}

// Where the flags ended by the first-words rule: whether the rest of the
// line (tokens, split from there on) holds a word that Squish would read as
// a flag, one that begins with "-" before any that begins with ";".
inline bool flag_after_other_words(LineTokens& rest)
{
    for (const char* word = rest.next(); word != nullptr && !is_comment(word); word = rest.next())
        if (word[0] == '-') return true;
    return false;
}

// Whether -0 may stand on an area of the type read so far: on an echo area,
// and where flags stand anywhere also again on one it made pass-through.
inline bool pass_through_allowed(AreaType type, bool flags_anywhere)
{
    return type == AreaType::EchoArea || (flags_anywhere && type == AreaType::PassThru);
}

}  // namespace zunak
