/*
 * Builds messages piece by piece on the console and keeps the counts that exit_status turns into
 * the run's status. A line error is reported and the run goes on; a fatal one ends its message and
 * then throws FatalStop, so the function that reports it never returns. The helpers at the end
 * turn a stream's error number into such a stop, which spares their callers a check of their own.
 */
#include "diag/diagnostics.h"

#include <cstring>

namespace zunak {

void Diagnostics::line_head()
{
    // Before the first at_line there is no source name, and the head then starts with an empty
    // one.
    console_.err_text(source_ != nullptr ? source_ : "");
    console_.err_text(" ");
    console_.err_number(line_);
    console_.err_text(": ");
}

void Diagnostics::line_error(const char* message)
{
    // A muted error goes to a count of its own, which exit_status does not look at.
    if (muted_) {
        ++muted_errors_;
        return;
    }
    line_head();
    console_.err_text(message);
    console_.err_end_line();
    ++errors_;
}

void Diagnostics::line_error_quoting(const char* message, const char* word)
{
    if (muted_) return;
    line_head();
    console_.err_text(message);
    console_.err_text(" '");
    // The length is taken here, so word must be zero-terminated.
    console_.err_escaped_file_text(word, std::strlen(word), Charset::utf8);
    console_.err_text("'");
    console_.err_end_line();
    ++errors_;
}

void Diagnostics::line_error_naming_file(const char* message, const char* written, Charset charset,
    const char* reason)
{
    if (muted_) {
        ++muted_errors_;
        return;
    }
    line_head();
    console_.err_text(message);
    console_.err_text(" ");
    console_.err_file_text(written, charset);
    console_.err_text(": ");
    console_.err_text(reason);
    console_.err_end_line();
    ++errors_;
}

void Diagnostics::stop()
{
    // Callers leave their message line open; it has to be ended before the throw, as nothing after
    // the throw would write it out.
    console_.err_end_line();
    throw FatalStop{};
}

void Diagnostics::fatal(std::int32_t check, const char* message)
{
    console_.err_text(message);
    console_.err_text(" (zunak ");
    console_.err_number(check);
    console_.err_text(")");
    stop();
}

void Diagnostics::cannot_open(const char* path, const char* mode, int error)
{
    console_.err_text("Can't open file ");
    console_.err_text(path);
    console_.err_text(" (");
    console_.err_text(mode);
    console_.err_text("): ");
    console_.err_text(os_.describe_error(error));
    stop();
}

void Diagnostics::call_failed_on(const char* failure, const char* path, int error)
{
    console_.err_text(failure);
    console_.err_text(" ");
    console_.err_text(path);
    console_.err_text(": ");
    console_.err_text(os_.describe_error(error));
    stop();
}

void Diagnostics::cannot_close(const char* path, int error)
{
    call_failed_on("Can't close file", path, error);
}

void Diagnostics::cannot_delete(const char* path, int error)
{
    call_failed_on("Can't delete file", path, error);
}

void Diagnostics::report_rename_failure(const char* from, const char* to, int error)
{
    console_.err_text("Can't rename file ");
    console_.err_text(from);
    console_.err_text(" to ");
    console_.err_text(to);
    console_.err_text(": ");
    console_.err_text(os_.describe_error(error));
    console_.err_end_line();
}

void Diagnostics::stop_after_rename_failure()
{
    // No err_end_line here: report_rename_failure has ended its line already, and the caller may
    // have done its undoing in between.
    throw FatalStop{};
}

void Diagnostics::cannot_rename(const char* from, const char* to, int error)
{
    report_rename_failure(from, to, error);
    stop_after_rename_failure();
}

int Diagnostics::exit_status() const
{
    // Line errors outrank changes: a run that added three folders and met one bad line gives 2,
    // not 1.
    if (errors_ >= 1) return exit_line_errors;
    if (changed_list()) return exit_folders_added;
    return exit_nothing_added;
}

Stream& open_or_stop(StreamPool& streams, Diagnostics& diagnostics, const char* path, StreamMode mode)
{
    int error = 0;
    Stream* stream = streams.open(path, mode, error);
    if (stream == nullptr) diagnostics.cannot_open(path, mode_letters(mode), error);
    return *stream;
}

Stream& open_sink_or_stop(StreamPool& streams, Diagnostics& diagnostics, const char* path)
{
    int error = 0;
    Stream* stream = streams.open_sink(error);
    // The failure is worded as if path itself were being created, so a run that writes nothing
    // reports it like one that writes.
    if (stream == nullptr) diagnostics.cannot_open(path, mode_letters(StreamMode::create_binary), error);
    return *stream;
}

void close_or_stop(Stream& stream, Diagnostics& diagnostics, const char* path)
{
    // Any error number but 0 stops the run; writes() tells close whether the stream was one for
    // writing.
    if (int error = stream.close(stream.writes())) diagnostics.cannot_close(path, error);
}

}  // namespace zunak
