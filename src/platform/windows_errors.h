// Error numbers of the Windows platform layer. The system's Win32 codes sit
// above every errno value, so the errno values that the streams give for
// their own failures (EIO, EMFILE) never read as a system error and back.
// Plain arithmetic on the documented codes, so every build can test it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zunak {

inline constexpr int windows_error_base = 0x10000;

// Win32 system error codes fit in 16 bits (the low word of an HRESULT).
constexpr int windows_error(std::uint32_t code)
{
    return windows_error_base + static_cast<int>(code & 0xFFFFu);
}

constexpr bool is_windows_error(int error)
{
    return error >= windows_error_base;
}

constexpr std::uint32_t windows_code(int error)
{
    return static_cast<std::uint32_t>(error - windows_error_base);
}

}  // namespace zunak
