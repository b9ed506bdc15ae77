// The tags of the echo and local areas a fidoconfig has defined, for the
// rule that a tag is defined once: kept as the CRC-32 of the tag's
// capitals, as the known-area set keeps them, in a fixed table. JAM areas
// count too, so it holds more than a list may.
#pragma once

#include <cstdint>

namespace zunak {

inline constexpr int defined_tag_limit = 16384;

enum class TagDefined { first, again, table_full };

class DuplicateTags {
public:
    TagDefined define(std::uint32_t crc);

private:
    // Open addressing, at most half full so that every probe run ends at
    // an empty entry; 0 is empty, and a CRC of 0 is kept apart.
    static constexpr std::uint32_t index_size = 2 * defined_tag_limit;
    std::uint32_t index_[index_size] = {};
    int count_ = 0;
    bool zero_defined_ = false;
};

}  // namespace zunak
