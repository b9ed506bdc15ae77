// The areas of Squish.Cfg, with the files it names, one after the other as
// a run meets them: every area line the parser accepts, in either syntax,
// areas of an ignored type included.
#pragma once

#include "areas/area_source.h"
#include "diag/diagnostics.h"
#include "io/stream.h"
#include "settings/settings.h"
#include "sources/source_files.h"
#include "sources/squish/area_line.h"
#include "sources/squish/areas_bbs.h"
#include "sources/squish/flag_rule.h"
#include "sources/squish/squish_lines.h"
#include "sources/squish/unfollowed_lines.h"

namespace zunak {

class SquishAreas final : public AreaSource {
public:
    // Opens Squish.Cfg at path as SquishLines does; the first Address line
    // may set the settings' primary address.
    SquishAreas(const char* path, Settings& settings, StreamPool& streams, const SourceFiles& files,
        Diagnostics& diagnostics)
        : lines_(path, settings, streams, files.names, diagnostics), settings_(settings), diagnostics_(diagnostics)
    {
    }

    // The next accepted area line into area, with tag and path as written,
    // in the line buffer of this reader.
    bool next(AreaDefinition& area) override
    {
        while (lines_.next(read_)) {
            if (unfollowed_ != nullptr) unfollowed_->look_at(read_, lines_.file_name(), lines_.line_number());
            if (read_definition(area)) {
                area.source = lines_.file_name();
                area.line = lines_.line_number();
                area.names = lines_.names();
                return true;
            }
        }
        return false;
    }

    bool flag_after_other_words() override
    {
        return read_.syntax == LineSyntax::squish_cfg && !settings_.import_rules.flags_anywhere
            && zunak::flag_after_other_words(read_.tokens);
    }

    // The files Squish.Cfg names must be regular files (ConfigLines).
    void require_regular_files() { lines_.require_regular_files(); }

    // Has every line handed on looked at by unfollowed too, for a report
    // of the statements passed over.
    void watch_lines(UnfollowedLines& unfollowed) { unfollowed_ = &unfollowed; }

    // Closes Squish.Cfg, once the source has ended.
    void close() { lines_.close(); }

private:
    // The area that the line defines, parsed in its syntax; false for a
    // line that defines none, reported where it is faulty.
    bool read_definition(AreaDefinition& area)
    {
        return read_.syntax == LineSyntax::areas_bbs
            ? read_areas_bbs_line(read_.keyword, read_.origin_mark, read_.tokens, areas_file_, settings_,
                  diagnostics_, area)
            : read_area_line(read_.keyword, read_.tokens, settings_, diagnostics_, area);
    }

    SquishLines lines_;
    Settings& settings_;
    Diagnostics& diagnostics_;
    ConfigLine read_;
    AreasBbsFile areas_file_;
    UnfollowedLines* unfollowed_ = nullptr;
};

}  // namespace zunak
