/*
 * Follows the files that Include and AreasBBS lines name, while the inline next() hands out the
 * lines. An Include fills the next entry of levels_ and makes it current; end_file goes back to
 * the including file. An AreasBBS line is only remembered, and its file is opened when the
 * outermost file ends. Both kinds pass the same steps: resolve, the folder list check,
 * open_resolved and the UTF-16 check, and only then does the reading move. A refused file
 * therefore leaves the current one in place.
 */
#include "sources/squish/config_lines.h"

#include <cerrno>
#include <cstring>

#include "sources/squish/any_case_path.h"
#include "text/configured_path.h"
#include "io/file_text.h"
#include "text/byte_order_mark.h"

namespace zunak {

// The maps say where the editor sees the paths; the system zunak runs on
// may see the files where Squish.Cfg says (the tosser's own system, or a
// share mounted at the same place), and there a file is read as written.
bool ConfigLines::resolve(char* out, const char* including_path, const char* written, Charset charset,
    std::size_t& looked_from)
{
    FileNames& os = os_;
    char mapped[path_buffer_size];
    if (paths_.map_count > 0) {
        // A hit here ends the search before any map is applied. The lookup in another letter case
        // comes later, in open_resolved, and sees only the path left in out, so after a miss it
        // works on the mapped path.
        if (configured_path(os, including_path, written, charset, out, path_buffer_size, looked_from) && os.exists(out).value)
            return true;
        // A result as large as the buffer counts as a mapped path that did not fit.
        if (map_path(paths_, written, std::strlen(written), mapped, sizeof mapped) == sizeof mapped) return false;
        written = mapped;
    }
    return configured_path(os, including_path, written, charset, out, path_buffer_size, looked_from);
}

Stream* ConfigLines::open_resolved(bool resolved, const char* path, std::size_t looked_from, char* found,
    const char*& opened, const char*& reason)
{
    FileNames& os = os_;
    // When resolved is false nothing below changes this value, so it becomes the reason given.
    int error = ENAMETOOLONG;
    opened = path;
    Stream* stream = resolved ? streams_.open(path, StreamMode::read_text, error) : nullptr;
    // Only a missing name or folder leads to the lookup. After another error, such as EACCES, that
    // error is reported and no other name is tried.
    if (stream == nullptr && resolved && (error == ENOENT || error == ENOTDIR) && os.names_case_sensitive()) {
        switch (find_in_any_case(os, path, looked_from, found, error)) {
        case AnyCaseFound::one:
            opened = found;
            stream = streams_.open(found, StreamMode::read_text, error);
            break;
        case AnyCaseFound::several:
            // Returns at once, as the error text set further down would replace this reason.
            reason = "more than one file matches in another letter case";
            return nullptr;
        case AnyCaseFound::none:
            break;
        }
    }
    if (stream == nullptr) reason = diagnostics_.error_text(error);
    if (stream != nullptr && regular_files_only_) stop_unless_regular_file(os, opened, diagnostics_);
    return stream;
}

const char* ConfigLines::shown_name(char* out, const char* including_name, const char* written, Charset charset)
{
    FileNames& os = os_;
    char text[path_buffer_size];
    // One byte is held back for the terminator, so the copy of length + 1 bytes below fits out.
    const std::size_t length = text_from_file(os, written, std::strlen(written), charset, text, sizeof text - 1).value;
    text[length] = '\0';
    if (!os.is_absolute_path(text) && path_beside(out, including_name, text)) return out;
    std::memcpy(out, text, length + 1);
    return out;
}

bool ConfigLines::is_list_file(const char* path)
{
    // Unused entries may be null. The names are compared first, so the file system is asked only
    // when they differ.
    for (const char* name : followed_.not_to_read)
        if (name != nullptr && (keyword_equal(path, name) || os_.same_entry(path, name).value)) return true;
    return false;
}

// After true the stream is closed and must not be used again; after false it stays open for the
// caller.
bool ConfigLines::is_utf16_text(Stream& stream, const char* path)
{
    if (take_text_mark(stream) != TextMark::utf16) return false;
    close_or_stop(stream, diagnostics_, path);
    return true;
}

// followed, the path maps and the path string are kept by reference or pointer, so they must
// outlive this object.
ConfigLines::ConfigLines(Stream& squish, const char* path, const FollowedStatements& followed,
    const ImportRules& rules, StreamPool& streams, FileNames& names, Diagnostics& diagnostics)
    : followed_(followed),
      paths_(rules.paths),
      names_(rules.names),
      streams_(streams),
      os_(names),
      diagnostics_(diagnostics)
{
    Level& top = levels_[0];
    top.stream = &squish;
    top.path = path;
    top.name = file_name_part(path);
    diagnostics_.at_line(top.name, 0);
    follows_any_ = followed_.include || followed_.areas_bbs;
}

// True also for a statement that was refused with a message, so next() never hands it on to the
// area parser.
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
    // levels_ has 17 entries, 0 to 16, so at depth 16 there is no entry left for depth_ + 1.
    if (depth_ == include_depth_limit) {
        diagnostics_.line_error("Include nested too deeply");
        return;
    }
    // The count is not lowered when a file ends, so it bounds the whole run and not just the
    // nesting.
    if (included_count_ == include_file_limit) {
        diagnostics_.line_error("Too many include files");
        return;
    }
    Level& including = levels_[depth_];
    Level& included = levels_[depth_ + 1];
    std::size_t looked_from = 0;
    // The path's bytes stand in the including file, so that file's charset applies, not that of
    // the file to be opened.
    const Charset written_in = names_of(*including.stream);
    bool resolved = resolve(included.path_buffer, including.path, written, written_in, looked_from);
    if (resolved && is_list_file(included.path_buffer)) {
        diagnostics_.line_error("Include file is the folder list");
        return;
    }
    const char* opened = nullptr;
    const char* reason = nullptr;
    Stream* stream = open_resolved(resolved, included.path_buffer, looked_from, included.found_buffer, opened, reason);
    if (stream == nullptr) {
        diagnostics_.line_error_naming_file("Can't open include file", written, written_in, reason);
        return;
    }
    if (is_utf16_text(*stream, opened)) {
        diagnostics_.line_error("Include file is UTF-16 text");
        return;
    }
    included.stream = stream;
    included.path = opened;
    // Names build on each other: "sub/a.inc" in Squish.Cfg, then "b.inc" in that file, shows as
    // "sub/b.inc".
    included.name = shown_name(included.name_buffer, including.name, written, written_in);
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
    // Each later line overwrites the earlier one, even when it has no path: has_path then turns
    // false and the earlier file is not read.
    last.seen = true;
    last.line_number = level.line_number;
    // An included file's name may lie in its level's buffer, which the next Include at that depth
    // overwrites, hence the copy.
    if (depth_ == 0) {
        last.name = level.name;
    } else {
        // Names in messages fit a path buffer.
        std::strcpy(last.name_buffer, level.name);
        last.name = last.name_buffer;
    }
    const char* written = tokens.next();
    last.has_path = written != nullptr;
    if (!last.has_path) return;
    // A token of a line fits a line buffer.
    std::strcpy(last.written, written);
    last.written_in = names_of(*level.stream);
    // Resolved now, while the path of the file with the line is still at hand. A failure is kept
    // in path_fits and reported by open_areas_file.
    last.path_fits = resolve(last.path, level.path, written, last.written_in, last.looked_from);
}

