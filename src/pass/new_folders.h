// The pass that appends a folder for every new area of an area source,
// whichever file and syntax its areas come from.
#pragma once

#include <cstdint>

#include "areas/area_definition.h"
#include "areas/area_source.h"
#include "diag/diagnostics.h"
#include "folders/folder_header.h"
#include "folders/known_areas.h"
#include "io/console.h"
#include "io/stream.h"
#include "settings/settings.h"

namespace zunak {

// What the pass reads and changes besides its source and its stream.
struct NewFolderPass {
    const Settings& settings;  // the defaults of each area type, the path rules
    KnownAreas& known;         // the tags of the list; each added area's joins them
    Console& console;          // each added tag is printed
    Diagnostics& diagnostics;  // messages about an area, the count of added folders
};

// A folder the pass has just appended: its header, and its strings as the
// record holds them (the title is the tag; a *.MSG folder's path may take
// one more separator than the area's path holds).
struct AddedFolder {
    const FolderHeader& header;
    const AreaDefinition& area;  // tag and path as written into the record, and their charset
    bool ends_in_backslash;      // the path is followed by one more backslash
};

// A setting that the setup seems to want otherwise, as a report finds it.
enum class SetupHint {
    unix_paths,      // under PathStyle DOS an area path begins with "/", and no map takes it
    flags_anywhere,  // under AreaFlags First a flag stands after another word of an area line
};
inline constexpr int setup_hint_count = 2;

// What a pass that reports tells of its work instead of printing the tags:
// each area line it accepts (an ignored type too), with the CRC-32 of the
// tag's capitals, each folder it adds, and each hint at each line that
// gives it.
class NewFolderReport {
public:
    virtual void area_defined(const AreaDefinition& area, std::uint32_t tag_crc) = 0;
    virtual void folder_added(const AddedFolder& folder) = 0;
    virtual void hint_found(SetupHint) {}

protected:
    ~NewFolderReport() = default;
};

// Takes every area of areas to its end and appends to out one folder
// record for each area whose tag is not yet known, whose type is not
// ignored and whose base the editor reads, printing each added tag.
void add_new_folders(AreaSource& areas, Stream& out, NewFolderPass pass);

// The same pass, telling report of its work and printing nothing. A pass
// of its own, so that the run that prints pays nothing for the report.
void add_new_folders(AreaSource& areas, Stream& out, NewFolderPass pass, NewFolderReport& report);

}  // namespace zunak
