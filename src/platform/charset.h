// How the bytes of a name are read as text.
#pragma once

namespace zunak {

// How the bytes of a file name or a tag written in a configuration file
// are read as text on Windows: in the OEM code page (as DOS and OS/2
// wrote them), the ANSI code page, or UTF-8. POSIX takes bytes as bytes.
enum class Charset { oem, ansi, utf8 };

}  // namespace zunak
