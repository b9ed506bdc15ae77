// The statements of Squish.Cfg that a folder list needs: the first Address
// line and the NetArea, BadArea, DupeArea and EchoArea lines; and the parts
// that an area line of any syntax shares.
#pragma once

#include "zunak/records.h"

namespace zunak {

// 1 when line defines an area and out has been filled; 0 for every other
// line, a refused area line included (its message has been reported).
// Splits and upper-cases the line in place: out points into it.
int parse_area_line(char* line, AreaDefinition& out);

// The same for a line whose first word next_token(line) has taken already:
// keyword is that word (or null), and the rest of the line is still to be
// split.
int parse_area_words(char* keyword, AreaDefinition& out);

// parse_area_words with tag and path left as written. Most areas of a run
// are in the list already, and telling that needs only the CRC of the
// tag's capitals: upper_case_area folds the few that are added.
int read_area_words(char* keyword, AreaDefinition& out);

// Upper-cases the tag and path of an area read with tag and path as
// written, in place in the line they point into.
void upper_case_area(AreaDefinition& area);

// What every area line meets first, whatever its syntax: without a primary
// address it reports "No primary address defined" and ends the run.
void require_primary_address();

// The end of every area line: applies the address rule to the area's own
// address (all zero when none was given) and fills out, with tag and path
// as written and their lengths as the token split measured them.
void complete_area(AreaType type, std::uint16_t squish_base, char* tag, std::size_t tag_length, char* path,
    std::size_t path_length, const NetAddress& own_address, AreaDefinition& out);

}  // namespace zunak
