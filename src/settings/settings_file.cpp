#include "settings/settings_file.h"

#include "diag/diagnostics.h"
#include "fidonet/address.h"
#include "settings/area_defaults.h"
#include "settings/followed_statements.h"
#include "settings/import_rule_lines.h"
#include "text/line_reader.h"
#include "text/tokens.h"
#include "zunak/run_state.h"

namespace zunak {

namespace {

void read_address_line()
{
    if (primary_address_set) {
        line_error("Primary address redefined");
        return;
    }
    if (parse_address(next_token(nullptr), primary_address, nullptr))
        primary_address_set = 1;
    else
        line_error("Bad primary address");
}

// Several Follow lines add up; a faulty word is skipped and the rest of the
// line still read, as with flags.
void read_follow_line()
{
    const char* word = next_token(nullptr);
    if (word == nullptr) line_error("Nothing to follow");
    for (; word != nullptr; word = next_token(nullptr)) {
        if (keyword_equal(word, "Include"))
            followed.include = true;
        else if (keyword_equal(word, "AreasBBS"))
            followed.areas_bbs = true;
        else
            line_error("Unknown statement to follow");
    }
}

// A rule line takes a fixed number of words; the words after them are
// only counted.
void read_import_rule_line(const char* keyword)
{
    RuleWords rest;
    for (const char* word = next_token(nullptr); word != nullptr && rest.count < 3; word = next_token(nullptr))
        rest.words[rest.count++] = word;
    if (const char* fault = apply_import_rule_line(import_rules, keyword, rest)) line_error(fault);
}

int settings_type(const char* word)
{
    for (int type = 0; type < area_type_count; ++type)
        if (keyword_equal(word, area_type_names[type])) return type;
    return -1;
}

template <typename Bits, typename Bit>
void apply_bit(Bits& bits, Bit bit, bool set)
{
    bits = static_cast<Bits>(set ? bits | bit : bits & ~bit);
}

void apply_flag(AreaDefaults& defaults, const char* word)
{
    if (word[0] != '+' && word[0] != '-') {
        line_error("Flag not signed");
        return;
    }
    bool set = word[0] == '+';
    const char* name = word + 1;
    std::uint16_t folder_flag = 0;
    std::uint32_t attribute = 0;
    if (name[0] == '\0')
        line_error("Empty flag");
    else if (keyword_equal(name, "Explicit"))
        defaults.explicit_ = set ? 1 : 0;
    else if (keyword_equal(name, "Ignore"))
        defaults.ignore = set ? 1 : 0;
    else if (find_folder_flag(name, folder_flag))
        apply_bit(defaults.folder_flags, folder_flag, set);
    else if (find_attribute(name, attribute))
        apply_bit(defaults.attributes, attribute, set);
    else
        line_error("Unknown flag");
}

void read_type_line(const char* word)
{
    int type = settings_type(word);
    if (type < 0) {
        line_error("Unknown area type");
        return;
    }
    AreaDefaults& defaults = area_defaults[type];
    // Every line that names a type brings its areas back in, unless it
    // says +Ignore again.
    defaults.ignore = 0;
    for (const char* flag = next_token(nullptr); flag != nullptr; flag = next_token(nullptr)) apply_flag(defaults, flag);
}

}  // namespace

void read_settings(Stream& stream, const char* name)
{
    source_name = name;
    line_number = 0;
    error_count = 0;
    primary_address_set = 0;

    char line[line_buffer_size];
    while (get_line(line, line_buffer_size, &stream) != nullptr) {
        ++line_number;
        char* word = next_token(line);
        if (word == nullptr || is_comment(word)) continue;
        if (keyword_equal(word, "Address"))
            read_address_line();
        else if (keyword_equal(word, "Follow"))
            read_follow_line();
        else if (is_import_rule_line(word))
            read_import_rule_line(word);
        else
            read_type_line(word);
    }
    if (stream.error) fatal("zunak", 494, "Zunak config file corrupt");
    if (error_count > 0) fatal("zunak", 495, "Errors in zunak config file");
}

}  // namespace zunak
