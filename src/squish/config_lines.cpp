#include "squish/config_lines.h"

#include <cerrno>
#include <cstring>

#include "diag/diagnostics.h"
#include "settings/followed_statements.h"
#include "settings/import_rules.h"
#include "squish/any_case_path.h"
#include "text/byte_order_mark.h"
#include "text/path_rules.h"

namespace zunak {

namespace {

// The path that written (bytes in charset) names, seen from the file at
// including_path, after the path maps: as it is when absolute, else beside
// that file. False when it would not fit. looked_from: where the part
// written begins, as only it is looked up in another letter case.
bool resolve(char* out, const char* including_path, const char* written, Charset charset, std::size_t& looked_from)
{
    char mapped[path_buffer_size];
    if (import_rules.paths.map_count > 0) {
        if (map_path(import_rules.paths, written, std::strlen(written), mapped, sizeof mapped) == sizeof mapped)
            return false;
        written = mapped;
    }
    return platform().configured_path(including_path, written, charset, out, path_buffer_size, looked_from);
}

// Opens a file that a line names: path, or where no file has that name on
// a system with case-sensitive names, the one whose name differs from it
// in letter case only (its path into found). opened: the path opened. A
// path too long to resolve is reported as the platform reports a name too
// long to open. Null, with the reason, when there is none.
Stream* open_resolved(bool resolved, const char* path, std::size_t looked_from, char* found, const char*& opened,
    const char*& reason)
{
    int error = ENAMETOOLONG;
    opened = path;
    Stream* stream = resolved ? stream_open(path, "rt", error) : nullptr;
    if (stream == nullptr && resolved && (error == ENOENT || error == ENOTDIR) && platform().names_case_sensitive()) {
        switch (find_in_any_case(platform(), path, looked_from, found, error)) {
        case AnyCaseFound::one:
            opened = found;
            stream = stream_open(found, "rt", error);
            break;
        case AnyCaseFound::several:
            reason = "more than one file matches in another letter case";
            return nullptr;
        case AnyCaseFound::none:
            break;
        }
    }
    if (stream == nullptr) reason = platform().describe_error(error);
    return stream;
}

// A file that a line names and that is UTF-16 text is closed unread.
bool is_utf16_text(Stream& stream, const char* path)
{
    if (take_text_mark(stream) != TextMark::utf16) return false;
    close_or_die(stream, path);
    return true;
}

}  // namespace

ConfigLines::ConfigLines(Stream& squish, const char* path)
{
    Level& top = levels_[0];
    top.stream = &squish;
    top.path = path;
    top.name = file_name_part(path);
    source_name = top.name;
    line_number = 0;
    follows_any_ = followed.include || followed.areas_bbs;
}

bool ConfigLines::take_followed_statement(const char* keyword)
{
    if (keyword == nullptr) return false;
    if (followed.include && keyword_equal(keyword, "Include")) {
        open_include();
        return true;
    }
    if (followed.areas_bbs && keyword_equal(keyword, "AreasBBS")) {
        note_areas_bbs();
        return true;
    }
    return false;
}

void ConfigLines::open_include()
{
    const char* written = next_token(nullptr);
    if (written == nullptr) {
        line_error("No include file");
        return;
    }
    if (depth_ == include_depth_limit) {
        line_error("Include nested too deeply");
        return;
    }
    if (included_count_ == include_file_limit) {
        line_error("Too many include files");
        return;
    }
    Level& including = levels_[depth_];
    Level& included = levels_[depth_ + 1];
    std::size_t looked_from = 0;
    const Charset written_in = names_of(*including.stream);
    bool resolved = resolve(included.path_buffer, including.path, written, written_in, looked_from);
    const char* opened = nullptr;
    const char* reason = nullptr;
    Stream* stream = open_resolved(resolved, included.path_buffer, looked_from, included.found_buffer, opened, reason);
    if (stream == nullptr) {
        line_error_naming_file("Can't open include file", written, written_in, reason);
        return;
    }
    if (is_utf16_text(*stream, opened)) {
        line_error("Include file is UTF-16 text");
        return;
    }
    included.stream = stream;
    included.path = opened;
    included.name = file_name_part(included.path_buffer);
    included.line_number = 0;
    ++depth_;
    read_from(included);
    ++included_count_;
}

// Only the last AreasBBS line counts, so nothing of one is reported or
// opened before Squish.Cfg has ended.
void ConfigLines::note_areas_bbs()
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
    const char* written = next_token(nullptr);
    last.has_path = written != nullptr;
    if (!last.has_path) return;
    // A token of a line fits a line buffer.
    std::strcpy(last.written, written);
    last.written_in = names_of(*level.stream);
    last.path_fits = resolve(last.path, level.path, written, last.written_in, last.looked_from);
}

bool ConfigLines::open_areas_file()
{
    const AreasBbsLine& last = last_areas_bbs_;
    if (!last.seen) return false;
    source_name = last.name;
    line_number = last.line_number;
    if (!last.has_path) {
        line_error("No areas file");
        return false;
    }
    const char* opened = nullptr;
    const char* reason = nullptr;
    Stream* stream = open_resolved(last.path_fits, last.path, last.looked_from, areas_.found_buffer, opened, reason);
    if (stream == nullptr) {
        line_error_naming_file("Can't open areas file", last.written, last.written_in, reason);
        return false;
    }
    if (is_utf16_text(*stream, opened)) {
        line_error("Areas file is UTF-16 text");
        return false;
    }
    areas_.stream = stream;
    areas_.path = opened;
    areas_.name = file_name_part(last.path);
    areas_.line_number = 0;
    reading_areas_ = true;
    read_from(areas_);
    return true;
}

void ConfigLines::end_file()
{
    Level& level = current();
    if (level.stream->error) fatal("zunak", 750, "Squish config file corrupt");
    if (!reading_areas_ && depth_ > 0) {
        close_or_die(*level.stream, level.path);
        --depth_;
        read_from(levels_[depth_]);
        return;
    }
    if (reading_areas_)
        close_or_die(*level.stream, level.path);
    else if (open_areas_file())  // the caller closes Squish.Cfg
        return;
    finished_ = true;
    // Squish.Cfg's name lives as long as the run; an included file's does not.
    source_name = levels_[0].name;
}

}  // namespace zunak
