// The pass over Squish.Cfg (with the files it names) that appends a folder
// for every new area.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"
#include "folders/folder_header.h"
#include "folders/known_areas.h"
#include "io/console.h"
#include "io/stream.h"
#include "settings/settings.h"
#include "areas/area_definition.h"
#include "sources/squish/config_lines.h"

namespace zunak {

// What the pass reads and changes besides its two streams.
struct NewFolderPass {
    Settings& settings;        // the first Address line may set the primary address
    KnownAreas& known;         // the tags of the list; each added area's joins them
    StreamPool& streams;       // for the files Squish.Cfg names
    Console& console;          // each added tag is printed
    Diagnostics& diagnostics;  // per-line messages, the count of added folders
};

// A folder the pass has just appended: its header, and its strings as the
// record holds them (the title is the tag; a *.MSG folder's path may take
// one more separator than the area's path holds).
struct AddedFolder {
    const FolderHeader& header;
    const AreaDefinition& area;  // tag and path as written into the record
    bool ends_in_backslash;      // the path is followed by one more backslash
    Charset names;               // what the bytes of its tag and path are
};

// What a pass that reports tells of its work instead of printing the tags:
// each line the area files hand on, before it is parsed; each area line it
// accepts (an ignored type too), with the CRC-32 of the tag's capitals;
// and each folder it adds.
class NewFolderReport {
public:
    virtual void line_read(const ConfigLine&) {}
    virtual void area_defined(const AreaDefinition& area, std::uint32_t tag_crc) = 0;
    virtual void folder_added(const AddedFolder& folder) = 0;

protected:
    ~NewFolderReport() = default;
};

// Reads in, Squish.Cfg at path, to its end (with the files it includes
// and its AREAS.BBS, where followed) and appends to out one folder record
// for each area whose tag is not yet known and whose type is not ignored,
// printing each added tag.
void add_new_folders(Stream& in, Stream& out, const char* path, NewFolderPass pass);

// The same pass, telling report of its work and printing nothing. A pass
// of its own, so that the run that prints pays nothing for the report.
void add_new_folders(Stream& in, Stream& out, const char* path, NewFolderPass pass, NewFolderReport& report);

}  // namespace zunak
