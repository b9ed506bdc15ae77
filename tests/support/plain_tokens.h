// Tokens the plain way, the reference the program's token split is held to.
#pragma once

#include <string>
#include <vector>

namespace zunak::testing {

// Tokens the plain way: a byte at a time, blanks and tabs between them, up
// to the first zero byte.
inline std::vector<std::string> plain_tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : line) {
        if (c == '\0') break;
        if (c == ' ' || c == '\t') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(token);
    return tokens;
}

}  // namespace zunak::testing
