#include "squish/areas_bbs.h"

#include "diag/diagnostics.h"
#include "squish/area_line.h"
#include "squish/areas_bbs_rules.h"
#include "text/tokens.h"

namespace zunak {

int parse_areas_bbs_words(char* keyword, bool origin_mark, AreasBbsFile& file, AreaDefinition& out)
{
    int defined = read_areas_bbs_words(keyword, origin_mark, file, out);
    if (defined) upper_case_area(out);
    return defined;
}

int read_areas_bbs_words(char* keyword, bool origin_mark, AreasBbsFile& file, AreaDefinition& out)
{
    if (keyword == nullptr || is_comment(keyword)) return 0;
    // Only the first line with words can be the origin line, and only
    // when it says so.
    const bool first_line = !file.origin_line_passed;
    file.origin_line_passed = true;
    if (first_line && origin_mark) return 0;
    require_primary_address();
    // The keyword is the line's first token, the last one split so far.
    char* word = keyword;
    BaseMarks marks;
    char* path = take_base_marks(word, marks);
    // Marks may stand as words of their own before the path.
    while (*path == '\0') {
        word = next_token(nullptr);
        if (word == nullptr) {
            line_error("No basepath");
            return 0;
        }
        path = take_base_marks(word, marks);
    }
    std::size_t path_length = token_length() - static_cast<std::size_t>(path - word);
    char* tag = next_token(nullptr);
    if (tag == nullptr) {
        line_error("No areatag");
        return 0;
    }
    const AreaType type = marks.pass_through ? PassThru : EchoArea;
    complete_area(type, marks.squish_base ? 1 : 0, tag, token_length(), path, path_length, NetAddress{}, out);
    return 1;
}

}  // namespace zunak
