#include "sources/squish/area_line.h"

#include "fidonet/address.h"
#include "sources/squish/flag_rule.h"
#include "text/ascii_case.h"

namespace zunak {

namespace {

// The area type that a first token of that length names, into type; false
// for a token that names none. The four keywords begin with four different
// letters, so the first letter picks the one to compare.
bool area_keyword_type(const char* token, std::size_t length, AreaType& type)
{
    switch (capital(static_cast<unsigned char>(token[0]))) {
    case 'N': type = AreaType::NetArea; break;
    case 'B': type = AreaType::BadArea; break;
    case 'D': type = AreaType::DupeArea; break;
    case 'E': type = AreaType::EchoArea; break;
    default: return false;
    }
    const std::string_view keyword = area_type_names[area_type_index(type)];
    return keyword_is(token, length, keyword.data(), keyword.size());
}

void take_primary_address(LineTokens& tokens, Settings& settings, Diagnostics& diagnostics)
{
    if (settings.primary_address_set) return;
    if (!parse_address(tokens.next(), settings.primary_address, nullptr)) {
        diagnostics.line_error("Bad primary address");
        diagnostics.fatal(616, "Fatal error");
    }
    settings.primary_address_set = true;
}

struct AreaFlags {
    AreaType type = AreaType::EchoArea;
    BaseFormat base = BaseFormat::msg_files;
    bool address_given = false;
    NetAddress address;
};

// Reads the flags up to the first token that is none; false when one of
// them refuses the line (its message has been reported).
bool read_flags(LineTokens& tokens, const Settings& settings, Diagnostics& diagnostics, AreaFlags& area)
{
    const bool anywhere = settings.import_rules.flags_anywhere;
    // The token after the last flag is only looked at, not split off.
    for (FlagWord word; (word = flag_word(tokens.peek(), anywhere)) != FlagWord::line_end;) {
        char* flag = tokens.next();
        if (word == FlagWord::other) continue;
        switch (flag[1]) {
        case '$':
            area.base = BaseFormat::squish;
            break;
        case '0':
            if (!pass_through_allowed(area.type, anywhere)) {
                diagnostics.line_error("Bad flag for this area type");
                return false;
            }
            area.type = AreaType::PassThru;
            break;
        case 'p':
            if (area.address_given) {
                diagnostics.line_error("Address redefined");
                return false;
            }
            if (!parse_address(flag + 2, area.address, &settings.primary_address)) {
                diagnostics.line_error("Bad area address");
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

void require_primary_address(const Settings& settings, Diagnostics& diagnostics)
{
    if (settings.primary_address_set) return;
    diagnostics.line_error("No primary address defined");
    diagnostics.fatal(636, "Fatal error");
}

void complete_area(AreaType type, BaseFormat base, char* tag, std::size_t tag_length, char* path,
    std::size_t path_length, const NetAddress& own_address, const Settings& settings, AreaDefinition& out)
{
    out.type = type;
    out.base = base;
    out.tag = tag;
    out.path = path;
    out.tag_length = tag_length;
    out.path_length = path_length;
    // An own address reaches the folder only where it says something new,
    // or where the type asks to keep it.
    bool keep_address = settings.defaults[area_type_index(type)].explicit_ || !same_address(own_address, settings.primary_address);
    out.address = keep_address ? own_address : NetAddress{};
}

bool read_area_line(char* keyword, LineTokens& tokens, Settings& settings, Diagnostics& diagnostics,
    AreaDefinition& out)
{
    if (keyword == nullptr || is_comment(keyword)) return false;
    std::size_t keyword_length = tokens.last_length();
    if (keyword_is(keyword, keyword_length, "Address")) {
        take_primary_address(tokens, settings, diagnostics);
        return false;
    }
    AreaType type = AreaType::EchoArea;
    if (!area_keyword_type(keyword, keyword_length, type)) return false;
    require_primary_address(settings, diagnostics);
    char* tag = tokens.next();
    if (tag == nullptr) {
        diagnostics.line_error("No areatag");
        return false;
    }
    std::size_t tag_length = tokens.last_length();
    char* path = tokens.next();
    if (path == nullptr) {
        diagnostics.line_error("No basepath");
        return false;
    }
    std::size_t path_length = tokens.last_length();

    AreaFlags area;
    area.type = type;
    if (!read_flags(tokens, settings, diagnostics, area)) return false;
    complete_area(area.type, area.base, tag, tag_length, path, path_length, area.address, settings, out);
    return true;
}

}  // namespace zunak
