// The plain records that the parts of a run hand to each other.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zunak {

// zone:net/node.point, each a signed 16-bit number.
struct NetAddress {
    std::int16_t zone = 0;
    std::int16_t net = 0;
    std::int16_t node = 0;
    std::int16_t point = 0;
};

inline bool same_address(const NetAddress& a, const NetAddress& b)
{
    return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point == b.point;
}

// The area kinds; the value indexes the rows of area_defaults.
enum AreaType : std::uint16_t {
    NetArea = 0,
    BadArea = 1,
    DupeArea = 2,
    EchoArea = 3,
    PassThru = 4,
};
inline constexpr int area_type_count = 5;

// The defaults that a new folder of one area type gets.
struct AreaDefaults {
    std::uint16_t explicit_;  // "explicit" is a C++ keyword: keep an own address equal to the primary one
    std::uint16_t ignore;            // add no folder for areas of this type
    std::uint16_t folder_flags;
    std::uint32_t attributes;
};

// One area line of Squish.Cfg after parsing; tag and path point into the
// caller's line buffer, in capitals or as written (see read_area_words),
// and the pass folds them there in place when the area is added.
// Their lengths are the ones the token split found, so that nothing after
// the parse has to look for their ends again.
struct AreaDefinition {
    AreaType type = EchoArea;
    std::uint16_t squish_base = 0;
    char* tag = nullptr;
    char* path = nullptr;
    std::size_t tag_length = 0;
    std::size_t path_length = 0;
    NetAddress address;
};

// The fixed head of a folder list record. On disk it is 58 bytes, little
// endian, and is only ever read or written through encode/decode helpers.
struct FolderHeader {
    std::uint16_t record_length = 0;
    std::uint16_t folder_flags = 0;
    std::uint16_t reserved_a = 0;
    std::uint16_t title_length = 0;
    std::uint16_t tag_length = 0;
    std::uint16_t path_length = 0;
    std::uint16_t string4_length = 0;
    std::uint16_t string5_length = 0;
    NetAddress address;
    std::uint32_t attributes = 0;
    // reserved_b: 30 zero bytes on disk, not held in memory.
};

// The folder option bits that say what a folder is; no keyword names them.
inline constexpr std::uint16_t folder_squish_base = 0x0001;  // else a folder of *.MSG files
inline constexpr std::uint16_t folder_netmail = 0x0010;
inline constexpr std::uint16_t folder_echomail = 0x0020;

inline constexpr std::uint16_t folder_header_size = 58;
// The strings of one record must fit a 4096-byte buffer.
inline constexpr unsigned folder_strings_limit = 4096;

}  // namespace zunak
