// The settings lines that set the import rules: each takes a fixed number
// of words, and a later PathStyle, AreaFlags or Charset line replaces an earlier one.
#pragma once

#include "settings/import_rules.h"
#include "settings/statement_words.h"

namespace zunak {

// The words of a line after its first, as far as a rule looks: a line
// with more than two is known to have more.
struct RuleWords {
    const char* words[3] = {};
    int count = 0;
};

// Whether keyword opens one of the rule lines.
bool is_import_rule_line(const char* keyword);

// Applies the rule line that keyword opens; no fault when it was good,
// else its fault (the rules are then as they were).
StatementFault apply_import_rule_line(ImportRules& rules, const char* keyword, const RuleWords& rest);

}  // namespace zunak
