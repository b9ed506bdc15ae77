// The CRC-32 (the common reflected one, polynomial 0xEDB88320) of tags.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zunak {

// The CRC-32 of a text of at most length bytes (it ends at a zero byte
// before that) as it reads with each ASCII letter a to z taken as its
// capital, the bytes themselves left as they are.
std::uint32_t crc32_capitals(const char* text, std::size_t length);

// The same for a text whose length is known, such as a token: every one of
// its length bytes is taken, so it need not be looked through for a zero
// byte first. For a text with no zero byte it gives what crc32_capitals
// gives.
std::uint32_t crc32_capitals_all(const char* text, std::size_t length);

}  // namespace zunak
