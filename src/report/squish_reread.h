// Squish.Cfg read again, with the files it names, after a pass has read and
// reported it once: its line messages are neither shown nor counted again.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/stream.h"
#include "squish/area_definitions.h"
#include "squish/config_lines.h"

namespace zunak {

// The accepted area lines by their ordinal, counted from 1 as a pass meets
// them. Going back reads the files to their end and starts them again.
class AreaLineCursor {
public:
    AreaLineCursor() = default;
    AreaLineCursor(const AreaLineCursor&) = delete;
    AreaLineCursor& operator=(const AreaLineCursor&) = delete;

    // Reads Squish.Cfg at squish_path from here on.
    void start(const char* squish_path) { path_ = squish_path; }

    // The area line of that ordinal into area, good until the next call;
    // false when there are fewer.
    bool seek(std::int32_t ordinal, AreaDefinition& area);
    // Reads what is left and closes every file.
    void finish();

private:
    const char* path_ = nullptr;
    Stream* squish_ = nullptr;
    std::optional<AreaDefinitions> definitions_;
    std::int32_t at_ = 0;
};

// Opens Squish.Cfg at path for a pass that reads it again.
Stream& reopen_squish(const char* path);

// Calls each_line for every line of Squish.Cfg and the files it includes
// that ConfigLines hands on (a followed statement is not one), in order,
// muted; then closes Squish.Cfg.
void for_each_squish_line(const char* path, void (*each_line)(const ConfigLine& line));

}  // namespace zunak
