// The first of the two readings of a run that mends folders (-u): the list
// and every area file read through once, as the run will read them, to
// find which folders move and where to, before the list is copied.
#pragma once

#include "prepare/run_parts.h"
#include "folders/folder_mends.h"
#include "settings/settings.h"

namespace zunak {

// Fills storage with a mend for the first folder of each tag of the list
// at list_path (none where it does not exist) whose first accepted area line gives it
// another path or base format, unless the area's type is ignored or it has
// no path. The area files must be regular files (check 273). Every message
// about a line is told here, in line order, and counted: a mended record
// that would be too long among them ("Area tag and path too long"); the
// run's second reading is then to be muted. The pass's other findings
// (the folders to add) are left to the second reading. Gives the number of
// line errors that the second reading is to meet again.
std::int32_t find_mends(const RunParts& run, const Settings& settings, const char* squish_path, const char* list_path,
    const char* temporary_path, MendStorage& storage);

// After the run's own reading, muted: stops the run where it did not meet
// the lines the first reading met (a file that could be opened once and
// not twice, or that changed between), before anything is installed.
void stop_unless_read_alike(const RunParts& run, std::int32_t first_reading_errors);

}  // namespace zunak
