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

    // Whether the line of the area just handed out has a flag after another
    // word of its rest, where the source's rule reads flags only before
    // them: a sign that the setup wants them read anywhere. Only a report
    // asks, so a run pays nothing for it.
    virtual bool flag_after_other_words() { return false; }

protected:
    ~AreaSource() = default;
};

}  // namespace zunak
