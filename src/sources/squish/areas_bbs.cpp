#include "sources/squish/areas_bbs.h"

#include "sources/squish/area_line.h"
#include "sources/squish/areas_bbs_rules.h"

namespace zunak {

bool read_areas_bbs_line(char* keyword, bool origin_mark, LineTokens& tokens, AreasBbsFile& file,
    const Settings& settings, Diagnostics& diagnostics, AreaDefinition& out)
{
    if (keyword == nullptr || is_comment(keyword)) return false;
    // Only the first line with words can be the origin line, and only
    // when it says so.
    const bool first_line = !file.origin_line_passed;
    file.origin_line_passed = true;
    if (first_line && origin_mark) return false;
    require_primary_address(settings, diagnostics);
    // The keyword is the line's first token, the last one split so far.
    char* word = keyword;
    BaseMarks marks;
    char* path = take_base_marks(word, marks);
    // Marks may stand as words of their own before the path.
    while (*path == '\0') {
        word = tokens.next();
        if (word == nullptr) {
            diagnostics.line_error("No basepath");
            return false;
        }
        path = take_base_marks(word, marks);
    }
    std::size_t path_length = tokens.last_length() - static_cast<std::size_t>(path - word);
    char* tag = tokens.next();
    if (tag == nullptr) {
        diagnostics.line_error("No areatag");
        return false;
    }
    const AreaType type = marks.pass_through ? AreaType::PassThru : AreaType::EchoArea;
    const BaseFormat base = marks.squish_base ? BaseFormat::squish : BaseFormat::msg_files;
    complete_area(type, base, tag, tokens.last_length(), path, path_length, NetAddress{}, settings, out);
    return true;
}

}  // namespace zunak
