// The conditional blocks of fidoconfig: if, ifdef, ifndef, elseif (elif),
// else and endif, nested, and which lines they let be read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/path_text.h"

namespace zunak {

inline constexpr int condition_depth_limit = 32;

// The open blocks, innermost last.
class Conditions {
public:
    // Whether every enclosing condition holds.
    bool active() const { return overflow_ == 0 && (depth_ == 0 || blocks_[depth_ - 1].taking); }
    // Whether an elseif at this point would have its condition looked at:
    // the blocks around the innermost one hold and none of its branches
    // has yet.
    bool elseif_looked_at() const;

    // The line error of the step, or null. An if opened beyond the limit
    // counts as not taken up to its endif.
    const char* open(bool holds, const char* file, std::int32_t line);
    const char* elseif(bool holds);
    const char* otherwise();
    const char* close();

    // The blocks still open, outermost first, for "Condition not closed".
    int open_count() const { return depth_; }
    const char* opened_in(int block) const { return blocks_[block].file; }
    std::int32_t opened_at(int block) const { return blocks_[block].line; }

private:
    struct Block {
        bool outer_active;  // the blocks around it hold
        bool taking;        // the branch being read is taken
        bool taken;         // one of its branches has been
        bool else_seen;
        std::int32_t line;
        char file[path_buffer_size];
    };
    Block blocks_[condition_depth_limit];
    int depth_ = 0;
    int overflow_ = 0;  // ifs opened beyond the limit, none of them taken
};

// Evaluates the text after if or elseif: [not] A==B, A!=B (case ignored),
// A=~MASK, A!~MASK, blanks around the operator allowed, double quotes
// around either side taken off. =~ holds when the mask does not match, as
// the tosser's library has it. False for text with no operator (bad).
bool condition_holds(const char* text, bool& bad);

}  // namespace zunak
