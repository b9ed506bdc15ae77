#include "sources/fidoconfig/variables.h"

#include <cstring>

#include "text/ascii_case.h"

namespace zunak {

namespace {

bool same_name(const char* a, std::size_t a_length, const char* b, std::size_t b_length)
{
    return a_length == b_length && same_in_capitals(a, b, a_length);
}

// The one-character escapes: the bracketed character stands for itself.
bool is_escape(const char* at)
{
    const char c = at[1];
    return at[0] == '[' && (c == '[' || c == '`' || c == '"' || c == '\'' || c == '#') && at[2] == ']';
}

// A backtick command: a backtick, not in an escape, with another after it.
// Only the backticks are looked at: one stands in an escape exactly when a
// "[" is before it and a "]" after it, as the "[" before a backtick can
// belong to no escape before it (an escape ends in "]").
bool holds_command(const char* text)
{
    bool open = false;
    for (const char* at = std::strchr(text, '`'); at != nullptr; at = std::strchr(at + 1, '`')) {
        if (at != text && at[-1] == '[' && at[1] == ']') continue;
        if (open) return true;
        open = true;
    }
    return false;
}

// The value of the name: set, else the environment's (names that no set
// line could give are not looked up there); its length into value_length.
const char* value_of(const char* name, std::size_t name_length, const Variables& variables, ProgramEnvironment& os,
    std::size_t& value_length)
{
    if (const char* value = variables.find(name, name_length, &value_length)) return value;
    if (name_length == 0 || name_length > variable_name_limit) return nullptr;
    char written[variable_name_limit + 1];
    std::memcpy(written, name, name_length);
    written[name_length] = '\0';
    const char* value = os.environment_value(written).value;
    if (value != nullptr) value_length = std::strlen(value);
    return value;
}

}  // namespace

Variables::Variables(const char* os_name, const char* module)
{
    set("OS", 2, os_name, std::strlen(os_name));
    set("module", 6, module, std::strlen(module));
}

int Variables::index_of(const char* name, std::size_t name_length) const
{
    for (int i = 0; i < count_; ++i)
        if (same_name(entries_[i].name, entries_[i].name_length, name, name_length)) return i;
    return -1;
}

const char* Variables::find(const char* name, std::size_t name_length, std::size_t* value_length) const
{
    const int at = index_of(name, name_length);
    if (at < 0) return nullptr;
    if (value_length != nullptr) *value_length = entries_[at].value_length;
    return entries_[at].value;
}

VariableSet Variables::set(const char* name, std::size_t name_length, const char* value, std::size_t value_length)
{
    if (name_length > variable_name_limit || value_length > variable_value_limit) return VariableSet::too_long;
    int at = index_of(name, name_length);
    if (value_length == 0) {
        // Cleared: the last entry takes its place.
        if (at >= 0) entries_[at] = entries_[--count_];
        return VariableSet::done;
    }
    if (at < 0) {
        if (count_ == variable_limit + 2) return VariableSet::too_many;
        at = count_++;
        std::memcpy(entries_[at].name, name, name_length);
        entries_[at].name_length = name_length;
    }
    std::memcpy(entries_[at].value, value, value_length);
    entries_[at].value[value_length] = '\0';
    entries_[at].value_length = value_length;
    return VariableSet::done;
}

Replaced replace_variables(const char* text, char* out, std::size_t size, std::size_t& out_length,
    const Variables& variables, ProgramEnvironment& os)
{
    if (holds_command(text)) return Replaced::command;
    std::size_t length = 0;
    auto put = [&](const char* bytes, std::size_t count) {
        if (count >= size - length) return false;
        std::memcpy(out + length, bytes, count);
        length += count;
        return true;
    };
    // The bytes between the bracketed names and escapes are copied as they
    // stand. A bracket with no closing one after it stays, and so does
    // every bracket after it.
    const char* at = text;
    for (const char* open = std::strchr(at, '['); open != nullptr; open = std::strchr(at, '[')) {
        const char* close = std::strchr(open + 1, ']');
        if (close == nullptr) break;
        if (!put(at, static_cast<std::size_t>(open - at))) return Replaced::too_long;
        if (is_escape(open)) {
            if (!put(open + 1, 1)) return Replaced::too_long;
            at = open + 3;
            continue;
        }
        std::size_t value_length = 0;
        const char* value = value_of(open + 1, static_cast<std::size_t>(close - open - 1), variables, os, value_length);
        if (value != nullptr && !put(value, value_length)) return Replaced::too_long;
        at = close + 1;
    }
    if (!put(at, std::strlen(at))) return Replaced::too_long;
    out[length] = '\0';
    out_length = length;
    return Replaced::done;
}

bool variable_defined(const char* name, std::size_t name_length, const Variables& variables, ProgramEnvironment& os)
{
    std::size_t value_length = 0;
    return value_of(name, name_length, variables, os, value_length) != nullptr;
}

}  // namespace zunak
