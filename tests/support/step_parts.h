// The objects a run hands its steps, for tests that drive one step alone
// on the fake file system.
#pragma once

#include <memory>

#include "diag/diagnostics.h"
#include "io/console.h"
#include "io/stream.h"
#include "support/fake_platform.h"

namespace zunak::testing {

struct StepParts {
    FakePlatform os;
    Console console{os};
    Diagnostics diagnostics{console, os};
    std::unique_ptr<StreamBlocks> blocks = std::make_unique<StreamBlocks>();
    StreamPool streams{os, *blocks};

    // A text stream of the fake file at path.
    Stream* open(const char* path, StreamMode mode = StreamMode::read_text)
    {
        int error = 0;
        return streams.open(path, mode, error);
    }
};

// The status a step gives, or 3 where it stops the run.
template <typename Step>
int status_of(Step step)
{
    try {
        return step();
    } catch (const FatalStop&) {
        return exit_fatal;
    }
}

}  // namespace zunak::testing
