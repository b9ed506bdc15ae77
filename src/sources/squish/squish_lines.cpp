/*
 * Opens Squish.Cfg during member initialisation, so the line reader starts on a stream already
 * past any mark.
 */
#include "sources/squish/squish_lines.h"

#include "diag/text_mark_check.h"
#include "text/path_text.h"

namespace zunak {

namespace {

Stream& open_squish(const char* path, StreamPool& streams, Diagnostics& diagnostics)
{
    Stream& squish = open_or_stop(streams, diagnostics, path, StreamMode::read_text);
    skip_text_mark_or_stop(squish, diagnostics, file_name_part(path));
    return squish;
}

}  // namespace

// file_ must stay declared before lines_, which is built on the opened stream.
SquishLines::SquishLines(const char* path, const Settings& settings, StreamPool& streams, FileNames& names,
    Diagnostics& diagnostics)
    : path_(path),
      file_(open_squish(path, streams, diagnostics)),
      diagnostics_(diagnostics),
      lines_(file_, path, settings.followed, settings.import_rules, streams, names, diagnostics)
{
}

void SquishLines::close()
{
    // path_ is the caller's pointer, not a copy, so its text must still exist here.
    close_or_stop(file_, diagnostics_, path_);
}

}  // namespace zunak
