#include "squish/new_folders.h"

#include "folders/crc32.h"
#include "folders/new_folder.h"
#include "squish/area_line.h"
#include "squish/areas_bbs.h"
#include "squish/config_lines.h"

namespace zunak {

namespace {

// Everything after the parse, whichever file and syntax the area came from.
// Tag and path are as written until the area is added: telling a known area
// needs only the CRC of the tag's capitals.
void add_folder(Stream& out, AreaDefinition& area, const NewFolderPass& pass)
{
    if (pass.known.check_add(crc32_capitals_all(area.tag, area.tag_length), pass.diagnostics)) return;
    const AreaDefaults& defaults = pass.settings.defaults[area.type];
    if (defaults.ignore) return;
    if (!write_new_folder(out, area, defaults, pass.settings.import_rules.paths, pass.diagnostics)) return;
    pass.console.out_line(area.tag);
    pass.diagnostics.count_added();
}

}  // namespace

void add_new_folders(Stream& in, Stream& out, const char* path, NewFolderPass pass)
{
    ConfigLines lines(in, path, pass.settings.followed, pass.settings.import_rules.paths, pass.streams, pass.diagnostics);
    char line[line_buffer_size];
    ConfigLine read;
    AreasBbsFile areas_file;
    AreaDefinition area;
    while (lines.next(line, read)) {
        int defined = read.syntax == LineSyntax::areas_bbs
            ? read_areas_bbs_line(read.keyword, read.origin_mark, read.tokens, areas_file, pass.settings,
                pass.diagnostics, area)
            : read_area_line(read.keyword, read.tokens, pass.settings, pass.diagnostics, area);
        if (defined) add_folder(out, area, pass);
    }
}

}  // namespace zunak
