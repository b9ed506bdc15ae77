// An area file read again, with the files it names, after a pass has read
// and reported it once: its line messages are neither shown nor counted again.
#pragma once

#include <cstdint>
#include <optional>

#include "diag/diagnostics.h"
#include "io/stream.h"
#include "settings/settings.h"
#include "sources/squish/squish_areas.h"
#include "sources/squish/squish_lines.h"

namespace zunak {

// What a reading of Squish.Cfg works with.
struct SquishReading {
    const char* path;  // Squish.Cfg
    Settings& settings;
    StreamPool& streams;
    Diagnostics& diagnostics;
};

// The accepted area lines of an area file read by Source (SquishAreas or
// FidoconfigAreas) by their ordinal, counted from 1 as a pass meets them.
// Going back reads the files to their end and starts them again.
template <typename Source>
class AreaLineCursor {
public:
    explicit AreaLineCursor(const SquishReading& reading) : reading_(reading) {}
    AreaLineCursor(const AreaLineCursor&) = delete;
    AreaLineCursor& operator=(const AreaLineCursor&) = delete;

    // The area line of that ordinal into area, good until the next call;
    // false when there are fewer.
    bool seek(std::int32_t ordinal, AreaDefinition& area)
    {
        if (areas_ && ordinal <= at_) finish();
        if (!areas_) {
            areas_.emplace(reading_.path, reading_.settings, reading_.streams, reading_.diagnostics);
            at_ = 0;
        }
        reading_.diagnostics.mute_line_errors(true);
        bool found = false;
        while (at_ < ordinal && (found = areas_->next(area))) ++at_;
        reading_.diagnostics.mute_line_errors(false);
        return found && at_ == ordinal;
    }

    // Reads what is left and closes every file.
    void finish()
    {
        if (!areas_) return;
        reading_.diagnostics.mute_line_errors(true);
        AreaDefinition rest;
        while (areas_->next(rest)) {
        }
        reading_.diagnostics.mute_line_errors(false);
        areas_->close();
        areas_.reset();
    }

private:
    const SquishReading& reading_;
    std::optional<Source> areas_;
    std::int32_t at_ = 0;
};

// Calls each_line(line, names) for every line of Squish.Cfg and the files
// it includes that ConfigLines hands on (a followed statement is not one),
// in order, muted, with the charset of the line's file; then closes
// Squish.Cfg.
template <typename EachLine>
void for_each_squish_line(const SquishReading& reading, EachLine each_line)
{
    SquishLines lines(reading.path, reading.settings, reading.streams, reading.diagnostics);
    reading.diagnostics.mute_line_errors(true);
    ConfigLine read;
    while (lines.next(read)) each_line(read, lines.names());
    reading.diagnostics.mute_line_errors(false);
    lines.close();
}

}  // namespace zunak
