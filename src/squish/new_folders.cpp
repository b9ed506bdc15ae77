#include "squish/new_folders.h"

#include <cstring>

#include "diag/console.h"
#include "diag/diagnostics.h"
#include "folders/folder_header.h"
#include "folders/known_areas.h"
#include "settings/area_defaults.h"
#include "settings/import_rules.h"
#include "squish/area_definitions.h"
#include "squish/area_line.h"
#include "text/path_rules.h"
#include "text/tokens.h"
#include "zunak/run_state.h"

namespace zunak {

namespace {

struct NewFolder {
    std::size_t tag_length;
    std::size_t path_length;
    bool add_backslash;  // a *.MSG folder path ends in a backslash
};

NewFolder measure(const AreaDefinition& area)
{
    NewFolder folder{area.tag_length, area.path_length, false};
    folder.add_backslash = !area.squish_base && (folder.path_length == 0 || area.path[folder.path_length - 1] != '\\');
    return folder;
}

// The record's strings: the tag as the title, the tag, and the path.
std::size_t strings_length(const NewFolder& folder)
{
    return 2 * folder.tag_length + folder.path_length + (folder.add_backslash ? 1 : 0);
}

void write_or_die(Stream& out, const void* data, std::size_t size, std::int32_t check)
{
    if (stream_write(out, data, size) < size) fatal("zunak", check, "Can't write to temporary file");
}

FolderHeader write_folder(Stream& out, const AreaDefinition& area, const NewFolder& folder)
{
    const AreaDefaults& defaults = area_defaults[area.type];
    FolderHeader header;
    auto tag_length = static_cast<std::uint16_t>(folder.tag_length);
    header.record_length = static_cast<std::uint16_t>(folder_header_size + strings_length(folder));
    header.folder_flags = static_cast<std::uint16_t>(defaults.folder_flags | (area.squish_base ? folder_squish_base : 0));
    header.title_length = tag_length;
    header.tag_length = tag_length;
    header.path_length = static_cast<std::uint16_t>(folder.path_length + (folder.add_backslash ? 1 : 0));
    header.address = area.address;
    header.attributes = defaults.attributes;

    unsigned char encoded[folder_header_size];
    encode_folder_header(header, encoded);
    write_or_die(out, encoded, folder_header_size, 734);
    write_or_die(out, area.tag, folder.tag_length, 736);
    write_or_die(out, area.tag, folder.tag_length, 738);
    write_or_die(out, area.path, folder.path_length, 740);
    if (folder.add_backslash) write_or_die(out, "\\", 1, 743);
    return header;
}

// Puts the area's path, as the path rules write it, into out; false when
// it does not fit.
bool shape_path(AreaDefinition& area, char* out, std::size_t size)
{
    std::size_t length = apply_path_rules(import_rules.paths, area.path, area.path_length, area.squish_base != 0, out, size);
    if (length == size) return false;
    area.path = out;
    area.path_length = length;
    return true;
}

// Everything after the parse, whichever file and syntax the area came from.
// Tag and path are as written until the area is added; names: the charset
// of the file it came from.
void add_folder(Stream& out, AreaDefinition& area, Charset names, const NewFolderReport& report)
{
    const std::uint32_t tag_crc = crc32_capitals_all(area.tag, area.tag_length);
    if (report.area_defined != nullptr) report.area_defined(area, tag_crc);
    if (known_check_add_crc(tag_crc)) return;
    if (area_defaults[area.type].ignore) return;
    // Where the rules change paths, the path is made whole, its ending too.
    char shaped_path[folder_strings_limit];
    const bool shaped = path_rules_change_paths(import_rules.paths);
    const bool path_fits = !shaped || shape_path(area, shaped_path, sizeof shaped_path);
    NewFolder folder = shaped ? NewFolder{area.tag_length, area.path_length, false} : measure(area);
    // The reader of the next run refuses a record whose strings do not
    // fit its 4096-byte buffer, and with it the whole list.
    if (!path_fits || strings_length(folder) >= folder_strings_limit) {
        line_error("Area tag and path too long");
        return;
    }
    if (shaped)
        upper_case(area.tag, area.tag_length);
    else
        upper_case_area(area);
    const FolderHeader header = write_folder(out, area, folder);
    report.folder_added(AddedFolder{header, area, folder.add_backslash, names});
    ++added_count;
}

void print_tag(const AddedFolder& folder)
{
    out_file_line(folder.area.tag, folder.names);
}

}  // namespace

const NewFolderReport print_added_tags = {nullptr, print_tag};

std::size_t new_folder_path(AreaDefinition& area, char* out, std::size_t size)
{
    if (path_rules_change_paths(import_rules.paths))
        return apply_path_rules(import_rules.paths, area.path, area.path_length, area.squish_base != 0, out, size);
    upper_case_area(area);
    const NewFolder folder = measure(area);
    const std::size_t length = folder.path_length + (folder.add_backslash ? 1 : 0);
    if (length >= size) return size;
    std::memcpy(out, area.path, folder.path_length);
    if (folder.add_backslash) out[folder.path_length] = '\\';
    out[length] = '\0';
    return length;
}

void add_new_folders(Stream& in, Stream& out, const char* path, const NewFolderReport& report)
{
    error_count = 0;
    added_count = 0;

    AreaDefinitions definitions(in, path);
    AreaDefinition area;
    while (definitions.next(area)) add_folder(out, area, definitions.names(), report);
}

}  // namespace zunak
