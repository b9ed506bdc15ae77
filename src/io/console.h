// Standard output and standard error, through fixed buffers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/console_sink.h"

namespace zunak {

class Console {
public:
    explicit Console(ConsoleSink& os) : os_(os) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Text of the program's own (its messages, paths from the command line,
    // the system's error descriptions) goes through the plain calls; bytes
    // that a file holds (tags, paths written in Squish.Cfg, the strings of
    // the list) through the file_text calls with the charset they are in, so
    // that the platform shows both kinds alike.
    //
    // Standard output: the banner, the usage line and the tags of new
    // folders, or a listing of the folder list.
    void out_text(const char* text);
    void out_bytes(const char* bytes, std::size_t length);
    void out_number(std::int64_t number);
    void out_line(const char* text);
    void out_file_text(const char* bytes, std::size_t length, Charset charset);
    void out_file_line(const char* text, std::size_t length, Charset charset);
    // File bytes with each control byte and DEL as \xHH, so that no tab or
    // line end of theirs breaks a table or a message, nor upsets a terminal.
    void out_escaped_file_text(const char* bytes, std::size_t length, Charset charset);
    void out_flush();

    // Standard error: one diagnostic at a time, built from pieces and
    // written out whole by err_end_line. Standard output is written out
    // first, so the two keep their order where both reach the same terminal
    // or file.
    void err_text(const char* text);
    void err_number(std::int32_t number);
    void err_file_text(const char* text, Charset charset);
    void err_escaped_file_text(const char* bytes, std::size_t length, Charset charset);
    void err_end_line();

private:
    struct Buffer {
        explicit Buffer(bool to_stderr) : to_stderr(to_stderr) {}
        bool to_stderr;
        std::size_t filled = 0;
        char bytes[4096];  // only the first filled ones are ever read
    };

    void flush(Buffer& buffer);
    void append(Buffer& buffer, const char* text, std::size_t length);
    void append_error(const char* text, std::size_t length);
    // Bytes of a file as the program's text, a piece at a time.
    void append_file_text(Buffer* buffer, const char* bytes, std::size_t length, Charset charset);
    void append_escaped(Buffer* buffer, const char* bytes, std::size_t length, Charset charset);

    ConsoleSink& os_;
    Buffer out_{false};
    Buffer err_{true};
};

}  // namespace zunak
