#include "sources/squish/unfollowed_lines.h"

#include <cstring>

#include "text/tokens.h"

namespace zunak {

namespace {

bool is_statement(const ConfigLine& line, const char* keyword)
{
    return line.syntax == LineSyntax::squish_cfg && line.keyword != nullptr && keyword_equal(line.keyword, keyword);
}

UnfollowedLine line_of(const ConfigLine& line, const char* name, std::int32_t line_number)
{
    UnfollowedLine kept;
    kept.name = name;
    kept.line_number = line_number;
    // keyword_equal matched a keyword of at most eight letters.
    std::strncpy(kept.keyword, line.keyword, sizeof kept.keyword - 1);
    return kept;
}

}  // namespace

void UnfollowedLines::look_at(const ConfigLine& line, const char* name, std::int32_t line_number)
{
    if (!include_followed_ && is_statement(line, "Include")) {
        if (include_count_ < include_limit) includes_[include_count_] = line_of(line, name, line_number);
        ++include_count_;
    }
    if (!areas_bbs_followed_ && is_statement(line, "AreasBBS")) {
        // The name is part of a path that fitted a path buffer.
        std::strncpy(areas_bbs_name_, name, sizeof areas_bbs_name_ - 1);
        areas_bbs_ = line_of(line, areas_bbs_name_, line_number);
        has_areas_bbs_ = true;
        includes_before_areas_bbs_ = kept_includes();
    }
}

}  // namespace zunak
