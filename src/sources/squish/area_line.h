// The statements of Squish.Cfg that a folder list needs: the first Address
// line and the NetArea, BadArea, DupeArea and EchoArea lines; and the parts
// that an area line of any syntax shares.
#pragma once

#include "diag/diagnostics.h"
#include "settings/settings.h"
#include "areas/area_definition.h"
#include "text/tokens.h"

namespace zunak {

// keyword is the first token of a Squish.Cfg line (or null), split off
// tokens, which hold the rest of it. True when the line defines an area and
// out has been filled, tag and path as written; false for every other line, a
// refused area line included (its message has been reported). The first
// Address line sets the primary address of settings, unless one is set; a
// bad one stops the run.
bool read_area_line(char* keyword, LineTokens& tokens, Settings& settings, Diagnostics& diagnostics,
    AreaDefinition& out);

// What every area line meets first, whatever its syntax: without a primary
// address it reports "No primary address defined" and stops the run.
void require_primary_address(const Settings& settings, Diagnostics& diagnostics);

// The end of every area line: applies the address rule to the area's own
// address (all zero when none was given) and fills out, with tag and path
// as written and their lengths as the token split measured them.
void complete_area(AreaType type, BaseFormat base, char* tag, std::size_t tag_length, char* path,
    std::size_t path_length, const NetAddress& own_address, const Settings& settings, AreaDefinition& out);

}  // namespace zunak
