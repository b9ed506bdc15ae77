// FidoNet addresses: zone:net/node.point and the short forms that take zone
// and net from a base address.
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

// True, with out filled, when text is an address; false, with out
// untouched, otherwise.
// Without a base only zone:net/node and zone:net/node.point are accepted;
// with one also net/node.point, net/node, node.point and node. Each number
// must lie in -32768..32767: a text holding any other is no address.
bool parse_address(const char* text, NetAddress& out, const NetAddress* base);

// Whether the length bytes at text are an address in one of the forms that
// parse_address accepts with a base, for a word that only needs to be known
// as one: its value is not read. The byte after them ends the text or is
// an '@'.
bool has_address_form(const char* text, std::size_t length);

}  // namespace zunak
