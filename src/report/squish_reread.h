// Squish.Cfg read again, with the files it names, after a pass has read and
// reported it once: its line messages are neither shown nor counted again.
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

// The accepted area lines by their ordinal, counted from 1 as a pass meets
// them. Going back reads the files to their end and starts them again.
class AreaLineCursor {
public:
    explicit AreaLineCursor(const SquishReading& reading) : reading_(reading) {}
    AreaLineCursor(const AreaLineCursor&) = delete;
    AreaLineCursor& operator=(const AreaLineCursor&) = delete;

    // The area line of that ordinal into area, good until the next call;
    // false when there are fewer.
    bool seek(std::int32_t ordinal, AreaDefinition& area);
    // Reads what is left and closes every file.
    void finish();

private:
    const SquishReading& reading_;
    std::optional<SquishAreas> areas_;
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
