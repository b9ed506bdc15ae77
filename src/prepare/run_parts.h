// What every mode of a run works with; made afresh by each run and handed
// down from it.
#pragma once

#include "diag/diagnostics.h"
#include "folders/folder_at.h"
#include "folders/folder_mends.h"
#include "install/list_lock.h"
#include "io/console.h"
#include "io/stream.h"
#include "platform/platform.h"

namespace zunak {

struct RunParts {
    Platform& os;
    Console& console;
    Diagnostics& diagnostics;
    StreamPool& streams;
    ListLock& lock;
    MendStorage& mends;     // for a run that mends folders
    ListImage& list_image;  // for a report, and a run that mends
};

}  // namespace zunak
