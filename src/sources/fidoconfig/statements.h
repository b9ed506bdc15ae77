// The statements of a fidoconfig that zunak reads, named by the first word
// of their line in any letter case.
#pragma once

#include <cstddef>

namespace zunak {

enum class Statement {
    other,  // any statement zunak passes over
    if_,
    ifdef,
    ifndef,
    elseif,  // elseif or elif
    else_,
    endif,
    set,
    include,
    comment_char,
    address,
    echo_area_defaults,
    echo_area,
    netmail_area,  // NetmailArea or NetArea
    bad_area,
    dupe_area,
    local_area,
};

// The statement that a first word of length bytes names.
Statement statement_of(const char* word, std::size_t length);

inline bool is_condition(Statement statement)
{
    return statement >= Statement::if_ && statement <= Statement::endif;
}

}  // namespace zunak
