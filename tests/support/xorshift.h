// A small repeatable source of pseudo-random numbers for tests.
#pragma once

#include <cstdint>

namespace zunak::testing {

struct XorShift {
    std::uint64_t state;

    std::uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

}  // namespace zunak::testing
