// Squish.Cfg as the new-folder pass reads it: its own lines, the lines of
// the files it includes in their place, and then the lines of its AREAS.BBS.
// The Include and AreasBBS statements are followed only when the settings
// say so; otherwise they are lines like any other, which the area parser
// passes over.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"
#include "io/stream.h"
#include "platform/file_names.h"
#include "settings/followed_statements.h"
#include "settings/import_rules.h"
#include "sources/regular_area_file.h"
#include "sources/squish/areas_bbs_rules.h"
#include "text/path_rules.h"
#include "text/line_reader.h"
#include "text/path_text.h"
#include "text/tokens.h"

namespace zunak {

// A file that Squish.Cfg includes is at depth 1; an Include line at this
// depth is refused.
inline constexpr int include_depth_limit = 16;
// Included files opened in one run, at most: as many as a list may hold
// areas. Only a file that includes itself (or an including file) on more
// than one line comes near it, and without a limit it would take some
// power of its lines to the 16th opens to end.
inline constexpr std::int32_t include_file_limit = 4096;

// Which syntax a line is in.
enum class LineSyntax {
    squish_cfg,  // Squish.Cfg and its included files
    areas_bbs    // the AREAS.BBS file
};

// One line handed to the pass: its first word has been split off tokens
// (null for a blank line), the rest is still to be split.
struct ConfigLine {
    char* keyword = nullptr;
    LineSyntax syntax = LineSyntax::squish_cfg;
    LineTokens tokens{nullptr};
    bool origin_mark = false;  // AREAS.BBS: the line, cut at its comment, holds a "!"
};

class ConfigLines {
public:
    // squish: Squish.Cfg, open for reading as text; path: its path as given,
    // whose folder relative paths start from and whose file-name part names
    // it in messages. The files it names are opened from streams where
    // followed says so, their paths mapped by the rules' path maps where
    // no file is found as written, and read as the rules' charset says; per-line messages go to
    // diagnostics. What stands at a path it asks names.
    ConfigLines(Stream& squish, const char* path, const FollowedStatements& followed, const ImportRules& rules,
        StreamPool& streams, FileNames& names, Diagnostics& diagnostics);
    ConfigLines(const ConfigLines&) = delete;
    ConfigLines& operator=(const ConfigLines&) = delete;

    // Takes the next line, in place or read into line (a buffer of
    // line_buffer_size bytes), and makes diagnostics name its file and line
    // number; false when every file has ended. A read error in any of them
    // stops the run (check 750). Inline, as it runs once for every line of
    // the run.
    bool next(char* line, ConfigLine& out)
    {
        while (!finished_) {
            Level& level = current();
            // Comment lines are common (often one before each area line)
            // and mean nothing in either syntax, nor as a followed
            // statement: they are passed over untaken where they can be,
            // else before their words are split.
            if (pass_line_opened_by(*level.stream, comment_mark)) {
                ++level.line_number;
                continue;
            }
            LineText taken = take_line(line, line_buffer_size, *level.stream);
            if (taken.text == nullptr) {
                end_file();
                continue;
            }
            diagnostics_.at_line(level.name, ++level.line_number);
            if (reading_areas_) out.origin_mark = cut_areas_bbs_comment(taken.text, taken.length);
            out.tokens = LineTokens(taken.text);
            if (out.tokens.peek() == comment_mark) continue;
            out.keyword = out.tokens.next();
            out.syntax = reading_areas_ ? LineSyntax::areas_bbs : LineSyntax::squish_cfg;
            if (reading_areas_ || !follows_any_ || !take_followed_statement(out.keyword, out.tokens)) return true;
        }
        return false;
    }

    // Stops the run at any file it opens that is not a regular file (a
    // pipe, a FIFO, a device), for a run that reads them all twice.
    void require_regular_files() { regular_files_only_ = true; }

