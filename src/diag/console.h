// Standard output and standard error, through fixed buffers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace zunak {

// Text of the program's own (its messages, paths from the command line,
// the system's error descriptions) goes through the plain calls; bytes that
// a file holds (tags, paths written in Squish.Cfg, the strings of the list)
// through the file_text calls with the charset they are in, so that the
// platform shows both kinds alike.
//
// Standard output: the banner, the usage line and the tags of new folders,
// or a listing of the folder list.
void out_text(const char* text);
void out_bytes(const char* bytes, std::size_t length);
void out_number(std::int64_t number);
void out_line(const char* text);
void out_file_text(const char* bytes, std::size_t length, Charset charset);
void out_file_line(const char* text, Charset charset);
void out_flush();

// Standard error: one diagnostic at a time, built from pieces and written
// out whole by err_end_line. Standard output is written out first, so the
// two keep their order where both reach the same terminal or file.
void err_text(const char* text);
void err_number(std::int32_t number);
void err_file_text(const char* text, Charset charset);
void err_end_line();

// Forgets whatever a stopped run left buffered.
void console_reset();

}  // namespace zunak
