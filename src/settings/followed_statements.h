// Which statements of Squish.Cfg that name a further file are followed into
// that file. Both are passed over unless the settings file says otherwise:
//
//   Follow Include AreasBBS
#pragma once

namespace zunak {

// The folder list and its four working names.
inline constexpr int list_file_names = 5;

struct FollowedStatements {
    bool include = false;    // "Include file": its lines are read in place
    bool areas_bbs = false;  // "AreasBBS file": its echo areas are read last
    // Files that a followed statement must not name: the folder list and
    // the files a run writes beside it. Read as area lines, the list's own
    // bytes would make folders; null where the run has not named them.
    const char* not_to_read[list_file_names] = {};
};

}  // namespace zunak
