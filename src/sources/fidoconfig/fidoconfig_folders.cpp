#include "sources/fidoconfig/fidoconfig_folders.h"

#include "folders/crc32.h"
#include "folders/new_folder.h"
#include "sources/fidoconfig/fidoconfig_areas.h"

namespace zunak {

void add_fidoconfig_folders(Stream& in, Stream& out, const char* path, NewFolderPass pass,
    NewFolderReport* report)
{
    FidoconfigAreas areas(in, path, pass.settings, pass.streams, pass.diagnostics);
    FidoconfigArea read;
    WrittenFolder written;
    while (areas.next(read)) {
        // A JAM area is one the editor cannot open: it is not known, so a
        // later area of its tag may still get the folder.
        if (read.kind == AreaKind::jam) continue;
        AreaDefinition& area = read.definition;
        const std::uint32_t tag_crc = crc32_capitals_all(area.tag, area.tag_length);
        if (report != nullptr) report->area_defined(area, tag_crc);
        if (pass.known.check_add(tag_crc, pass.diagnostics) || read.kind == AreaKind::known) continue;
        const AreaDefaults& defaults = pass.settings.defaults[area.type];
        if (defaults.ignore) continue;
        if (!write_new_folder(out, area, defaults, pass.settings.import_rules.paths, pass.diagnostics, written))
            continue;
        if (report != nullptr)
            report->folder_added(AddedFolder{written.header, area, written.ends_in_backslash, areas.names()});
        else
            pass.console.out_file_line(area.tag, area.tag_length, areas.names());
        pass.diagnostics.count_added();
    }
}

}  // namespace zunak
