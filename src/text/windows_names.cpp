#include "text/windows_names.h"

#include <cstddef>
#include <cstring>

#include "text/ascii_case.h"
#include "text/path_text.h"

namespace zunak {

namespace {

bool is_ascii_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where the path's own names begin: after a drive letter and its colon,
// also behind the \\?\ form that passes a path to the system untouched.
const char* after_drive(const char* path)
{
    if (std::strncmp(path, "\\\\?\\", 4) == 0) path += 4;
    return is_ascii_letter(path[0]) && path[1] == ':' ? path + 2 : path;
}

// The first length bytes of name are word, ASCII letter case ignored.
bool spells(const char* name, std::size_t length, const char* word)
{
    if (std::strlen(word) != length) return false;
    for (std::size_t at = 0; at < length; ++at)
        if (capital(static_cast<unsigned char>(name[at])) != static_cast<unsigned char>(word[at])) return false;
    return true;
}

// A serial or printer port: COM or LPT and a digit, or one of the
// superscript digits that Windows takes for 1, 2 and 3 (UTF-8 here).
bool is_port(const char* name, std::size_t length)
{
    if (length < 4 || !(spells(name, 3, "COM") || spells(name, 3, "LPT"))) return false;
    if (length == 4) return name[3] >= '0' && name[3] <= '9';
    const auto lead = static_cast<unsigned char>(name[3]);
    const auto next = static_cast<unsigned char>(name[4]);
    return length == 5 && lead == 0xC2 && (next == 0xB9 || next == 0xB2 || next == 0xB3);
}

bool is_device(const char* name, std::size_t length)
{
    static constexpr const char* devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : devices)
        if (spells(name, length, device)) return true;
    return is_port(name, length);
}

}  // namespace

bool windows_reads_otherwise(const char* path)
{
    const char* names = after_drive(path);
    if (std::strchr(names, ':') != nullptr) return true;
    const char* name = file_name_part(names);
    const std::size_t length = std::strlen(name);
    if (length > 0 && (name[length - 1] == '.' || name[length - 1] == ' ')) return true;
    std::size_t stem = std::strcspn(name, ".");
    while (stem > 0 && name[stem - 1] == ' ') --stem;
    return is_device(name, stem);
}

}  // namespace zunak
