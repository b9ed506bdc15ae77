// The target of a Windows symbolic link, read from the reparse data that
// the file system keeps for it (what FSCTL_GET_REPARSE_POINT gives). Plain
// reading of the documented layout, so every build can test it.
//
// The layout, little-endian, offsets in bytes:
//   0  tag (32 bits)                 4  length of what follows byte 8 (16)
//   8  substitute name offset (16)  10  substitute name length (16)
//  12  print name offset (16)       14  print name length (16)
//  16  flags (32)                   20  the names, in UTF-16
// Name offsets and lengths count bytes from byte 20.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "bytes/little_endian.h"

namespace zunak {

// The most reparse data a file can hold (MAXIMUM_REPARSE_DATA_BUFFER_SIZE).
inline constexpr std::size_t reparse_data_size = 16 * 1024;
inline constexpr std::uint32_t reparse_tag_symlink = 0xA000000Cu;

// What symlink_target gives for data that holds no symbolic link: below
// every error number, so it never reads as one.
inline constexpr int not_a_link = -1;

namespace symlink_layout {
inline constexpr std::size_t header_size = 8;
inline constexpr std::size_t names_start = 20;
}  // namespace symlink_layout

// Where a name lies among the link's UTF-16 names, in bytes from byte 20.
struct NameSpan {
    std::size_t offset;
    std::size_t length;
};

// True when the name is whole UTF-16 units within the room the names have.
constexpr bool is_whole_name(NameSpan name, std::size_t room)
{
    return name.offset % 2 == 0 && name.length % 2 == 0 && name.offset + name.length <= room;
}

// True when the name's first units are the ASCII text prefix.
inline bool name_starts_with(const unsigned char* names, NameSpan name, const char* prefix)
{
    const std::size_t units = std::strlen(prefix);
    if (name.length < 2 * units) return false;
    for (std::size_t i = 0; i < units; ++i)
        if (load_u16(names + name.offset + 2 * i) != static_cast<unsigned char>(prefix[i])) return false;
    return true;
}

// The name past its first units.
constexpr NameSpan name_after(NameSpan name, std::size_t units)
{
    return {name.offset + 2 * units, name.length - 2 * units};
}

// The span of the name to show as the target: the print name, which the
// system writes as the link's maker gave it (relative where the link is
// relative, and taken from the link's folder like any relative path);
// where it is empty, the substitute name without the "\??\" that marks the
// system's own namespace, UNC names ("\??\UNC\server") given back their
// two leading backslashes (unc set: one is left, one is to be added).
inline NameSpan shown_name(const unsigned char* names, NameSpan print, NameSpan substitute, bool& unc)
{
    unc = false;
    if (print.length > 0) return print;
    if (name_starts_with(names, substitute, "\\??\\UNC\\")) {
        unc = true;
        return name_after(substitute, 7);
    }
    if (name_starts_with(names, substitute, "\\??\\")) return name_after(substitute, 4);
    return substitute;
}

// The target of the symbolic link whose reparse data is data (size bytes)
// as zero-terminated UTF-16 into out (room for units units): 0; not_a_link
// for any other reparse data (a junction, another tag) and for data that
// does not hold a whole, sound name; ENAMETOOLONG when it does not fit.
template <typename Unit>
int symlink_target(const unsigned char* data, std::size_t size, Unit* out, std::size_t units)
{
    using namespace symlink_layout;
    if (size < names_start || load_u32(data) != reparse_tag_symlink) return not_a_link;
    const std::size_t end = header_size + load_u16(data + 4);
    if (end < names_start || end > size) return not_a_link;
    const NameSpan substitute{load_u16(data + 8), load_u16(data + 10)};
    const NameSpan print{load_u16(data + 12), load_u16(data + 14)};
    const std::size_t room = end - names_start;
    if (!is_whole_name(substitute, room) || !is_whole_name(print, room)) return not_a_link;
    bool unc = false;
    const unsigned char* names = data + names_start;
    const NameSpan shown = shown_name(names, print, substitute, unc);
    const std::size_t length = shown.length / 2 + (unc ? 1 : 0);
    if (length == 0) return not_a_link;
    if (length >= units) return ENAMETOOLONG;
    std::size_t written = 0;
    if (unc) out[written++] = static_cast<Unit>('\\');
    for (std::size_t at = shown.offset; at < shown.offset + shown.length; at += 2) {
        const std::uint16_t unit = load_u16(names + at);
        // A zero inside would cut the path short and name another file.
        if (unit == 0) return not_a_link;
        out[written++] = static_cast<Unit>(unit);
    }
    out[written] = Unit{0};
    return 0;
}

}  // namespace zunak
