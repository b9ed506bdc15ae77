/*
 * Turns one PathStyle, PathMap, AreaFlags or Charset line, already split into words, into a change
 * of ImportRules. The caller first asks is_import_rule_line, then passes the same keyword to
 * apply_import_rule_line, which picks the reader for it. The readers print nothing: each returns a
 * StatementFault, empty when the line was good, and the caller reports it.
 */
#include "settings/import_rule_lines.h"

#include "text/tokens.h"

namespace zunak {

namespace {

// The fault of a line that takes one word and has another number of them,
// or whose one word is none it knows.
StatementFault unknown_word(const char* message, const RuleWords& rest)
{
    // With "Charset Foo" the fault quotes Foo; with "Charset OEM ANSI" the count is 2, so no word
    // is quoted.
    return {message, rest.count == 1 ? rest.words[0] : nullptr};
}

// The one word of a line, or "" for a line of another number of words,
// which no keyword equals.
const char* only_word(const RuleWords& rest)
{
    return rest.count == 1 ? rest.words[0] : "";
}

StatementFault read_path_style(PathRules& paths, const RuleWords& rest)
{
    const char* style = only_word(rest);
    if (keyword_equal(style, "DOS"))
        paths.style = PathStyle::dos_style;
    else if (keyword_equal(style, "Unix"))
        paths.style = PathStyle::unix_style;
    else
        return unknown_word("Unknown path style", rest);
    return {};
}

// The fault quotes whichever of the two paths was too long.
StatementFault read_path_map(PathRules& paths, const RuleWords& rest)
{
    if (rest.count != 2) return {"PathMap needs two paths"};
    switch (add_path_map(paths, rest.words[0], rest.words[1])) {
    case PathMapAdded::added: return {};
    case PathMapAdded::from_too_long: return {"PathMap path too long", rest.words[0]};
    case PathMapAdded::to_too_long: return {"PathMap path too long", rest.words[1]};
    // Leaves the switch for the message below, which quotes no word because neither path is at
    // fault.
    case PathMapAdded::table_full: break;
    }
    return {"Too many path maps"};
}

StatementFault read_area_flags(bool& flags_anywhere, const RuleWords& rest)
{
    const char* rule = only_word(rest);
    if (keyword_equal(rule, "Anywhere"))
        flags_anywhere = true;
    else if (keyword_equal(rule, "First"))
        flags_anywhere = false;
    else
        return unknown_word("Unknown flags rule", rest);
    return {};
}

StatementFault read_charset(Charset& names, const RuleWords& rest)
{
    const char* charset = only_word(rest);
    if (keyword_equal(charset, "OEM"))
        names = Charset::oem;
    else if (keyword_equal(charset, "ANSI"))
        names = Charset::ansi;
    else if (keyword_equal(charset, "UTF-8"))
        names = Charset::utf8;
    else
        return unknown_word("Unknown charset", rest);
    return {};
}

}  // namespace

// Must list the same keywords as apply_import_rule_line. One named here but not tested there would
// be read as AreaFlags.
bool is_import_rule_line(const char* keyword)
{
    return keyword_equal(keyword, "PathStyle") || keyword_equal(keyword, "PathMap")
        || keyword_equal(keyword, "AreaFlags") || keyword_equal(keyword, "Charset");
}

StatementFault apply_import_rule_line(ImportRules& rules, const char* keyword, const RuleWords& rest)
{
    if (keyword_equal(keyword, "PathStyle")) return read_path_style(rules.paths, rest);
    if (keyword_equal(keyword, "PathMap")) return read_path_map(rules.paths, rest);
    if (keyword_equal(keyword, "Charset")) return read_charset(rules.names, rest);
    // AreaFlags is the remaining case and is not tested, so the keyword must have passed
    // is_import_rule_line.
    return read_area_flags(rules.flags_anywhere, rest);
}

}  // namespace zunak
