#include "squish/areas_bbs.h"

#include "squish/area_line.h"

namespace zunak {

int read_areas_bbs_line(char* keyword, LineTokens& tokens, AreasBbsFile& file, const Settings& settings,
    Diagnostics& diagnostics, AreaDefinition& out)
{
    if (keyword == nullptr || is_comment(keyword)) return 0;
    if (!file.origin_line_passed) {
        file.origin_line_passed = true;
        return 0;
    }
    require_primary_address(settings, diagnostics);
    char* path = keyword;
    // The keyword is the line's first token, the last one split so far.
    std::size_t path_length = tokens.last_length();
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
        diagnostics.line_error("No basepath");
        return 0;
    }
    char* tag = tokens.next();
    if (tag == nullptr) {
        diagnostics.line_error("No areatag");
        return 0;
    }
    complete_area(type, squish_base, tag, tokens.last_length(), path, path_length, NetAddress{}, settings, out);
    return 1;
}

}  // namespace zunak
