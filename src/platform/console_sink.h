// Standard output and standard error: the capability of the console.
#pragma once

#include <cstddef>

#include "platform/call_result.h"
#include "platform/text_conversion.h"

namespace zunak {

class ConsoleSink : public virtual TextConversion {
public:
    // On Windows each is shown in the characters of its console, or, when
    // it is redirected, written in the console's output code page (the OEM
    // code page without a console), "?" for a character it lacks.
    virtual CallResult<> write_stdout(const char* data, std::size_t size) = 0;
    virtual CallResult<> write_stderr(const char* data, std::size_t size) = 0;

protected:
    ~ConsoleSink() = default;
};

}  // namespace zunak
