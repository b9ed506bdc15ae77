// Which statements of Squish.Cfg that name a further file are followed into
// that file. Both are passed over unless the settings file says otherwise:
//
//   Follow Include AreasBBS
#pragma once

namespace zunak {

struct FollowedStatements {
    bool include = false;    // "Include file": its lines are read in place
    bool areas_bbs = false;  // "AreasBBS file": its echo areas are read last
};

}  // namespace zunak
