// The echo area list AREAS.BBS, that Squish.Cfg may name with an AreasBBS
// line. After blank and comment lines and the default origin line
// ("BBS name ! sysop name"), every line is an echo area:
//
//   [#][$]path tag [nodes...]
//
// A leading "#" makes it a pass-through area, a "$" after it a Squish-format
// base. Each line defines the same area as "EchoArea tag path" with -0 and
// -$ would.
#pragma once

#include "zunak/records.h"

namespace zunak {

// Where the reading of one AREAS.BBS stands.
struct AreasBbsFile {
    bool origin_line_passed = false;
};

// keyword is the first word of the line, taken by next_token(line) (or
// null); the rest of the line is still to be split. 1 when the line defines
// an area and out has been filled; 0 for every other line, a refused one
// included (its message has been reported). Upper-cases in place: out
// points into the line.
int parse_areas_bbs_words(char* keyword, AreasBbsFile& file, AreaDefinition& out);

// The same with tag and path left as written (see read_area_words).
int read_areas_bbs_words(char* keyword, AreasBbsFile& file, AreaDefinition& out);

}  // namespace zunak
