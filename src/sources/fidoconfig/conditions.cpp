/*
 * Tracks which branch of each nested conditional block is being read and evaluates the comparisons
 * that decide it. The step methods move a stack of blocks and hand back an error text or null,
 * leaving the reporting to their caller. Blocks opened past the depth limit exist as a count
 * alone, so every step looks at that count before it touches the stack.
 */
#include "sources/fidoconfig/conditions.h"

#include <cstring>

#include "sources/fidoconfig/comment_rule.h"
#include "sources/fidoconfig/wildcard.h"
#include "text/ascii_case.h"
#include "text/tokens.h"

namespace zunak {

bool Conditions::elseif_looked_at() const
{
    if (overflow_ > 0 || depth_ == 0) return false;
    const Block& block = blocks_[depth_ - 1];
    return block.outer_active && !block.taken && !block.else_seen;
}

const char* Conditions::open(bool holds, const char* file, std::int32_t line)
{
    // Once one block has overflowed, later ones must be counted too, or their endifs would close
    // the wrong blocks. The 33rd nested if gives the message, a 34th gives null, and two endifs
    // then bring the count back to 0 while the 32 stored blocks stay open.
    if (overflow_ > 0 || depth_ == condition_depth_limit) {
        ++overflow_;
        return overflow_ == 1 ? "Conditions nested too deeply" : nullptr;
    }
    Block& block = blocks_[depth_];
    // Must be asked before depth_ grows: active() looks at the innermost stored block, which at
    // this point is still the surrounding one.
    block.outer_active = active();
    block.taking = block.outer_active && holds;
    block.taken = block.taking;
    block.else_seen = false;
    block.line = line;
    // A file's path fits a path buffer.
    std::strcpy(block.file, file);
    ++depth_;
    return nullptr;
}

const char* Conditions::elseif(bool holds)
{
    if (overflow_ > 0) return nullptr;
    if (depth_ == 0) return "Misplaced elseif";
    Block& block = blocks_[depth_ - 1];
    if (block.else_seen) return "Misplaced elseif";
    // Uses taken as the earlier branches left it, so the update has to follow. With if false,
    // elseif true, elseif true, taking runs false, true, false.
    block.taking = block.outer_active && !block.taken && holds;
    block.taken = block.taken || block.taking;
    return nullptr;
}

const char* Conditions::otherwise()
{
    if (overflow_ > 0) return nullptr;
    if (depth_ == 0) return "Misplaced else";
    Block& block = blocks_[depth_ - 1];
    if (block.else_seen) return "Misplaced else";
    block.else_seen = true;
    block.taking = block.outer_active && !block.taken;
    block.taken = true;
    return nullptr;
}

const char* Conditions::close()
{
    if (overflow_ > 0) {
        --overflow_;
        return nullptr;
    }
    if (depth_ == 0) return "Misplaced endif";
    --depth_;
    return nullptr;
}

namespace {

enum class Operator { equal, not_equal, mask_misses, mask_matches_op };

// The side from from to to, blanks and one pair of double quotes around it
// taken off, into out (zero-terminated).
void take_side(const char* from, const char* to, char* out)
{
    while (from < to && is_blank(*from)) ++from;
    while (to > from && is_blank(to[-1])) --to;
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (to - from >= 2 && *from == '"' && to[-1] == '"') {
        ++from;
        --to;
    }
    const std::size_t length = static_cast<std::size_t>(to - from);
    std::memcpy(out, from, length);
    out[length] = '\0';
}

}  // namespace

bool condition_holds(const char* text, bool& bad)
{
    bad = false;
    while (is_blank(*text)) ++text;
    bool negated = false;
    // Each test stops the chain at the ending zero, so a short text is not read past its end. The
    // blank is required: NOTE==x has no negation, and NOTE is its left side.
    if (capital(static_cast<unsigned char>(text[0])) == 'N' && capital(static_cast<unsigned char>(text[1])) == 'O'
        && capital(static_cast<unsigned char>(text[2])) == 'T' && is_blank(text[3])) {
        negated = true;
        text += 4;
    }
    const char* op = nullptr;
    Operator kind = Operator::equal;
    // The leftmost operator splits the text, so later ones belong to the right side: A==B!=C
    // compares A with B!=C.
    for (const char* at = text; at[0] != '\0' && op == nullptr; ++at) {
        if (at[1] == '=' && at[0] == '=') kind = Operator::equal;
        else if (at[1] == '=' && at[0] == '!') kind = Operator::not_equal;
        else if (at[1] == '~' && at[0] == '=') kind = Operator::mask_misses;
        else if (at[1] == '~' && at[0] == '!') kind = Operator::mask_matches_op;
        else continue;
        op = at;
    }
    if (op == nullptr) {
        // Returns before the negation is applied, so a text without an operator is false even
        // after not.
        bad = true;
        return false;
    }
    // Each side is part of a line of at most line_buffer_size bytes.
    char left[4096];
    char right[4096];
    take_side(text, op, left);
    take_side(op + 2, op + std::strlen(op), right);
    bool holds = false;
    switch (kind) {
    case Operator::equal: holds = keyword_equal(left, right) != 0; break;
    case Operator::not_equal: holds = keyword_equal(left, right) == 0; break;
    case Operator::mask_misses: holds = !mask_matches(left, right); break;
    case Operator::mask_matches_op: holds = mask_matches(left, right); break;
    }
    return negated ? !holds : holds;
}

}  // namespace zunak
