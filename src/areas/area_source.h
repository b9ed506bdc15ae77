// Where a run's areas come from: one area file (with the files it names)
// read from its start to its end.
#pragma once

#include "areas/area_definition.h"

namespace zunak {

class AreaSource {
public:
    // The next area that the source defines into area, its strings good
    // until the next call; false when the source has ended. Lines that
    // define no area are passed over, refused ones reported on the way.
    virtual bool next(AreaDefinition& area) = 0;

protected:
    ~AreaSource() = default;
};

}  // namespace zunak
