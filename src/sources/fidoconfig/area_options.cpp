#include "sources/fidoconfig/area_options.h"

#include <cstring>

#include "fidonet/address.h"

namespace zunak {

namespace {

// The options of the tosser that take the next word as their argument.
constexpr const char* options_with_argument[] = {
    "-lr", "-lw", "-p", "-$m", "-g", "-DupeCheck", "-DupeHistory", "-scan", "-tooOld", "-tooNew",
};
// Those that stand alone.
constexpr const char* options_alone[] = {
    "-h", "-hide", "-manual", "-nopause", "-mandatory", "-nolink", "-ccoff", "-keepunread", "-killread",
    "-keepsb", "-tinysb", "-killsb", "-nopack", "-debug", "-paused", "-noautoareapause", "-dosfile",
};
// The options of a link, after it.
constexpr const char* link_options[] = {"-r", "-w", "-mn", "-def"};

template <std::size_t count>
bool one_of(const char* word, const char* const (&table)[count])
{
    for (const char* entry : table)
        if (keyword_equal(word, entry)) return true;
    return false;
}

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

// A description in double quotes may hold blanks: the words up to the one
// that ends in the closing quote.
void pass_description(LineTokens& tokens)
{
    const char* word = tokens.next();
    if (word == nullptr || word[0] != '"') return;
    for (std::size_t length = tokens.last_length(); length < 2 || word[length - 1] != '"';) {
        if ((word = tokens.next()) == nullptr) return;
        length = tokens.last_length();
    }
}

}  // namespace

bool is_link(const char* word)
{
    char address[64];
    const char* domain = std::strchr(word, '@');
    const std::size_t length = domain != nullptr ? static_cast<std::size_t>(domain - word) : std::strlen(word);
    if (length == 0 || length >= sizeof address) return false;
    std::memcpy(address, word, length);
    address[length] = '\0';
    const NetAddress base;
    NetAddress parsed;
    return parse_address(address, parsed, &base) != 0;
}

bool read_area_option(char* word, LineTokens& tokens, AreaOptions& options, bool& after_link, OptionFault& fault)
{
    if (word[0] != '-') {
        if (!is_link(word)) {
            fault.word = word;
            return false;
        }
        after_link = true;
        return true;
    }
    if (keyword_equal(word, "-b")) {
        const char* format = tokens.next();
        if (read_base(format, options.base)) return true;
        fault.word = word;
        fault.second = format;
        return false;
    }
    if (keyword_equal(word, "-pass")) {
        options.pass_through = true;
        return true;
    }
    if (keyword_equal(word, "-a")) {
        options.address = tokens.next();
        if (options.address != nullptr) return true;
        fault.word = word;
        return false;
    }
    if (keyword_equal(word, "-d")) {
        pass_description(tokens);
        return true;
    }
    if (one_of(word, options_with_argument)) {
        tokens.next();
        return true;
    }
    if (is_bracketed(word)) {
        pass_bracketed(word, tokens);
        return true;
    }
    if (one_of(word, options_alone) || (after_link && one_of(word, link_options))) return true;
    fault.word = word;
    return false;
}

}  // namespace zunak
