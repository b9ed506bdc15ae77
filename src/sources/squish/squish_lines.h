// Squish.Cfg opened for one reading from its start to its end: the one
// place that opens it, passes over its byte-order mark and closes it, and
// hands out its lines (with those of the files it names) as ConfigLines
// does.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"
#include "io/stream.h"
#include "platform/file_names.h"
#include "settings/settings.h"
#include "sources/squish/config_lines.h"

namespace zunak {

class SquishLines {
public:
    // Opens Squish.Cfg at path, or stops the run; a UTF-8 mark is passed
    // over, UTF-16 text stops the run (check 271). Its lines are read as
    // the settings' statements and rules say.
    SquishLines(const char* path, const Settings& settings, StreamPool& streams, FileNames& names,
        Diagnostics& diagnostics);
    SquishLines(const SquishLines&) = delete;
    SquishLines& operator=(const SquishLines&) = delete;

    // The next line into out, its words in this reader's line buffer;
    // false when every file has ended.
    bool next(ConfigLine& out) { return lines_.next(line_, out); }

    // Of the last line: its file's name as messages show it, its number,
    // and the charset of its file's names.
    const char* file_name() const { return lines_.file_name(); }
    std::int32_t line_number() const { return lines_.line_number(); }
    Charset names() const { return lines_.names(); }

    // The files it names must be regular files (ConfigLines).
    void require_regular_files() { lines_.require_regular_files(); }

    // Closes Squish.Cfg, once every line has been read; a failed close
    // stops the run.
    void close();

private:
    const char* path_;
    Stream& file_;
    Diagnostics& diagnostics_;
    ConfigLines lines_;
    char line_[line_buffer_size];
};

}  // namespace zunak
