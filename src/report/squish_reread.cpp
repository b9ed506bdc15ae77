#include "report/squish_reread.h"

#include "diag/diagnostics.h"
#include "diag/text_mark_check.h"
#include "text/path_text.h"

namespace zunak {

Stream& reopen_squish(const char* path)
{
    Stream& squish = open_or_die(path, "rt");
    skip_text_mark_or_die(squish, file_name_part(path));
    return squish;
}

bool AreaLineCursor::seek(std::int32_t ordinal, AreaDefinition& area)
{
    if (squish_ != nullptr && ordinal <= at_) finish();
    if (squish_ == nullptr) {
        squish_ = &reopen_squish(path_);
        definitions_.emplace(*squish_, path_);
        at_ = 0;
    }
    mute_line_errors(true);
    bool found = false;
    while (at_ < ordinal && (found = definitions_->next(area))) ++at_;
    mute_line_errors(false);
    return found && at_ == ordinal;
}

void AreaLineCursor::finish()
{
    if (squish_ == nullptr) return;
    mute_line_errors(true);
    AreaDefinition rest;
    while (definitions_->next(rest)) {
    }
    mute_line_errors(false);
    definitions_.reset();
    close_or_die(*squish_, path_);
    squish_ = nullptr;
}

void for_each_squish_line(const char* path, void (*each_line)(const ConfigLine& line))
{
    Stream& squish = reopen_squish(path);
    mute_line_errors(true);
    {
        ConfigLines lines(squish, path);
        char line[config_line_buffer_size] = {};
        ConfigLine read;
        while (lines.next(line, read)) each_line(read);
    }
    mute_line_errors(false);
    close_or_die(squish, path);
}

}  // namespace zunak
