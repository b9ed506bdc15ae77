// Builds folder list records byte by byte, independently of the program's
// own encoder, so a fault in either shows up as a difference.
#pragma once

#include <cstdint>
#include <string>

namespace zunak::testing {

struct Record {
    std::string title;
    std::string tag;
    std::string path;
    std::string string4;
    std::string string5;
    std::uint16_t folder_flags = 0;
    std::int16_t zone = 0, net = 0, node = 0, point = 0;
    std::uint32_t attributes = 0;
    // -1: the true length of the record.
    long record_length = -1;
    // Bytes written into the reserved fields, to show they pass through.
    unsigned char reserved_fill = 0;
};

inline Record named_record(const std::string& title, const std::string& tag, const std::string& path = "")
{
    Record r;
    r.title = title;
    r.tag = tag;
    r.path = path;
    return r;
}

inline void put_le(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string record_bytes(const Record& r)
{
    std::string out;
    std::size_t strings = r.title.size() + r.tag.size() + r.path.size() + r.string4.size() + r.string5.size();
    put_le(out, r.record_length >= 0 ? static_cast<std::uint32_t>(r.record_length) : static_cast<std::uint32_t>(58 + strings), 2);
    put_le(out, r.folder_flags, 2);
    put_le(out, r.reserved_fill * 0x0101u, 2);
    for (const std::string* s : {&r.title, &r.tag, &r.path, &r.string4, &r.string5})
        put_le(out, static_cast<std::uint32_t>(s->size()), 2);
    for (std::int16_t n : {r.zone, r.net, r.node, r.point}) put_le(out, static_cast<std::uint16_t>(n), 2);
    put_le(out, r.attributes, 4);
    out.append(30, static_cast<char>(r.reserved_fill));
    out += r.title + r.tag + r.path + r.string4 + r.string5;
    return out;
}

// The record zunak writes for a new area: the tag is also the title.
inline std::string new_folder_bytes(const std::string& tag, const std::string& path, std::uint16_t folder_flags,
    std::uint32_t attributes, std::int16_t zone = 0, std::int16_t net = 0, std::int16_t node = 0, std::int16_t point = 0)
{
    Record r;
    r.title = tag;
    r.tag = tag;
    r.path = path;
    r.folder_flags = folder_flags;
    r.attributes = attributes;
    r.zone = zone;
    r.net = net;
    r.node = node;
    r.point = point;
    return record_bytes(r);
}

// A new echo area's folder with the built-in defaults.
inline std::string echo_folder(const std::string& tag, const std::string& path)
{
    return new_folder_bytes(tag, path, 0x0820, 0x0100);
}

// A header whose five length fields are given directly, with no strings.
inline std::string header_with_lengths(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, std::uint16_t e)
{
    std::string out;
    put_le(out, 58, 2);
    put_le(out, 0, 4);
    for (std::uint16_t n : {a, b, c, d, e}) put_le(out, n, 2);
    out.append(42, '\0');
    return out;
}

}  // namespace zunak::testing
