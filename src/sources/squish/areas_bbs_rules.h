// The rules by which Squish reads the lines of AREAS.BBS: a ";" starts a
// comment wherever it stands, the origin line is told by its "!", and any
// mix of "#" and "$" may stand before the path.
#pragma once

#include <cstddef>

namespace zunak {

// Ends the line (length bytes) at its first ";", before anything else is
// looked at. Whether what is left holds a "!", which the first line with
// words must have to be the origin line.
bool cut_areas_bbs_comment(char* line, std::size_t length);

// What the marks before an area's path say.
struct BaseMarks {
    bool pass_through = false;  // a "#"
    bool squish_base = false;   // a "$"
};

// Takes the "#" and "$" that open word into marks; gives what follows
// them, the word's terminator when it holds marks only.
char* take_base_marks(char* word, BaseMarks& marks);

}  // namespace zunak
