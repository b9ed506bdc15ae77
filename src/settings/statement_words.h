// The words of the statements the settings file has beside its address and
// type lines (Follow, PathStyle, PathMap, AreaFlags, Charset and any that
// come): a word that begins with ";" ends the line, so a note may follow a
// statement, and a fault in a word is told with the word.
//
//   PathStyle Unix          ; the editor runs on this system too
#pragma once

#include "diag/diagnostics.h"
#include "text/tokens.h"

namespace zunak {

// The words after a statement's keyword, up to a word that begins with ";".
class StatementWords {
public:
    explicit StatementWords(LineTokens& tokens) : tokens_(tokens) {}

    // The next word, or null at the end of the line or at a note.
    const char* next()
    {
        if (ended_) return nullptr;
        const char* word = tokens_.next();
        ended_ = word == nullptr || is_comment(word);
        return ended_ ? nullptr : word;
    }

private:
    LineTokens& tokens_;
    bool ended_ = false;
};

// What is wrong with a statement: its message, and the word at fault; no
// word for a fault in the number of words, which no single word shows.
struct StatementFault {
    const char* message = nullptr;  // null: the statement was good
    const char* word = nullptr;
};

inline void report_statement_fault(Diagnostics& diagnostics, const StatementFault& fault)
{
    if (fault.message == nullptr) return;
    if (fault.word != nullptr)
        diagnostics.line_error_quoting(fault.message, fault.word);
    else
        diagnostics.line_error(fault.message);
}

}  // namespace zunak
