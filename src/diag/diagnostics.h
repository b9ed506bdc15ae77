// The two kinds of error, and the end of the process.
#pragma once

#include <cstdint>

#include "platform/stream.h"

namespace zunak {

inline constexpr int exit_success = 0;  // --list, --help and --version
inline constexpr int exit_nothing_added = 0;
inline constexpr int exit_folders_added = 1;
inline constexpr int exit_line_errors = 2;
inline constexpr int exit_fatal = 3;

// Writes out standard output and every open stream, takes the step given
// to call_at_run_end, then ends the process.
[[noreturn]] void end_run(int status);

// The one step that end_run takes last before the process ends, however
// the run stops; null for none.
void call_at_run_end(void (*step)());

// "message (source line)" on standard error, then the end with status 3.
// The line number identifies the check and never changes with the input.
[[noreturn]] void fatal(const char* source, std::int32_t line, const char* message);

// "source_name line_number: message" on standard error; counts the error.
void line_error(const char* message);

// While muted, line errors are neither shown nor counted: for a pass that
// reads again lines whose errors have been reported once.
void mute_line_errors(bool muted);

// The same for a file that a line names: "source_name line_number: message
// written: reason", as in "SQUISH.CFG 12: Can't open include file a.cfg: No
// such file or directory"; written: the name as the line has it, in charset.
void line_error_naming_file(const char* message, const char* written, Charset charset, const char* reason);

// Opens path in mode ("rt", "rb" or "wb", which creates a file that does
// not exist yet) or ends the run with status 3.
Stream& open_or_die(const char* path, const char* mode);

// A stream that takes what is written for path and keeps none of it, for a
// run that is to write nothing; fails only as open_or_die(path, "wb") would
// when no stream is free.
Stream& open_sink_or_die(const char* path);

// Writes out, syncs to the disk what was written, and closes; or ends the
// run with status 3.
void close_or_die(Stream& stream, const char* path);

}  // namespace zunak
