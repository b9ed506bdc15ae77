/*
 * Keeps one reader open between calls, so that rising ordinals are served in a single reading of
 * the file.
 */
#include "report/squish_reread.h"

namespace zunak {

bool AreaLineCursor::seek(std::int32_t ordinal, AreaDefinition& area)
{
    // The reader cannot step back, and at_ has already been handed out: after ordinal 5, asking
    // for 5 starts again, while 6 takes one step.
    if (areas_ && ordinal <= at_) finish();
    if (!areas_) {
        areas_.emplace(reading_.path, reading_.settings, reading_.streams, reading_.diagnostics);
        at_ = 0;
    }
    reading_.diagnostics.mute_line_errors(true);
    bool found = false;
    while (at_ < ordinal && (found = areas_->next(area))) ++at_;
    reading_.diagnostics.mute_line_errors(false);
    return found && at_ == ordinal;
}

void AreaLineCursor::finish()
{
    if (!areas_) return;
    reading_.diagnostics.mute_line_errors(true);
    AreaDefinition rest;
    while (areas_->next(rest)) {
    }
    reading_.diagnostics.mute_line_errors(false);
    areas_->close();
    areas_.reset();
}

}  // namespace zunak
