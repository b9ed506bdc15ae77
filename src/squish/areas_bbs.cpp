#include "squish/areas_bbs.h"

#include "diag/diagnostics.h"
#include "squish/area_line.h"
#include "text/tokens.h"

namespace zunak {

int parse_areas_bbs_words(char* keyword, AreasBbsFile& file, AreaDefinition& out)
{
    int defined = read_areas_bbs_words(keyword, file, out);
    if (defined) upper_case_area(out);
    return defined;
}

int read_areas_bbs_words(char* keyword, AreasBbsFile& file, AreaDefinition& out)
{
    if (keyword == nullptr || is_comment(keyword)) return 0;
    if (!file.origin_line_passed) {
        file.origin_line_passed = true;
        return 0;
    }
    require_primary_address();
    char* path = keyword;
    // The keyword is the line's first token, the last one split so far.
    std::size_t path_length = token_length();
    AreaType type = EchoArea;
    std::uint16_t squish_base = 0;
    // In this order only: in "$#PATH" the path is "#PATH".
    if (*path == '#') {
        type = PassThru;
        ++path;
        --path_length;
    }
    if (*path == '$') {
        squish_base = 1;
        ++path;
        --path_length;
    }
    if (*path == '\0') {
        line_error("No basepath");
        return 0;
    }
    char* tag = next_token(nullptr);
    if (tag == nullptr) {
        line_error("No areatag");
        return 0;
    }
    complete_area(type, squish_base, tag, token_length(), path, path_length, NetAddress{}, out);
    return 1;
}

}  // namespace zunak
