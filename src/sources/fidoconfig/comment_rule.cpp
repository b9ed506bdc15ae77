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
        for (; at < length; ++at) {
            if (text[at] != comment_char || !is_blank(text[at - 1])) continue;
            if (at + 1 == length || is_blank(text[at + 1])) {
                length = at;
                break;
            }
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
