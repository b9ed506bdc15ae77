/*
 * Maps the first word of a line to its statement through one constant table, in which two
 * spellings may share a meaning: NetArea gives netmail_area just as NetmailArea does, and elif
 * gives elseif.
 */
#include "sources/fidoconfig/statements.h"

#include "text/tokens.h"

namespace zunak {

namespace {

// The area statements first, as most lines of an areas file are theirs.
constexpr Keyword<Statement> statements[] = {
    {"EchoArea", Statement::echo_area},
    {"NetmailArea", Statement::netmail_area},
    {"NetArea", Statement::netmail_area},
    {"BadArea", Statement::bad_area},
    {"DupeArea", Statement::dupe_area},
    {"LocalArea", Statement::local_area},
    {"EchoAreaDefaults", Statement::echo_area_defaults},
    {"Address", Statement::address},
    {"if", Statement::if_},
    {"ifdef", Statement::ifdef},
    {"ifndef", Statement::ifndef},
    {"elseif", Statement::elseif},
    {"elif", Statement::elseif},
    {"else", Statement::else_},
    {"endif", Statement::endif},
    {"set", Statement::set},
    {"include", Statement::include},
    {"CommentChar", Statement::comment_char},
};

}  // namespace

Statement statement_of(const char* word, std::size_t length)
{
    // A word that is not in the table yields other, so an unknown statement is passed over.
    return meaning_of(word, length, statements, Statement::other);
}

}  // namespace zunak
