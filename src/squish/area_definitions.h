// The area definitions of Squish.Cfg, with the files it names, one after
// the other as a run meets them: every area line the parser accepts, in
// either syntax, areas of an ignored type included.
#pragma once

#include "platform/stream.h"
#include "squish/area_line.h"
#include "squish/areas_bbs.h"
#include "squish/config_lines.h"

namespace zunak {

class AreaDefinitions {
public:
    // As ConfigLines takes them.
    AreaDefinitions(Stream& squish, const char* path) : lines_(squish, path) {}

    // The next accepted area line into area, with tag and path as written
    // (read_area_words); false when every file has ended. Refused lines are
    // reported on the way.
    bool next(AreaDefinition& area)
    {
        while (lines_.next(line_, read_)) {
            int defined = read_.syntax == LineSyntax::areas_bbs
                ? read_areas_bbs_words(read_.keyword, read_.origin_mark, areas_file_, area)
                : read_area_words(read_.keyword, area);
            if (defined) return true;
        }
        return false;
    }

    // How the bytes of the last area's file name files and show as text.
    Charset names() const { return read_.names; }

private:
    ConfigLines lines_;
    char line_[config_line_buffer_size] = {};
    ConfigLine read_;
    AreasBbsFile areas_file_;
};

}  // namespace zunak
