// The folder list record of a new folder, built from an area definition.
//
// The record is the header and three strings: the tag as the title, the
// tag, and the path, the tag in capitals. With the path rules of a run
// without PathStyle and PathMap, the path is in capitals too and that of a
// *.MSG folder ends in a backslash (one is added where it has none); a
// Squish base's path is as written. Where the rules change paths, they
// make the path whole, its case and its ending too (text/path_rules.h). The header takes the folder options and attributes
// of the area's type, the option bit of a Squish base, and the area's own
// address (all zero when it has none).
#pragma once

#include "diag/diagnostics.h"
#include "io/stream.h"
#include "settings/area_defaults.h"
#include "squish/area_definition.h"
#include "text/path_rules.h"

namespace zunak {

// Appends the record of area to out; tag and path are put in their record
// form first, in place or (a path the rules change) in a buffer of the
// call's own. Gives false, with nothing written, for an area whose strings would
// not fit the list's limit ("Area tag and path too long" is reported): the
// reader of the next run would refuse the record and with it the whole
// list. A failed write stops the run.
bool write_new_folder(Stream& out, AreaDefinition& area, const AreaDefaults& defaults, const PathRules& paths,
    Diagnostics& diagnostics);

}  // namespace zunak
