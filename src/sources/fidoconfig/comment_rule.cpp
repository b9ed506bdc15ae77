#include "sources/fidoconfig/comment_rule.h"

#include <cstring>

namespace zunak {

std::size_t cut_comment(char* text, std::size_t length, char comment_char)
{
    std::size_t at = 0;
    while (at < length && is_blank(text[at])) ++at;
    if (at < length && text[at] == comment_char) {
        length = at;
    } else {
        // Only the comment characters are looked at; none stands at the
        // start here, so each has a byte before it.
        for (const void* found = std::memchr(text + at, comment_char, length - at); found != nullptr;) {
            const auto mark = static_cast<std::size_t>(static_cast<const char*>(found) - text);
            if (is_blank(text[mark - 1]) && (mark + 1 == length || is_blank(text[mark + 1]))) {
                length = mark;
                break;
            }
            found = std::memchr(text + mark + 1, comment_char, length - mark - 1);
        }
    }
    while (length > 0 && (is_blank(text[length - 1]))) --length;
    text[length] = '\0';
    return length;
}

char comment_char_of(const char* word, char was)
{
    if (word == nullptr || word[0] == '\0') return was;
    return std::strchr("!#$%;", word[0]) != nullptr ? word[0] : was;
}

}  // namespace zunak
