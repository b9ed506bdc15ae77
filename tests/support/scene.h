// Whole runs on the fake file system, with the usual file names.
#pragma once

#include <string>

#include "support/fake_platform.h"

namespace zunak::testing {

inline const std::string banner_prefix = "zunak v0.99.2 (Dec 22 1999) ";
inline const std::string primary = "Address 2:5020/1\n";

// Runs "zunak Squish.Cfg Med.Fld" from the program folder /opt/zunak.
inline int run_zunak(FakePlatform& os, const std::string& squish = "Squish.Cfg", const std::string& list = "Med.Fld")
{
    return run_in_process(os, {"/opt/zunak/zunak", squish, list});
}

// Standard output without its banner line.
inline std::string tags_printed(const FakePlatform& os)
{
    std::size_t end = os.out.find('\n');
    return end == std::string::npos ? os.out : os.out.substr(end + 1);
}

}  // namespace zunak::testing
