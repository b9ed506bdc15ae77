#include "report/squish_reread.h"

#include "diag/text_mark_check.h"
#include "text/path_text.h"

namespace zunak {

Stream& reopen_squish(const SquishReading& reading)
{
    Stream& squish = open_or_stop(reading.streams, reading.diagnostics, reading.path, StreamMode::read_text);
    skip_text_mark_or_stop(squish, reading.diagnostics, file_name_part(reading.path));
    return squish;
}

bool AreaLineCursor::seek(std::int32_t ordinal, AreaDefinition& area)
{
    if (squish_ != nullptr && ordinal <= at_) finish();
    if (squish_ == nullptr) {
        squish_ = &reopen_squish(reading_);
        definitions_.emplace(*squish_, reading_.path, reading_.settings, reading_.streams, reading_.diagnostics);
        at_ = 0;
    }
    reading_.diagnostics.mute_line_errors(true);
    bool found = false;
    while (at_ < ordinal && (found = definitions_->next(area))) ++at_;
    reading_.diagnostics.mute_line_errors(false);
    return found && at_ == ordinal;
}

void AreaLineCursor::finish()
{
    if (squish_ == nullptr) return;
    reading_.diagnostics.mute_line_errors(true);
    AreaDefinition rest;
    while (definitions_->next(rest)) {
    }
    reading_.diagnostics.mute_line_errors(false);
    definitions_.reset();
    close_or_stop(*squish_, reading_.diagnostics, reading_.path);
    squish_ = nullptr;
}

}  // namespace zunak
