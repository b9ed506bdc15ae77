// Whether a folder of the list still stands where its area is: its path
// against the path a new folder of the area would get now, and its base
// format (the Squish bit) against the area's.
#pragma once

#include <cstddef>

#include "areas/area_definition.h"
#include "folders/folder_reader.h"
#include "text/path_rules.h"

namespace zunak {

// The folder as the area would have it now.
struct FolderPlace {
    bool moved = false;           // its path or its base format differs
    std::size_t path_length = 0;  // of the new path written out, or size where it would not fit
    bool squish_base = false;     // the area's format
};

// Compares record with area (tag and path as written; upper-cased in place,
// as adding the area would), the new path into out (size bytes). A path
// that would not fit, or a base the editor cannot read, is no move: no
// folder could be made of it.
FolderPlace place_of_folder(const FolderRecord& record, AreaDefinition& area, const PathRules& paths, char* out,
    std::size_t size);

}  // namespace zunak
