#include "squish/new_folders.h"

#include "diag/console.h"
#include "diag/diagnostics.h"
#include "folders/folder_header.h"
#include "folders/known_areas.h"
#include "settings/area_defaults.h"
#include "settings/import_rules.h"
#include "squish/area_line.h"
#include "squish/areas_bbs.h"
#include "squish/config_lines.h"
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

void write_folder(Stream& out, const AreaDefinition& area, const NewFolder& folder)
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
void add_folder(Stream& out, AreaDefinition& area, Charset names_charset)
{
    if (known_check_add_crc(crc32_capitals_all(area.tag, area.tag_length))) return;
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
    write_folder(out, area, folder);
    out_file_line(area.tag, names_charset);
    ++added_count;
}

}  // namespace

void add_new_folders(Stream& in, Stream& out, const char* path)
{
    error_count = 0;
    added_count = 0;

    ConfigLines lines(in, path);
    char line[config_line_buffer_size] = {};
    ConfigLine read;
    AreasBbsFile areas_file;
    AreaDefinition area;
    while (lines.next(line, read)) {
        int defined = read.syntax == LineSyntax::areas_bbs ? read_areas_bbs_words(read.keyword, read.origin_mark, areas_file, area)
                                                            : read_area_words(read.keyword, area);
        if (defined) add_folder(out, area, read.names);
    }
}

}  // namespace zunak
