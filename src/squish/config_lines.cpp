#include "squish/config_lines.h"

#include <cerrno>
#include <cstring>


namespace zunak {

namespace {

// The path that written names, seen from the file at including_path: as it
// is when absolute, else beside that file. False when it would not fit.
bool resolve(Platform& os, char* out, const char* including_path, const char* written)
{
    if (os.is_absolute_path(written)) return join_path(out, written, std::strlen(written), "");
    return path_beside(out, including_path, written);
}

// A path too long to resolve is reported as the platform reports a name
// too long to open.
Stream* open_resolved(StreamPool& streams, bool resolved, const char* path, int& error)
{
    if (!resolved) {
        error = ENAMETOOLONG;
        return nullptr;
    }
    return streams.open(path, "rt", error);
}

}  // namespace

ConfigLines::ConfigLines(Stream& squish, const char* path, const FollowedStatements& followed, StreamPool& streams,
    Diagnostics& diagnostics)
    : followed_(followed), streams_(streams), diagnostics_(diagnostics)
{
    Level& top = levels_[0];
    top.stream = &squish;
    top.path = path;
    top.name = file_name_part(path);
    diagnostics_.at_line(top.name, 0);
    follows_any_ = followed_.include || followed_.areas_bbs;
}

bool ConfigLines::take_followed_statement(const char* keyword, LineTokens& tokens)
{
    if (keyword == nullptr) return false;
    if (followed_.include && keyword_equal(keyword, "Include")) {
        open_include(tokens);
        return true;
    }
    if (followed_.areas_bbs && keyword_equal(keyword, "AreasBBS")) {
        note_areas_bbs(tokens);
        return true;
    }
    return false;
}

void ConfigLines::open_include(LineTokens& tokens)
{
    const char* written = tokens.next();
    if (written == nullptr) {
        diagnostics_.line_error("No include file");
        return;
    }
    if (depth_ == include_depth_limit) {
        diagnostics_.line_error("Include nested too deeply");
        return;
    }
    if (included_count_ == include_file_limit) {
        diagnostics_.line_error("Too many include files");
        return;
    }
    Level& including = levels_[depth_];
    Level& included = levels_[depth_ + 1];
    int error = 0;
    bool resolved = resolve(streams_.os(), included.path_buffer, including.path, written);
    Stream* stream = open_resolved(streams_, resolved, included.path_buffer, error);
    if (stream == nullptr) {
        diagnostics_.line_error_naming_file("Can't open include file", written, streams_.os().describe_error(error));
        return;
    }
    included.stream = stream;
    included.path = included.path_buffer;
    included.name = file_name_part(included.path_buffer);
    included.line_number = 0;
    ++depth_;
    read_from(included);
    ++included_count_;
}

// Only the last AreasBBS line counts, so nothing of one is reported or
// opened before Squish.Cfg has ended.
void ConfigLines::note_areas_bbs(LineTokens& tokens)
{
    const Level& level = levels_[depth_];
    AreasBbsLine& last = last_areas_bbs_;
    last.seen = true;
    last.line_number = level.line_number;
    if (depth_ == 0) {
        last.name = level.name;
    } else {
        // The name is part of a path that fitted a path buffer.
        std::strcpy(last.name_buffer, level.name);
        last.name = last.name_buffer;
    }
    const char* written = tokens.next();
    last.has_path = written != nullptr;
    if (!last.has_path) return;
    // A token of a line fits a line buffer.
    std::strcpy(last.written, written);
    last.path_fits = resolve(streams_.os(), last.path, level.path, written);
}

bool ConfigLines::open_areas_file()
{
    const AreasBbsLine& last = last_areas_bbs_;
    if (!last.seen) return false;
    diagnostics_.at_line(last.name, last.line_number);
    if (!last.has_path) {
        diagnostics_.line_error("No areas file");
        return false;
    }
    int error = 0;
    Stream* stream = open_resolved(streams_, last.path_fits, last.path, error);
    if (stream == nullptr) {
        diagnostics_.line_error_naming_file("Can't open areas file", last.written, streams_.os().describe_error(error));
        return false;
    }
    areas_.stream = stream;
    areas_.path = last.path;
    areas_.name = file_name_part(last.path);
    areas_.line_number = 0;
    reading_areas_ = true;
    read_from(areas_);
    return true;
}

void ConfigLines::end_file()
{
    Level& level = current();
    if (level.stream->error) diagnostics_.fatal(750, "Squish config file corrupt");
    if (!reading_areas_ && depth_ > 0) {
        close_or_stop(*level.stream, diagnostics_, level.path);
        --depth_;
        read_from(levels_[depth_]);
        return;
    }
    if (reading_areas_)
        close_or_stop(*level.stream, diagnostics_, level.path);
    else if (open_areas_file())  // the caller closes Squish.Cfg
        return;
    finished_ = true;
    // Squish.Cfg's name lives as long as the run; an included file's does not.
    diagnostics_.rename_source(levels_[0].name);
}

}  // namespace zunak
