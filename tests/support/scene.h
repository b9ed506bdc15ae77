// Whole runs on the fake file system, with the usual file names.
#pragma once

#include <map>
#include <string>

#include "support/fake_platform.h"

namespace zunak::testing {

inline const std::string banner_prefix = "zunak v" ZUNAK_VERSION " (Dec 22 1999) ";
inline const std::string primary = "Address 2:5020/1\n";
// The settings file of the current folder as --check's settings line
// names it, in the system's own form.
#ifdef _WIN32
inline const std::string current_folder_settings = ".\\zunak.cfg";
#else
inline const std::string current_folder_settings = "./zunak.cfg";
#endif
// Settings that follow both kinds of statement that name further files.
inline const std::string follow_both = primary + "Follow Include AreasBBS\n";

// Runs "zunak Squish.Cfg Med.Fld" from the program folder /opt/zunak.
inline int run_zunak(FakePlatform& os, const std::string& squish = "Squish.Cfg", const std::string& list = "Med.Fld")
{
    return run_in_process(os, {"/opt/zunak/zunak", squish, list});
}

// The number of the call to the platform named name, counting from 1, in a
// run of the scene that lay_out makes: the nth such call, or the last one
// when nth is 0. 0 when there is none.
template <typename LayOut>
long call_number(LayOut lay_out, const std::string& name, int nth = 0)
{
    FakePlatform probe;
    lay_out(probe);
    run_zunak(probe);
    long found = 0;
    int seen = 0;
    for (std::size_t i = 0; i < probe.call_log.size(); ++i) {
        if (probe.call_log[i] != name) continue;
        found = static_cast<long>(i) + 1;
        if (++seen == nth) break;
    }
    return nth == 0 || seen == nth ? found : 0;
}

// Standard output without its banner line.
inline std::string tags_printed(const FakePlatform& os)
{
    std::size_t end = os.out.find('\n');
    return end == std::string::npos ? os.out : os.out.substr(end + 1);
}

// Every file of the fake file system and its bytes.
inline std::map<std::string, std::string> contents(const FakePlatform& os)
{
    std::map<std::string, std::string> bytes;
    for (const auto& [path, node] : os.nodes) bytes[path] = node->bytes;
    return bytes;
}

}  // namespace zunak::testing
