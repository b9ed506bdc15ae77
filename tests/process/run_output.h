// What a run of the built zunak printed, taken apart, and the usual command
// line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process/zunak_process.h"

namespace zunak::testing {

inline const std::string process_banner_prefix = "zunak v" ZUNAK_VERSION " (Dec 22 1999) ";
inline const std::vector<std::string> standard_arguments{"Squish.Cfg", "Med.Fld"};

inline std::string banner_line(const ProcessResult& result)
{
    return result.out.substr(0, result.out.find('\n') + 1);
}

// Why zunak cannot run here under a library of its tests loaded with
// LD_PRELOAD; null when it can.
inline const char* preload_refused()
{
#ifdef ZUNAK_SANITIZED
    return "the sanitizer runtime must be loaded first and refuses another LD_PRELOAD library";
#else
    return ZUNAK_INTERRUPT_ONCE[0] == '\0' ? "no LD_PRELOAD libraries on this platform" : nullptr;
#endif
}

// Standard output after the banner line.
inline std::string tags_of(const ProcessResult& result)
{
    return result.out.substr(banner_line(result).size());
}

// A file of an example setup as shipped in examples/setup/.
inline std::string shipped_file(const std::string& setup, const std::string& name)
{
    std::FILE* file = std::fopen((std::string(ZUNAK_EXAMPLES) + "/" + setup + "/" + name).c_str(), "rb");
    EXPECT_NE(file, nullptr) << name;
    std::string bytes;
    if (file == nullptr) return bytes;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
    std::fclose(file);
    return bytes;
}

}  // namespace zunak::testing
