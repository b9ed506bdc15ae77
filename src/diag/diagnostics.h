// What a run tells its user and how it ends: the counts that make the exit
// status, where the current line of a file is, the one formatter of every
// message, and the fatal stop.
#pragma once

#include <cstdint>

#include "io/console.h"
#include "io/stream.h"
#include "platform/error_text.h"

namespace zunak {

inline constexpr int exit_success = 0;  // --list, --help and --version
inline constexpr int exit_nothing_added = 0;
inline constexpr int exit_folders_added = 1;
inline constexpr int exit_line_errors = 2;
inline constexpr int exit_fatal = 3;

// A fatal stop on its way to run(), which closes what is open and gives
// status 3. Its message is on standard error already.
struct FatalStop {};

class Diagnostics {
public:
    Diagnostics(Console& console, ErrorText& os) : console_(console), os_(os) {}
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    // The system's words for an error number, as the messages give them:
    // the reason of a message that a room writes itself.
    const char* error_text(int error) { return os_.describe_error(error); }

    // The file and line that per-line messages name, set by each line
    // source as it hands on a line; lines are counted from 1.
    void at_line(const char* source, std::int32_t line)
    {
        source_ = source;
        line_ = line;
    }
    // The same line under another name, for a source whose name is to
    // outlive the file it names.
    void rename_source(const char* source) { source_ = source; }
    // The file and line that per-line messages name now.
    const char* source() const { return source_; }
    std::int32_t line() const { return line_; }

    // "source line: message" on standard error; counts the error.
    void line_error(const char* message);
    // The same for a word of the line: "source line: message 'word'", the
    // word's bytes as they are but each control byte and DEL as \xHH, as in
    // "zunak.cfg 2: Unknown statement to follow 'AreaBBS'".
    void line_error_quoting(const char* message, const char* word);
    // The same for a file that a line names: "source line: message written:
    // reason", as in "SQUISH.CFG 12: Can't open include file a.cfg: No such
    // file or directory"; written: the name as the line has it, in charset.
    void line_error_naming_file(const char* message, const char* written, Charset charset, const char* reason);

    // While muted, line errors are neither shown nor counted: for a pass
    // that reads again lines whose errors have been reported once. They are
    // counted apart, so that the pass can tell whether its lines were the same.
    void mute_line_errors(bool muted) { muted_ = muted; }
    std::int32_t muted_errors() const { return muted_errors_; }

    // "message (zunak check)" on standard error, then the stop. The check
    // number identifies the check and never changes with the input.
    [[noreturn]] void fatal(std::int32_t check, const char* message);
    // "Can't open file path (mode): reason", "Can't close file path:
    // reason", "Can't rename file from to to: reason" and "Can't delete
    // file path: reason", then the stop.
    [[noreturn]] void cannot_open(const char* path, const char* mode, int error);
    [[noreturn]] void cannot_close(const char* path, int error);
    [[noreturn]] void cannot_rename(const char* from, const char* to, int error);
    [[noreturn]] void cannot_delete(const char* path, int error);
    // The rename message alone, for a step that has something to undo
    // before the run stops with stop_after_rename_failure.
    void report_rename_failure(const char* from, const char* to, int error);
    [[noreturn]] void stop_after_rename_failure();

    std::int32_t errors() const { return errors_; }
    // Line errors that another reading of the same lines told.
    void count_line_errors(std::int32_t count) { errors_ += count; }
    void count_added() { ++added_; }
    std::int32_t added() const { return added_; }
    // Folders mended, all counted at once: the first reading found them.
    void count_mended(std::int32_t count) { mended_ += count; }
    std::int32_t mended() const { return mended_; }
    // Whether the run changed the list: a folder added or mended.
    bool changed_list() const { return added_ >= 1 || mended_ >= 1; }
    // 2 after any per-line error, else 1 when folders were added or
    // mended, else 0.
    int exit_status() const;

private:
    void line_head();
    // "failure path: reason", then the stop.
    [[noreturn]] void call_failed_on(const char* failure, const char* path, int error);
    // Ends the message line and stops the run.
    [[noreturn]] void stop();

    Console& console_;
    ErrorText& os_;
    const char* source_ = nullptr;
    std::int32_t line_ = 0;
    std::int32_t errors_ = 0;
    std::int32_t added_ = 0;
    std::int32_t mended_ = 0;
    std::int32_t muted_errors_ = 0;
    bool muted_ = false;
};

// Opens path in mode (StreamMode::create_binary creates a file that does
// not exist yet), or stops the run.
Stream& open_or_stop(StreamPool& streams, Diagnostics& diagnostics, const char* path, StreamMode mode);

// A stream that takes what is written for path and keeps none of it, for a
// run that is to write nothing; fails only as open_or_stop(path, StreamMode::create_binary)
// would when no stream is free.
Stream& open_sink_or_stop(StreamPool& streams, Diagnostics& diagnostics, const char* path);

// Writes out, syncs to the disk what was written, and closes; or stops the
// run: a failed run must not look like "folders added".
void close_or_stop(Stream& stream, Diagnostics& diagnostics, const char* path);

}  // namespace zunak
