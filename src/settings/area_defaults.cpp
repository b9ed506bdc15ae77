#include "settings/area_defaults.h"

#include "text/tokens.h"

namespace zunak {

namespace {

// FTS-0001 message attribute bits.
constexpr std::uint32_t attribute_private = 0x0001;
constexpr std::uint32_t attribute_kill_sent = 0x0080;
constexpr std::uint32_t attribute_local = 0x0100;

// Folder option bits.
constexpr std::uint16_t flag_add_origin = 0x0800;

constexpr AreaDefaults built_in_defaults[area_type_count] = {
    {0, 0, flag_add_origin | folder_netmail, attribute_private | attribute_kill_sent | attribute_local},
    {0, 0, 0x0000, attribute_local},
    {0, 0, 0x0000, attribute_local},
    {0, 0, flag_add_origin | folder_echomail, attribute_local},
    {0, 1, flag_add_origin | folder_echomail, attribute_local},
};

template <typename Keyword, typename Bit>
int find_keyword(const Keyword* table, const char* name, Bit& bit_out)
{
    for (const Keyword* entry = table; entry->name != nullptr; ++entry) {
        if (keyword_equal(name, entry->name)) {
            bit_out = entry->bit;
            return 1;
        }
    }
    return 0;
}

}  // namespace

AreaDefaults area_defaults[area_type_count] = {
    built_in_defaults[0], built_in_defaults[1], built_in_defaults[2], built_in_defaults[3], built_in_defaults[4],
};
NetAddress primary_address;
std::uint16_t primary_address_set = 0;

const char* const area_type_names[area_type_count] = {"NetArea", "BadArea", "DupeArea", "EchoArea", "PassThru"};

const FolderFlagKeyword folder_flag_keywords[] = {
    {"TwitFolder", 0x0100}, {"AddINTL", 0x0200},    {"AddDOMAIN", 0x0400},  {"AddOrigin", flag_add_origin},
    {"RandOrigin", 0x1000}, {"ShowTwits", 0x2000}, {"NoSentMail", 0x4000}, {nullptr, 0},
};

const AttributeKeyword attribute_keywords[] = {
    {"Private", attribute_private}, {"KillSnt", attribute_kill_sent}, {"Crash", 0x0002},
    {"Receipt", 0x1000},            {"Hold", 0x0200},                 {"Local", attribute_local},
    {nullptr, 0},
};

int find_folder_flag(const char* name, std::uint16_t& bit_out)
{
    return find_keyword(folder_flag_keywords, name, bit_out);
}

int find_attribute(const char* name, std::uint32_t& bit_out)
{
    return find_keyword(attribute_keywords, name, bit_out);
}

void reset_area_settings()
{
    for (int type = 0; type < area_type_count; ++type) area_defaults[type] = built_in_defaults[type];
    primary_address = NetAddress{};
    primary_address_set = 0;
}

}  // namespace zunak
