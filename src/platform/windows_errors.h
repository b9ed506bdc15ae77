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

// The Win32 codes with which CreateHardLinkW says the file system has no
// hard links for these names (FAT and exFAT, or a limit reached).
namespace win32 {
inline constexpr std::uint32_t invalid_function = 1;   // ERROR_INVALID_FUNCTION
inline constexpr std::uint32_t not_same_device = 17;   // ERROR_NOT_SAME_DEVICE
inline constexpr std::uint32_t not_supported = 50;     // ERROR_NOT_SUPPORTED
inline constexpr std::uint32_t too_many_links = 1142;  // ERROR_TOO_MANY_LINKS
}  // namespace win32

// What link_file gives for a failed CreateHardLinkW: links_not_supported
// where the install has to take the two renames, else the error number.
constexpr int link_failure(std::uint32_t code)
{
    if (code == win32::invalid_function || code == win32::not_same_device || code == win32::not_supported
        || code == win32::too_many_links)
        return links_not_supported;
    return windows_error(code);
}

}  // namespace zunak
