// Squish.Cfg read again, with the files it names, after a pass has read and
// reported it once: its line messages are neither shown nor counted again.
#pragma once

#include <cstdint>
#include <optional>

#include "diag/diagnostics.h"
#include "io/stream.h"
#include "settings/settings.h"
#include "sources/squish/area_definitions.h"
#include "sources/squish/config_lines.h"

namespace zunak {

// What a reading of Squish.Cfg works with.
struct SquishReading {
    const char* path;  // Squish.Cfg
    Settings& settings;
    StreamPool& streams;
    Diagnostics& diagnostics;
};

// Opens Squish.Cfg at path for a pass that reads it again.
Stream& reopen_squish(const SquishReading& reading);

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
    Stream* squish_ = nullptr;
    std::optional<AreaDefinitions> definitions_;
    std::int32_t at_ = 0;
};

// Calls each_line(line, names) for every line of Squish.Cfg and the files
// it includes that ConfigLines hands on (a followed statement is not one),
// in order, muted, with the charset of the line's file; then closes
// Squish.Cfg.
template <typename EachLine>
void for_each_squish_line(const SquishReading& reading, EachLine each_line)
{
    Stream& squish = reopen_squish(reading);
    reading.diagnostics.mute_line_errors(true);
    {
        ConfigLines lines(squish, reading.path, reading.settings.followed, reading.settings.import_rules,
            reading.streams, reading.diagnostics);
        char line[line_buffer_size];
        ConfigLine read;
        while (lines.next(line, read)) each_line(read, lines.names());
    }
    reading.diagnostics.mute_line_errors(false);
    close_or_stop(squish, reading.diagnostics, reading.path);
}

}  // namespace zunak
