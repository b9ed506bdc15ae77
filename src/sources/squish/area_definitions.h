// The area definitions of Squish.Cfg, with the files it names, one after
// the other as a run meets them: every area line the parser accepts, in
// either syntax, areas of an ignored type included.
#pragma once

#include "diag/diagnostics.h"
#include "io/stream.h"
#include "settings/settings.h"
#include "sources/squish/area_line.h"
#include "sources/squish/areas_bbs.h"
#include "sources/squish/config_lines.h"

namespace zunak {

// The area that a line handed on by ConfigLines defines, parsed in its
// syntax into area with tag and path as written; 0 for a line that defines
// none, reported where it is faulty.
inline int read_area_definition(ConfigLine& read, AreasBbsFile& areas_file, Settings& settings,
    Diagnostics& diagnostics, AreaDefinition& area)
{
    return read.syntax == LineSyntax::areas_bbs
        ? read_areas_bbs_line(read.keyword, read.origin_mark, read.tokens, areas_file, settings, diagnostics, area)
        : read_area_line(read.keyword, read.tokens, settings, diagnostics, area);
}

// The same lines as a reader that a report can keep and take areas from
// one at a time.
class AreaDefinitions {
public:
    // As ConfigLines takes them, with the settings' statements and rules;
    // the first Address line may set the settings' primary address.
    AreaDefinitions(Stream& squish, const char* path, Settings& settings, StreamPool& streams,
        Diagnostics& diagnostics)
        : lines_(squish, path, settings.followed, settings.import_rules, streams, diagnostics),
          settings_(settings),
          diagnostics_(diagnostics)
    {
    }
    AreaDefinitions(const AreaDefinitions&) = delete;
    AreaDefinitions& operator=(const AreaDefinitions&) = delete;

    // The next accepted area line into area, with tag and path as written,
    // in the line buffer of this reader; false when every file has ended.
    // Refused lines are reported on the way.
    bool next(AreaDefinition& area)
    {
        while (lines_.next(line_, read_))
            if (read_area_definition(read_, areas_file_, settings_, diagnostics_, area)) return true;
        return false;
    }

private:
    ConfigLines lines_;
    Settings& settings_;
    Diagnostics& diagnostics_;
    char line_[line_buffer_size];
    ConfigLine read_;
    AreasBbsFile areas_file_;
};

}  // namespace zunak
