#include "pass/new_folders.h"

#include "folders/crc32.h"
#include "folders/new_folder.h"
#include "text/path_rules.h"

namespace zunak {

namespace {

// The run's own telling: the tag of each added folder on standard output.
struct PrintTags {
    Console& console;

    void area_read(AreaSource&, const AreaDefinition&) {}
    void area_defined(const AreaDefinition&, std::uint32_t) {}
    void folder_added(const AreaDefinition& area, const WrittenFolder&)
    {
        console.out_file_line(area.tag, area.tag_length, area.names);
    }
};

// A report's telling, with the hints that an area it was handed gives;
// they are looked for here only, so a run pays nothing.
struct TellReport {
    NewFolderReport& report;
    const ImportRules& rules;

    void area_read(AreaSource& areas, const AreaDefinition& area)
    {
        if (dos_style_takes_unix_path(rules.paths, area.path, area.path_length))
            report.hint_found(SetupHint::unix_paths);
        if (areas.flag_after_other_words()) report.hint_found(SetupHint::flags_anywhere);
    }

    void area_defined(const AreaDefinition& area, std::uint32_t tag_crc) { report.area_defined(area, tag_crc); }
    void folder_added(const AreaDefinition& area, const WrittenFolder& written)
    {
        report.folder_added(AddedFolder{written.header, area, written.ends_in_backslash});
    }
};

// Everything after the source's parse. Tag and path are as written until
// the area is added: telling a known area needs only the CRC of the tag's
// capitals.
template <typename Tell>
void add_folder(Stream& out, AreaDefinition& area, const NewFolderPass& pass, Tell& tell, WrittenFolder& written)
{
    const std::uint32_t tag_crc = crc32_capitals_all(area.tag, area.tag_length);
    tell.area_defined(area, tag_crc);
    if (pass.known.check_add(tag_crc, pass.diagnostics)) return;
    const AreaDefaults& defaults = pass.settings.defaults[area_type_index(area.type)];
    if (defaults.ignore || area.base == BaseFormat::unreadable) return;
    // Its messages name the area's own line, whatever the source read since.
    pass.diagnostics.at_line(area.source, area.line);
    if (!write_new_folder(out, area, defaults, pass.settings.import_rules.paths, pass.diagnostics, written)) return;
    tell.folder_added(area, written);
    pass.diagnostics.count_added();
}

template <typename Tell>
void take_pass(AreaSource& areas, Stream& out, const NewFolderPass& pass, Tell tell)
{
    AreaDefinition area;
    WrittenFolder written;
    while (areas.next(area)) {
        tell.area_read(areas, area);
        add_folder(out, area, pass, tell, written);
    }
}

}  // namespace

void add_new_folders(AreaSource& areas, Stream& out, NewFolderPass pass)
{
    take_pass(areas, out, pass, PrintTags{pass.console});
}

void add_new_folders(AreaSource& areas, Stream& out, NewFolderPass pass, NewFolderReport& report)
{
    take_pass(areas, out, pass, TellReport{report, pass.settings.import_rules});
}

}  // namespace zunak
