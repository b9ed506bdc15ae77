// The statements of Squish.Cfg that a folder list needs: the first Address
// line and the NetArea, BadArea, DupeArea and EchoArea lines.
#pragma once

#include "zunak/records.h"

namespace zunak {

// 1 when line defines an area and out has been filled; 0 for every other
// line, a refused area line included (its message has been reported).
// Splits and upper-cases the line in place: out points into it.
int parse_area_line(char* line, AreaDefinition& out);

}  // namespace zunak
