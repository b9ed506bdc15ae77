#include "diag/diagnostics.h"

#include <cstdlib>

#include "diag/console.h"
#include "zunak/run_state.h"

namespace zunak {

namespace {
void (*last_step)() = nullptr;
}

void call_at_run_end(void (*step)())
{
    last_step = step;
}

void end_run(int status)
{
    out_flush();
    stream_close_all();
    if (void (*step)() = last_step) {
        last_step = nullptr;
        step();
    }
    platform().end_process(status);
    std::abort();  // a platform's end_process never comes back
}

void fatal(const char* source, std::int32_t line, const char* message)
{
    err_text(message);
    err_text(" (");
    err_text(source);
    err_text(" ");
    err_number(line);
    err_text(")");
    err_end_line();
    end_run(exit_fatal);
}

namespace {

bool line_errors_muted = false;

void line_error_head()
{
    err_text(source_name != nullptr ? source_name : "");
    err_text(" ");
    err_number(line_number);
    err_text(": ");
}

}  // namespace

void mute_line_errors(bool muted)
{
    line_errors_muted = muted;
}

void line_error(const char* message)
{
    if (line_errors_muted) return;
    line_error_head();
    err_text(message);
    err_end_line();
    ++error_count;
}

void line_error_naming_file(const char* message, const char* written, Charset charset, const char* reason)
{
    if (line_errors_muted) return;
    line_error_head();
    err_text(message);
    err_text(" ");
    err_file_text(written, charset);
    err_text(": ");
    err_text(reason);
    err_end_line();
    ++error_count;
}

namespace {

Stream& opened_or_die(Stream* stream, const char* path, const char* mode, int error)
{
    if (stream == nullptr) {
        err_text("Can't open file ");
        err_text(path);
        err_text(" (");
        err_text(mode);
        err_text("): ");
        err_text(platform().describe_error(error));
        err_end_line();
        end_run(exit_fatal);
    }
    return *stream;
}

}  // namespace

Stream& open_or_die(const char* path, const char* mode)
{
    int error = 0;
    Stream* stream = stream_open(path, mode, error);
    return opened_or_die(stream, path, mode, error);
}

Stream& open_sink_or_die(const char* path)
{
    int error = 0;
    Stream* stream = stream_open_sink(error);
    return opened_or_die(stream, path, "wb", error);
}

void close_or_die(Stream& stream, const char* path)
{
    int error = stream_close(stream, stream.writing);
    if (error != 0) {
        err_text("Can't close file ");
        err_text(path);
        err_text(": ");
        err_text(platform().describe_error(error));
        err_end_line();
        // A failed run must not look like "folders added".
        end_run(exit_fatal);
    }
}

}  // namespace zunak
