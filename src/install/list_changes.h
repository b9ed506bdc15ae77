// Whether a run has anything to install: the one place that decides it,
// fed by every way a run changes the folder list.
#pragma once

#include <cstdint>

namespace zunak {

struct ListChanges {
    bool list_existed = false;
    std::int32_t folders_added = 0;
    std::int32_t folders_mended = 0;

    // A list that did not exist is made, empty or not; an existing one is
    // replaced only by one that differs from it, so that the backup keeps
    // the list from before the last real change.
    bool any() const { return !list_existed || folders_added > 0 || folders_mended > 0; }
};

}  // namespace zunak
