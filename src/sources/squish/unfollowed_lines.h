// The Include and AreasBBS lines that a report found passed over for want
// of Follow, kept while the area files are read so that they can be told
// after the areas: every Include line, and the last AreasBBS line (the one
// a run would follow), in the order of the lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sources/squish/config_lines.h"
#include "text/path_text.h"

namespace zunak {

// One line: its file's name as messages show it, its number, and its
// keyword as written (the keyword in some letter case, so a few ASCII bytes).
struct UnfollowedLine {
    const char* name = nullptr;
    std::int32_t line_number = 0;
    char keyword[9] = {};
};

class UnfollowedLines {
public:
    UnfollowedLines(bool include_followed, bool areas_bbs_followed)
        : include_followed_(include_followed), areas_bbs_followed_(areas_bbs_followed)
    {
    }
    UnfollowedLines(const UnfollowedLines&) = delete;
    // Which statements are followed, once the settings have said.
    void follow(bool include_followed, bool areas_bbs_followed)
    {
        include_followed_ = include_followed;
        areas_bbs_followed_ = areas_bbs_followed;
    }
    UnfollowedLines& operator=(const UnfollowedLines&) = delete;

    // Looks at a line that the area files hand on, named and numbered as
    // messages name it now.
    void look_at(const ConfigLine& line, const char* name, std::int32_t line_number);

    // Every line kept, in line order.
    template <typename EachLine>
    void for_each(EachLine each_line) const
    {
        for (std::int32_t at = 0; at <= kept_includes(); ++at) {
            if (has_areas_bbs_ && at == includes_before_areas_bbs_) each_line(areas_bbs_);
            if (at < kept_includes()) each_line(includes_[at]);
        }
    }
    // How many there are, those beyond the table too.
    std::int32_t count() const { return include_count_ + (has_areas_bbs_ ? 1 : 0); }

private:
    // An Include not followed never opens a file, so these all lie in
    // Squish.Cfg itself, and as many of them as the run may open files
    // are kept; any further ones are counted only.
    static constexpr std::int32_t include_limit = include_file_limit;

    std::int32_t kept_includes() const { return include_count_ < include_limit ? include_count_ : include_limit; }

    bool include_followed_;
    bool areas_bbs_followed_;
    UnfollowedLine includes_[include_limit];
    std::int32_t include_count_ = 0;
    UnfollowedLine areas_bbs_;
    bool has_areas_bbs_ = false;
    std::int32_t includes_before_areas_bbs_ = 0;
    // The file of the last AreasBBS line may be one that is closed by the
    // time it is told.
    char areas_bbs_name_[path_buffer_size] = {};
};

}  // namespace zunak
