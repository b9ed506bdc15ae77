// Where a comment starts in a fidoconfig line, and the CommentChar that
// changes its character.
#pragma once

#include <cstddef>

namespace zunak {

inline constexpr char default_comment_char = '#';

inline bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Cuts text (length bytes, zero-terminated) where its comment starts and
// takes the trailing white space off; the length left. The comment
// character opens a comment at the start of the line (after leading white
// space), or with a blank before it and a blank or the end after it; double
// quotes do not protect it.
std::size_t cut_comment(char* text, std::size_t length, char comment_char);

// The comment character that a CommentChar line with word (or null) sets:
// the first character of the word when it is one of "!#$%;", else the one
// that was.
char comment_char_of(const char* word, char was);

}  // namespace zunak
