/*
 * Applies the comment, origin and mark rules to a line in place, without copying it.
 */
#include "sources/squish/areas_bbs_rules.h"

#include <cstring>

#include "text/tokens.h"

namespace zunak {

bool cut_areas_bbs_comment(char* line, std::size_t length)
{
    void* comment = std::memchr(line, comment_mark, length);
    if (comment != nullptr) {
        length = static_cast<std::size_t>(static_cast<char*>(comment) - line);
        // The shortened length also bounds the search below: "a;b!" becomes "a", so its "!" does
        // not count.
        line[length] = '\0';
    }
    return std::memchr(line, '!', length) != nullptr;
}

char* take_base_marks(char* word, BaseMarks& marks)
{
    for (;; ++word) {
        if (*word == '#')
            marks.pass_through = true;
        else if (*word == '$')
            marks.squish_base = true;
        else
            return word;
    }
}

}  // namespace zunak
