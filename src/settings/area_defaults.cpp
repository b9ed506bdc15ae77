/*
 * Holds the flags and attribute bits that area types start with, and turns keywords into bits.
 * Settings copies built_in_defaults, and the type lines of the settings file change that copy with
 * the bits that find_folder_flag and find_attribute deliver. Both share one search, which stops at
 * a table's nameless last entry.
 */
#include "settings/area_defaults.h"

#include "folders/folder_header.h"
#include "text/tokens.h"

namespace zunak {

namespace {

// FTS-0001 message attribute bits.
constexpr std::uint32_t attribute_private = 0x0001;
constexpr std::uint32_t attribute_kill_sent = 0x0080;
constexpr std::uint32_t attribute_local = 0x0100;

// Folder option bits.
constexpr std::uint16_t flag_add_origin = 0x0800;

}  // namespace

// Rows follow the order of area_type_names, because read_type_line uses the index of the matched
// name to pick the defaults.
const AreaDefaults built_in_defaults[area_type_count] = {
    {false, false, flag_add_origin | folder_netmail, attribute_private | attribute_kill_sent | attribute_local},
    {false, false, 0x0000, attribute_local},
    {false, false, 0x0000, attribute_local},
    {false, false, flag_add_origin | folder_echomail, attribute_local},
    {false, true, flag_add_origin | folder_echomail, attribute_local},
    {false, false, 0x0000, attribute_local},
};

namespace {

// A template because the two tables hold bits of different widths. When no entry matches, bit_out
// keeps its old value.
template <typename Keyword, typename Bit>
bool find_keyword(const Keyword* table, const char* name, Bit& bit_out)
{
    for (const Keyword* entry = table; entry->name != nullptr; ++entry) {
        if (keyword_equal(name, entry->name)) {
            bit_out = entry->bit;
            return true;
        }
    }
    return false;
}

}  // namespace

const FolderFlagKeyword folder_flag_keywords[] = {
    {"TwitFolder", 0x0100}, {"AddINTL", 0x0200},    {"AddDOMAIN", 0x0400},  {"AddOrigin", flag_add_origin},
    {"RandOrigin", 0x1000}, {"ShowTwits", 0x2000}, {"NoSentMail", 0x4000}, {nullptr, 0},
};

// apply_flag searches this table second, so a name added to both tables would act as a folder
// flag.
const AttributeKeyword attribute_keywords[] = {
    {"Private", attribute_private}, {"KillSnt", attribute_kill_sent}, {"Crash", 0x0002},
    {"Receipt", 0x1000},            {"Hold", 0x0200},                 {"Local", attribute_local},
    {nullptr, 0},
};

bool find_folder_flag(const char* name, std::uint16_t& bit_out)
{
    return find_keyword(folder_flag_keywords, name, bit_out);
}

bool find_attribute(const char* name, std::uint32_t& bit_out)
{
    return find_keyword(attribute_keywords, name, bit_out);
}

}  // namespace zunak
