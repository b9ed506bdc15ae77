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
#include "folders/folder_header.h"
#include "folders/folder_reader.h"
#include "io/stream.h"
#include "areas/area_defaults.h"
#include "areas/area_definition.h"
#include "text/path_rules.h"

namespace zunak {

// A record just written: its header, whether its path is followed by one
// more backslash than the area's path holds (a *.MSG folder's may), and the
// path that the rules made, where they change paths.
struct WrittenFolder {
    FolderHeader header;
    bool ends_in_backslash = false;
    char shaped_path[folder_strings_limit];
};

// The five strings of a record being built, in their order.
struct FolderStrings {
    FolderString title{nullptr, 0};
    FolderString tag{nullptr, 0};
    FolderString path{nullptr, 0};
    bool path_backslash = false;  // the path is followed by one more backslash
    FolderString string4{nullptr, 0};
    FolderString string5{nullptr, 0};
};

// The bytes the strings take in the record.
std::size_t folder_strings_size(const FolderStrings& strings);

// Builds a record from its 58 header bytes and its strings: sets the five
// lengths and record_length in header to what strings hold, leaves every
// other header byte as it is, and appends header and strings to out. The
// strings must fit the list's limit. A failed write stops the run.
void write_folder_record(Stream& out, unsigned char* header, const FolderStrings& strings, Diagnostics& diagnostics);

// Appends the record of area to out, its header into written; tag and path
// are put in their record form first, in place or (a path the rules change)
// in written.shaped_path.
// Gives false, with nothing written, for an area whose strings would not
// fit the list's limit ("Area tag and path too long" is reported): the
// reader of the next run would refuse the record and with it the whole
// list. A failed write stops the run.
bool write_new_folder(Stream& out, AreaDefinition& area, const AreaDefaults& defaults, const PathRules& paths,
    Diagnostics& diagnostics, WrittenFolder& written);

// The path that a folder made from area now would hold, into out (size
// bytes); its length, or size when it would not fit. Upper-cases the area's
// tag and path in place as adding it would.
std::size_t new_folder_path(AreaDefinition& area, const PathRules& paths, char* out, std::size_t size);

}  // namespace zunak