    // How the bytes of the last line's file name files and show as text.
    // Asked for only where a line's words are shown or a file is named, so
    // the lines of a run pay nothing for it.
    Charset names() const { return names_of(*current_->stream); }
    // The last line's file name as its messages show it, and its number.
    const char* file_name() const { return current_->name; }
    std::int32_t line_number() const { return current_->line_number; }

private:
    // A file with a UTF-8 byte-order mark is UTF-8 whatever the settings say.
    Charset names_of(const Stream& stream) const { return stream.utf8_marked() ? Charset::utf8 : names_; }

    // One file being read, with its own line count.
    struct Level {
        Stream* stream = nullptr;
        const char* path = nullptr;
        const char* name = nullptr;
        std::int32_t line_number = 0;
        char path_buffer[path_buffer_size];  // the resolved path of a file Squish.Cfg names
        char found_buffer[path_buffer_size];  // that path in the letter case found on the disk
        char name_buffer[path_buffer_size];   // its name in messages
    };

    // The last AreasBBS line, remembered until Squish.Cfg has ended.
    struct AreasBbsLine {
        bool seen = false;
        bool has_path = false;
        bool path_fits = false;
        const char* name = nullptr;
        std::int32_t line_number = 0;
        char name_buffer[path_buffer_size];  // an included file's name outlives its level
        Charset written_in = Charset::oem;   // of the file the line is in
        char written[line_buffer_size];      // the path as written, for the message
        char path[path_buffer_size];         // the path resolved
        std::size_t looked_from = 0;         // where in it the letter case is looked up
    };

    // The file being read, kept apart from depth_ as it is asked for at
    // every line.
    Level& current() { return *current_; }
    void read_from(Level& level) { current_ = &level; }
    // Deals with a followed Include or AreasBBS line; false for any other.
    bool take_followed_statement(const char* keyword, LineTokens& tokens);
    void open_include(LineTokens& tokens);
    void note_areas_bbs(LineTokens& tokens);
    bool open_areas_file();
    // The path that written (bytes in charset) names, seen from the file at
    // including_path: as it is when absolute, else beside that file; when
    // no file is there, after the path maps. False when it would not fit. looked_from: where the
    // part written begins, as only it is looked up in another letter case.
    bool resolve(char* out, const char* including_path, const char* written, Charset charset,
        std::size_t& looked_from);
    // Opens a file that a line names: path, or where no file has that name
    // on a system with case-sensitive names, the one whose name differs
    // from it in letter case only (its path into found). opened: the path
    // opened. A path too long to resolve is reported as the platform
    // reports a name too long to open. Null, with the reason, when there is
    // none.
    Stream* open_resolved(bool resolved, const char* path, std::size_t looked_from, char* found,
        const char*& opened, const char*& reason);
    // The name that messages give a file a line names: written (bytes in
    // charset, as the line has it, no path map applied) beside the name
    // that they give the file with the line, or alone when it is absolute
    // or that would not fit out (path_buffer_size bytes).
    const char* shown_name(char* out, const char* including_name, const char* written, Charset charset);
    // True when path names the folder list or one of its working names (by
    // name, ASCII letter case ignored, or the very file); checked before
    // the open, as a working name may be absent or being written.
    bool is_list_file(const char* path);
    // A file that a line names and that is UTF-16 text is closed unread.
    bool is_utf16_text(Stream& stream, const char* path);
    // Goes on with the file further down, or finishes.
    void end_file();

    const FollowedStatements& followed_;
    const PathRules& paths_;
    const Charset names_;
    StreamPool& streams_;
    FileNames& os_;
    Diagnostics& diagnostics_;
    Level levels_[include_depth_limit + 1];
    int depth_ = 0;
    Level* current_ = &levels_[0];
    std::int32_t included_count_ = 0;
    Level areas_;
    bool follows_any_ = false;  // of the statements that name files
    bool reading_areas_ = false;
    bool finished_ = false;
    bool regular_files_only_ = false;
    AreasBbsLine last_areas_bbs_;
};

}  // namespace zunak