bool ConfigLines::open_areas_file()
{
    const AreasBbsLine& last = last_areas_bbs_;
    if (!last.seen) return false;
    // Reading has moved past the AreasBBS line by now, so the messages are pointed back at it.
    diagnostics_.at_line(last.name, last.line_number);
    if (!last.has_path) {
        diagnostics_.line_error("No areas file");
        return false;
    }
    if (last.path_fits && is_list_file(last.path)) {
        diagnostics_.line_error("Areas file is the folder list");
        return false;
    }
    const char* opened = nullptr;
    const char* reason = nullptr;
    Stream* stream = open_resolved(last.path_fits, last.path, last.looked_from, areas_.found_buffer, opened, reason);
    if (stream == nullptr) {
        diagnostics_.line_error_naming_file("Can't open areas file", last.written, last.written_in, reason);
        return false;
    }
    if (is_utf16_text(*stream, opened)) {
        diagnostics_.line_error("Areas file is UTF-16 text");
        return false;
    }
    areas_.stream = stream;
    areas_.path = opened;
    areas_.name = shown_name(areas_.name_buffer, last.name, last.written, last.written_in);
    areas_.line_number = 0;
    // From here next() splits lines by the AREAS.BBS rules and follows no statements, so this file
    // cannot include others.
    reading_areas_ = true;
    read_from(areas_);
    return true;
}

void ConfigLines::end_file()
{
    Level& level = current();
    // Tested first, as a read error also ends the lines and would otherwise pass for a normal end.
    if (level.stream->failed()) diagnostics_.fatal(750, "Squish config file corrupt");
    if (!reading_areas_ && depth_ > 0) {
        close_or_stop(*level.stream, diagnostics_, level.path);
        --depth_;
        read_from(levels_[depth_]);
        return;
    }
    // Comes here at the end of AREAS.BBS or of Squish.Cfg itself. When open_areas_file succeeds,
    // finished_ stays false and next() goes on with the new file.
    if (reading_areas_)
        close_or_stop(*level.stream, diagnostics_, level.path);
    else if (open_areas_file())  // the caller closes Squish.Cfg
        return;
    finished_ = true;
    // Squish.Cfg's name lives as long as the run; an included file's does not.
    diagnostics_.rename_source(levels_[0].name);
}

}  // namespace zunak
