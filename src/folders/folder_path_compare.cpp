/*
 * Drops at most one separator from the end of each path, then compares lengths and finally bytes,
 * folding case only for the DOS style.
 */
#include "folders/folder_path_compare.h"

#include <cstring>

#include "text/ascii_case.h"

namespace zunak {

namespace {

std::size_t without_trailing_separator(const char* path, std::size_t length)
{
    // Only one goes: "a//" still keeps "a/", and a lone "/" becomes empty.
    return length > 0 && (path[length - 1] == '\\' || path[length - 1] == '/') ? length - 1 : length;
}

}  // namespace

bool same_folder_path(const char* a, std::size_t a_length, const char* b, std::size_t b_length, PathStyle style)
{
    a_length = without_trailing_separator(a, a_length);
    b_length = without_trailing_separator(b, b_length);
    if (a_length != b_length) return false;
    if (style != PathStyle::dos_style) return a_length == 0 || std::memcmp(a, b, a_length) == 0;
    return same_in_capitals(a, b, a_length);
}

}  // namespace zunak
