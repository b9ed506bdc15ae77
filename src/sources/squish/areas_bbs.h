// The echo area list AREAS.BBS, that Squish.Cfg may name with an AreasBBS
// line. Everything from a line's first ";" on is a comment. The first line
// with words is the default origin line ("BBS name ! sysop name") when it
// holds a "!"; every other line with words is an echo area:
//
//   [#][$]path tag [nodes...]
//
// Any mix of "#" and "$" may stand before the path, glued to it or as words
// of their own: a "#" makes it a pass-through area, a "$" a Squish-format
// base. Each line defines the same area as "EchoArea tag path" with -0 and
// -$ would.
#pragma once

#include "diag/diagnostics.h"
#include "settings/settings.h"
#include "areas/area_definition.h"
#include "text/tokens.h"

namespace zunak {

// Where the reading of one AREAS.BBS stands.
struct AreasBbsFile {
    bool origin_line_passed = false;
};

// keyword is the first token of the line (or null), split off tokens, which
// hold the rest of it; origin_mark: the line, cut at its comment, holds a
// "!". True when the line defines an area and out has been filled, tag and
// path as written; false for every other line, a refused one included (its
// message has been reported).
bool read_areas_bbs_line(char* keyword, bool origin_mark, LineTokens& tokens, AreasBbsFile& file,
    const Settings& settings, Diagnostics& diagnostics, AreaDefinition& out);

}  // namespace zunak
