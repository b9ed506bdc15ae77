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
// other header byte as it is, and hands header and strings, in their
// order, to put(bytes, size, check), where check is the number of the
// check that a failed write of them stops the run with. The strings must
// fit the list's limit.
template <typename Put>
void build_folder_record(unsigned char* header, const FolderStrings& strings, Put put)
{
    namespace at = folder_header_at;
    const std::size_t path_length = strings.path.length + (strings.path_backslash ? 1 : 0);
    store_u16(header + at::record_length, static_cast<std::uint16_t>(folder_header_size + folder_strings_size(strings)));
    store_u16(header + at::title_length, static_cast<std::uint16_t>(strings.title.length));
    store_u16(header + at::tag_length, static_cast<std::uint16_t>(strings.tag.length));
    store_u16(header + at::path_length, static_cast<std::uint16_t>(path_length));
    store_u16(header + at::string4_length, static_cast<std::uint16_t>(strings.string4.length));
    store_u16(header + at::string5_length, static_cast<std::uint16_t>(strings.string5.length));
    static constexpr unsigned char backslash = '\\';
    put(header, folder_header_size, 734);
    put(strings.title.bytes, strings.title.length, 736);
    put(strings.tag.bytes, strings.tag.length, 738);
    put(strings.path.bytes, strings.path.length, 740);
    if (strings.path_backslash) put(&backslash, 1, 743);
    // Strings 4 and 5 only a mended folder carries over; a new one has none.
    put(strings.string4.bytes, strings.string4.length, 745);
    put(strings.string5.bytes, strings.string5.length, 747);
}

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
