#include "squish/area_line.h"

#include <string_view>

#include "diag/diagnostics.h"
#include "settings/area_defaults.h"
#include "settings/import_rules.h"
#include "fidonet/address.h"
#include "squish/flag_rule.h"
#include "text/ascii_case.h"
#include "text/tokens.h"

namespace zunak {

namespace {

constexpr std::string_view area_keywords[] = {"NetArea", "BadArea", "DupeArea", "EchoArea"};

// The area type a first token of that length names, or -1. The four
// keywords begin with four different letters, so the first letter picks the
// one to compare.
int area_keyword_type(const char* token, std::size_t length)
{
    int type = -1;
    switch (capital(static_cast<unsigned char>(token[0]))) {
    case 'N': type = NetArea; break;
    case 'B': type = BadArea; break;
    case 'D': type = DupeArea; break;
    case 'E': type = EchoArea; break;
    default: return -1;
    }
    return keyword_is(token, length, area_keywords[type].data(), area_keywords[type].size()) ? type : -1;
}

void take_primary_address()
{
    if (primary_address_set) return;
    if (!parse_address(next_token(nullptr), primary_address, nullptr)) {
        line_error("Bad primary address");
        fatal("zunak", 616, "Fatal error");
    }
    primary_address_set = 1;
}

struct AreaFlags {
    AreaType type = EchoArea;
    std::uint16_t squish_base = 0;
    bool address_given = false;
    NetAddress address;
};

// Reads the flags up to the first token that is none; false when one of
// them refuses the line (its message has been reported).
bool read_flags(AreaFlags& area)
{
    const bool anywhere = import_rules.flags_anywhere;
    // The token after the last flag is only looked at, not split off.
    for (FlagWord word; (word = flag_word(next_token_start(), anywhere)) != FlagWord::line_end;) {
        char* flag = next_token(nullptr);
        if (word == FlagWord::other) continue;
        switch (flag[1]) {
        case '$':
            area.squish_base = 1;
            break;
        case '0':
            if (!pass_through_allowed(area.type, anywhere)) {
                line_error("Bad flag for this area type");
                return false;
            }
            area.type = PassThru;
            break;
        case 'p':
            if (area.address_given) {
                line_error("Address redefined");
                return false;
            }
            if (!parse_address(flag + 2, area.address, &primary_address)) {
                line_error("Bad area address");
                return false;
            }
            area.address_given = true;
            break;
        default:
            break;
        }
    }
    return true;
}

}  // namespace

void require_primary_address()
{
    if (primary_address_set) return;
    line_error("No primary address defined");
    fatal("zunak", 636, "Fatal error");
}

void complete_area(AreaType type, std::uint16_t squish_base, char* tag, std::size_t tag_length, char* path,
    std::size_t path_length, const NetAddress& own_address, AreaDefinition& out)
{
    out.type = type;
    out.squish_base = squish_base;
    out.tag = tag;
    out.path = path;
    out.tag_length = tag_length;
    out.path_length = path_length;
    // An own address reaches the folder only where it says something new,
    // or where the type asks to keep it.
    bool keep_address = area_defaults[type].explicit_ || !same_address(own_address, primary_address);
    out.address = keep_address ? own_address : NetAddress{};
}

int parse_area_line(char* line, AreaDefinition& out)
{
    return parse_area_words(next_token(line), out);
}

void upper_case_area(AreaDefinition& area)
{
    upper_case(area.tag, area.tag_length);
    upper_case(area.path, area.path_length);
}

int parse_area_words(char* keyword, AreaDefinition& out)
{
    int defined = read_area_words(keyword, out);
    if (defined) upper_case_area(out);
    return defined;
}

int read_area_words(char* keyword, AreaDefinition& out)
{
    if (keyword == nullptr || is_comment(keyword)) return 0;
    std::size_t keyword_length = token_length();
    if (keyword_is(keyword, keyword_length, "Address")) {
        take_primary_address();
        return 0;
    }
    int type = area_keyword_type(keyword, keyword_length);
    if (type < 0) return 0;
    require_primary_address();
    char* tag = next_token(nullptr);
    if (tag == nullptr) {
        line_error("No areatag");
        return 0;
    }
    std::size_t tag_length = token_length();
    char* path = next_token(nullptr);
    if (path == nullptr) {
        line_error("No basepath");
        return 0;
    }
    std::size_t path_length = token_length();

    AreaFlags area;
    area.type = static_cast<AreaType>(type);
    if (!read_flags(area)) return 0;
    complete_area(area.type, area.squish_base, tag, tag_length, path, path_length, area.address, out);
    return 1;
}

}  // namespace zunak
