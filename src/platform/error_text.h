// The words for an error number: the capability of the diagnostics.
#pragma once

namespace zunak {

class ErrorText {
public:
    // The standard description of an error number. A fact of the system.
    virtual const char* describe_error(int error) = 0;

protected:
    ~ErrorText() = default;
};

}  // namespace zunak
