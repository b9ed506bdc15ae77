#include "sources/squish/new_folders.h"

#include "folders/crc32.h"
#include "folders/new_folder.h"
#include "sources/squish/area_definitions.h"

namespace zunak {

namespace {

// The run's own telling: the tag of each added folder on standard output.
struct PrintTags {
    Console& console;

    void line_read(const ConfigLine&, const ConfigLines&) {}
    void area_defined(const AreaDefinition&, std::uint32_t) {}
    void folder_added(const AreaDefinition& area, const WrittenFolder&, const ConfigLines& lines)
    {
        console.out_file_line(area.tag, area.tag_length, lines.names());
    }
};

// A report's telling.
struct TellReport {
    NewFolderReport& report;

    void line_read(const ConfigLine& line, const ConfigLines&) { report.line_read(line); }
    void area_defined(const AreaDefinition& area, std::uint32_t tag_crc) { report.area_defined(area, tag_crc); }
    void folder_added(const AreaDefinition& area, const WrittenFolder& written, const ConfigLines& lines)
    {
        report.folder_added(AddedFolder{written.header, area, written.ends_in_backslash, lines.names()});
    }
};

// Everything after the parse, whichever file and syntax the area came from.
// Tag and path are as written until the area is added: telling a known area
// needs only the CRC of the tag's capitals.
template <typename Tell>
void add_folder(Stream& out, AreaDefinition& area, const ConfigLines& lines, const NewFolderPass& pass,
    Tell& tell, WrittenFolder& written)
{
    const std::uint32_t tag_crc = crc32_capitals_all(area.tag, area.tag_length);
    tell.area_defined(area, tag_crc);
    if (pass.known.check_add(tag_crc, pass.diagnostics)) return;
    const AreaDefaults& defaults = pass.settings.defaults[area.type];
    if (defaults.ignore) return;
    if (!write_new_folder(out, area, defaults, pass.settings.import_rules.paths, pass.diagnostics, written)) return;
    tell.folder_added(area, written, lines);
    pass.diagnostics.count_added();
}

// The lines and the area in locals of the pass, not in a reader object of
// its own (sources/squish/area_definitions.h): kept so, the run's pass holds them in
// registers, some 50 instructions an area fewer (callgrind, both workloads).
template <typename Tell>
void take_pass(Stream& in, Stream& out, const char* path, const NewFolderPass& pass, Tell tell)
{
    ConfigLines lines(in, path, pass.settings.followed, pass.settings.import_rules, pass.streams, pass.diagnostics);
    char line[line_buffer_size];
    ConfigLine read;
    AreasBbsFile areas_file;
    AreaDefinition area;
    WrittenFolder written;
    while (lines.next(line, read)) {
        tell.line_read(read, lines);
        if (read_area_definition(read, areas_file, pass.settings, pass.diagnostics, area))
            add_folder(out, area, lines, pass, tell, written);
    }
}

}  // namespace

// Flattened: its parts are called from the reports too, and without it
// they stay out of line here, which cost every area some 60 instructions.
[[gnu::flatten]] void add_new_folders(Stream& in, Stream& out, const char* path, NewFolderPass pass)
{
    take_pass(in, out, path, pass, PrintTags{pass.console});
}

// Out of line, so that the run that prints keeps its pass folded into it.
[[gnu::noinline]] void add_new_folders(Stream& in, Stream& out, const char* path, NewFolderPass pass,
    NewFolderReport& report)
{
    take_pass(in, out, path, pass, TellReport{report});
}

}  // namespace zunak
