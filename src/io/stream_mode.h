// The ways a stream opens its file.
#pragma once

namespace zunak {

enum class StreamMode {
    read_text,     // the DOS text rules apply
    read_binary,   // bytes as they are
    create_binary  // a new file, written as bytes
};

// The mode as messages name it, in the letters of C's modes.
constexpr const char* mode_letters(StreamMode mode)
{
    switch (mode) {
    case StreamMode::read_text: return "rt";
    case StreamMode::read_binary: return "rb";
    case StreamMode::create_binary: break;
    }
    return "wb";
}

}  // namespace zunak
