#include "sources/fidoconfig/area_options.h"

#include <cstring>

#include "fidonet/address.h"
#include "sources/fidoconfig/comment_rule.h"

namespace zunak {

namespace {

// What an option word is. The description first, which most area lines
// have, and the options that decide a folder; then the ones of a link, met
// after every link, then the tosser's own.
enum class OptionWord { other, base, pass, address, description, of_link, with_argument, alone };
constexpr Keyword<OptionWord> option_words[] = {
    {"-d", OptionWord::description},
    {"-b", OptionWord::base},
    {"-pass", OptionWord::pass},
    {"-a", OptionWord::address},
    {"-r", OptionWord::of_link},
    {"-w", OptionWord::of_link},
    {"-mn", OptionWord::of_link},
    {"-def", OptionWord::of_link},
    {"-lr", OptionWord::with_argument},
    {"-lw", OptionWord::with_argument},
    {"-p", OptionWord::with_argument},
    {"-$m", OptionWord::with_argument},
    {"-g", OptionWord::with_argument},
    {"-DupeCheck", OptionWord::with_argument},
    {"-DupeHistory", OptionWord::with_argument},
    {"-scan", OptionWord::with_argument},
    {"-tooOld", OptionWord::with_argument},
    {"-tooNew", OptionWord::with_argument},
    {"-h", OptionWord::alone},
    {"-hide", OptionWord::alone},
    {"-manual", OptionWord::alone},
    {"-nopause", OptionWord::alone},
    {"-mandatory", OptionWord::alone},
    {"-nolink", OptionWord::alone},
    {"-ccoff", OptionWord::alone},
    {"-keepunread", OptionWord::alone},
    {"-killread", OptionWord::alone},
    {"-keepsb", OptionWord::alone},
    {"-tinysb", OptionWord::alone},
    {"-killsb", OptionWord::alone},
    {"-nopack", OptionWord::alone},
    {"-debug", OptionWord::alone},
    {"-paused", OptionWord::alone},
    {"-noautoareapause", OptionWord::alone},
    {"-dosfile", OptionWord::alone},
};

bool read_base(const char* word, OptionBase& base)
{
    if (word == nullptr) return false;
    if (keyword_equal(word, "Squish"))
        base = OptionBase::squish;
    else if (keyword_equal(word, "Jam"))
        base = OptionBase::jam;
    else if (keyword_equal(word, "Msg"))
        base = OptionBase::msg;
    else
        return false;
    return true;
}

// -sbadd(...), -sbign(...) and their kin hold their argument between
// parentheses, blanks too: the words up to the closing one.
bool is_bracketed(const char* word)
{
    return word[0] == '-' && (word[1] == 's' || word[1] == 'S') && (word[2] == 'b' || word[2] == 'B')
        && std::strchr(word, '(') != nullptr;
}

void pass_bracketed(const char* word, LineTokens& tokens)
{
    for (const char* at = word; at != nullptr && std::strchr(at, ')') == nullptr;) at = tokens.next();
}

// A description in double quotes may hold blanks: it goes on to the first
// word of two bytes or more that ends in the quote. Only the quotes are
// looked at, the words before the last not split: one ends such a word
// where a byte of the word stands before it and the word ends after it.
void pass_description(LineTokens& tokens)
{
    if (tokens.peek() != '"') {
        tokens.next();
        return;
    }
    char* open = tokens.rest();
    for (char* quote = std::strchr(open + 1, '"'); quote != nullptr; quote = std::strchr(quote + 1, '"')) {
        const bool ends_word = quote[1] == '\0' || is_blank(quote[1]);
        if (ends_word && !is_blank(quote[-1])) {
            tokens.pass_to(quote + 1);
            return;
        }
    }
    tokens.pass_to(open + std::strlen(open));
}

}  // namespace

// A word this long was never taken for a link, domain or not.
constexpr std::size_t link_length_limit = 64;

bool is_link(const char* word, std::size_t word_length)
{
    // The usual link has no domain and is looked at as it stands; a word
    // with one is looked at no further than it.
    if (word_length < link_length_limit && has_address_form(word, word_length)) return true;
    const auto* domain = static_cast<const char*>(std::memchr(word, '@', word_length));
    if (domain == nullptr) return false;
    const auto length = static_cast<std::size_t>(domain - word);
    return length != 0 && length < link_length_limit && has_address_form(word, length);
}

bool read_dashed_option(char* word, LineTokens& tokens, AreaOptions& options, bool after_link, OptionFault& fault)
{
    switch (meaning_of(word, tokens.last_length(), option_words, OptionWord::other)) {
    case OptionWord::base: {
        const char* format = tokens.next();
        if (read_base(format, options.base)) return true;
        fault.word = word;
        fault.second = format;
        return false;
    }
    case OptionWord::pass: options.pass_through = true; return true;
    case OptionWord::address:
        options.address = tokens.next();
        if (options.address != nullptr) return true;
        fault.word = word;
        return false;
    case OptionWord::description: pass_description(tokens); return true;
    case OptionWord::with_argument: tokens.next(); return true;
    case OptionWord::alone: return true;
    case OptionWord::of_link:
        if (after_link) return true;
        break;
    case OptionWord::other:
        if (is_bracketed(word)) {
            pass_bracketed(word, tokens);
            return true;
        }
        break;
    }
    fault.word = word;
    return false;
}

}  // namespace zunak
