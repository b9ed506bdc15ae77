// FidoNet addresses: zone:net/node.point and the short forms that take zone
// and net from a base address.
#pragma once

#include "zunak/records.h"

namespace zunak {

// 1 and out filled when text is an address; 0 and out untouched otherwise.
// Without a base only zone:net/node and zone:net/node.point are accepted;
// with one also net/node.point, net/node, node.point and node. Each number
// must lie in -32768..32767: a text holding any other is no address.
int parse_address(const char* text, NetAddress& out, const NetAddress* base);

}  // namespace zunak
