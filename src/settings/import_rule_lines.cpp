/*
 * Applies the settings lines for path style, path maps, area flags and charset to an ImportRules.
 * A caller first asks whether the keyword belongs here, then passes the remaining words on to one
 * reader. Each reader gives null on success or a fixed message that the caller can report.
 */
#include "settings/import_rule_lines.h"

#include "text/tokens.h"

namespace zunak {

namespace {

const char* read_path_style(PathRules& paths, const RuleWords& rest)
{
    const char* style = rest.count == 1 ? rest.words[0] : "";
    if (keyword_equal(style, "DOS"))
        paths.style = PathStyle::dos_style;
    else if (keyword_equal(style, "Unix"))
        paths.style = PathStyle::unix_style;
    else
        return "Unknown path style";
    return nullptr;
}

const char* read_path_map(PathRules& paths, const RuleWords& rest)
{
    if (rest.count != 2) return "PathMap needs two paths";
    // A full table leaves the switch for the message below, which also covers a value that matches
    // no case.
    switch (add_path_map(paths, rest.words[0], rest.words[1])) {
    case PathMapAdded::added: return nullptr;
    case PathMapAdded::too_long: return "PathMap path too long";
    case PathMapAdded::table_full: break;
    }
    return "Too many path maps";
}

const char* read_area_flags(bool& flags_anywhere, const RuleWords& rest)
{
    const char* rule = rest.count == 1 ? rest.words[0] : "";
    if (keyword_equal(rule, "Anywhere"))
        flags_anywhere = true;
    else if (keyword_equal(rule, "First"))
        flags_anywhere = false;
    else
        return "Unknown flags rule";
    return nullptr;
}

// The charset is assigned only on a match, so an unknown word keeps the earlier choice, and of two
// valid lines the later one wins.
const char* read_charset(Charset& names, const RuleWords& rest)
{
    const char* charset = rest.count == 1 ? rest.words[0] : "";
    if (keyword_equal(charset, "OEM"))
        names = Charset::oem;
    else if (keyword_equal(charset, "ANSI"))
        names = Charset::ansi;
    else if (keyword_equal(charset, "UTF-8"))
        names = Charset::utf8;
    else
        return "Unknown charset";
    return nullptr;
}

}  // namespace

bool is_import_rule_line(const char* keyword)
{
    return keyword_equal(keyword, "PathStyle") || keyword_equal(keyword, "PathMap")
        || keyword_equal(keyword, "AreaFlags") || keyword_equal(keyword, "Charset");
}

// Call this only for a keyword that is_import_rule_line accepts: AreaFlags is not tested but is
// what remains after three comparisons, so another word would be read as a flags rule. A new
// keyword therefore needs a branch here as well as a place in that test.
const char* apply_import_rule_line(ImportRules& rules, const char* keyword, const RuleWords& rest)
{
    if (keyword_equal(keyword, "PathStyle")) return read_path_style(rules.paths, rest);
    if (keyword_equal(keyword, "PathMap")) return read_path_map(rules.paths, rest);
    if (keyword_equal(keyword, "Charset")) return read_charset(rules.names, rest);
    return read_area_flags(rules.flags_anywhere, rest);
}

}  // namespace zunak
