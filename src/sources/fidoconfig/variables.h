// The variables of a fidoconfig run: set lines, the two that are set from
// the start ([OS] and [module]) and the environment behind them, in fixed
// storage.
#pragma once

#include <cstddef>

#include "platform/program_environment.h"

namespace zunak {

inline constexpr int variable_limit = 256;  // besides OS and module
inline constexpr std::size_t variable_name_limit = 64;
inline constexpr std::size_t variable_value_limit = 1024;

enum class VariableSet { done, too_many, too_long };

class Variables {
public:
    // os_name: the value of [OS]; module: of [module].
    Variables(const char* os_name, const char* module);
    Variables(const Variables&) = delete;
    Variables& operator=(const Variables&) = delete;

    // Sets the name (ASCII case ignored) to the value; an empty value
    // clears it.
    VariableSet set(const char* name, std::size_t name_length, const char* value, std::size_t value_length);
    // The value set for the name, zero-terminated, or null; its length into
    // value_length where that is given.
    const char* find(const char* name, std::size_t name_length, std::size_t* value_length = nullptr) const;

private:
    struct Variable {
        std::size_t name_length;
        std::size_t value_length;
        char name[variable_name_limit];
        char value[variable_value_limit + 1];
    };
    int index_of(const char* name, std::size_t name_length) const;

    // The first two are OS and module; they count against no limit. Only
    // the entries in use are ever written, so the storage costs nothing
    // until a set line fills it.
    Variable entries_[variable_limit + 2];
    int count_ = 0;
};

// What a line becomes once its variables are replaced.
enum class Replaced { done, too_long, command };

// Replaces in text every [NAME] by its value (set, else the environment
// variable of that name as written, else nothing) and the escapes [[],
// [`], ["], ['] and [#] by their character, into out (size bytes, with a
// terminator); out_length: the bytes written. command: the line holds a
// backtick command, which is never run (out is then not to be read).
Replaced replace_variables(const char* text, char* out, std::size_t size, std::size_t& out_length,
    const Variables& variables, ProgramEnvironment& os);

// Whether the name is set or in the environment (ifdef).
bool variable_defined(const char* name, std::size_t name_length, const Variables& variables, ProgramEnvironment& os);

}  // namespace zunak
