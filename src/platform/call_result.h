// What every call into the system gives back.
#pragma once

namespace zunak {

// The value of a call that only does something.
struct Done {};

// error: 0 when the call did what it was asked, else the system's error
// number (errno on POSIX; on Windows a Win32 code lifted above every errno
// value, windows_errors.h). No other number is ever given: an answer that
// is no failure (the path is no link, another process holds the lock, the
// file system keeps no second names) is a value.
//
// value: what the call found. After an error each call sets it to its own
// "nothing": false, 0, no_file, EntryKind::unknown. So a caller for whom
// "not known" means "no" may read the value alone.
template <typename Value = Done>
struct CallResult {
    int error = 0;
    Value value{};

    constexpr bool failed() const { return error != 0; }
};

}  // namespace zunak
