// The lines of a fidoconfig main file and the files it includes, as the
// tosser's library reads them: joined, cut at their comment, with their
// variables replaced and their conditions applied. set, include,
// CommentChar and the condition lines are dealt with here; the other
// statements zunak reads are handed on, and every other line is passed
// over.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"
#include "io/stream.h"
#include "platform/file_names.h"
#include "platform/program_environment.h"
#include "sources/fidoconfig/comment_rule.h"
#include "sources/fidoconfig/conditions.h"
#include "sources/fidoconfig/joined_lines.h"
#include "sources/fidoconfig/statements.h"
#include "sources/fidoconfig/variables.h"
#include "sources/source_files.h"
#include "text/path_rules.h"
#include "text/path_text.h"
#include "text/tokens.h"

namespace zunak {

// Levels of includes below the main file, and the files a run may open.
inline constexpr int fidoconfig_include_depth = 16;
inline constexpr int fidoconfig_file_limit = 4096;

// What the reader takes from the settings.
struct FidoconfigReading {
    const PathRules& paths;  // PathMap, for an include not found as written
    Charset names;           // of the files' bytes, where no mark says
    const char* module;      // the value of [module]
};

class ConfigFiles {
public:
    // main: the main file, open as text with its mark passed over; path:
    // its path as given. Per-line messages go to diagnostics.
    ConfigFiles(Stream& main, const char* path, const FidoconfigReading& reading, StreamPool& streams,
        const SourceFiles& files, Diagnostics& diagnostics);
    ConfigFiles(const ConfigFiles&) = delete;
    ConfigFiles& operator=(const ConfigFiles&) = delete;

    // The next line of an address, EchoAreaDefaults or area statement,
    // which its first word names, the rest in tokens; diagnostics name its
    // file and line. False when the main file has ended. A read error
    // stops the run.
    bool next(Statement& statement, LineTokens& tokens);

    // How the bytes of the last line's file show as text.
    Charset names() const { return names_of(*current_->stream); }

    // Stops the run at any file it opens that is not a regular file, for
    // a run that reads them all twice.
    void require_regular_files() { regular_files_only_ = true; }

private:
    struct Level {
        Stream* stream = nullptr;
        const char* path = nullptr;  // as opened
        std::int32_t line_number = 0;
        char path_buffer[path_buffer_size];   // the path tried
        char found_buffer[path_buffer_size];  // that path in the letter case found
    };

    // Messages name the main file by its file-name part, an included one by
    // the path it was opened by.
    const char* name_of(const Level& level) const
    {
        return &level == &levels_[0] ? file_name_part(level.path) : level.path;
    }
    Charset names_of(const Stream& stream) const { return stream.utf8_marked() ? Charset::utf8 : names_; }
    // One line of a branch not taken: only its condition word counts.
    void pass_untaken(char* text);
    // The condition, set, include and CommentChar lines of a taken branch;
    // false for a line to hand on.
    bool take_own_line(Statement statement, char* rest, bool command);
    void take_condition(Statement condition, char* rest, bool command);
    void take_set(char* rest);
    void open_include(const char* written);
    // Where written is found, in its order, into the next level's buffer;
    // the reason of the last try when nowhere.
    Stream* find_include(const char* written, Charset charset, Level& into, const char*& reason);
    Stream* open_at(const char* including, const char* written, Charset charset, Level& into, int& error);
    Stream* open_where_found(const char* written, Charset charset, Level& into, int& error);
    // Whether the file at path is open or was read before; else it is noted.
    bool read_before(const char* path);
    void end_file();
    void report(const char* message)
    {
        if (message != nullptr) diagnostics_.line_error(message);
    }

    const PathRules& paths_;
    const Charset names_;
    StreamPool& streams_;
    FileNames& os_;
    ProgramEnvironment& environment_;
    Diagnostics& diagnostics_;
    Variables variables_;
    Conditions conditions_;
    JoinedLines joined_;
    char comment_char_ = default_comment_char;
    Level levels_[fidoconfig_include_depth + 1];
    int depth_ = 0;
    Level* current_ = &levels_[0];
    bool finished_ = false;
    bool regular_files_only_ = false;
    char replaced_[line_buffer_size];
    FileIdentity read_[fidoconfig_file_limit];
    int read_count_ = 0;
};

}  // namespace zunak
