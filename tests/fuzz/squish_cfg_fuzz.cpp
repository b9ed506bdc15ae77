// Squish.Cfg of any shape: the run never faults, every folder it appends is
// a record the next run reads back with the tag that was printed, and a
// second run on its result adds nothing. Where the first byte is odd,
// Include and AreasBBS lines are followed, and the same bytes stand in the
// files they are likeliest to name, so one input is read in both syntaxes
// and at any depth; else the run reads Squish.Cfg alone, as it does without
// a Follow line. Where the second bit of the first byte is set, the rules
// of real setups hold too: flags anywhere, Unix paths and a path map.
#include <cerrno>

#include "fuzz/fuzz_support.h"
#include "support/folder_records.h"

using namespace zunak;
using namespace zunak::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string old_list =
        record_bytes(named_record("Old", "fido.test", "C:\\OLD\\")) + record_bytes(named_record("", "", ""));
    const std::string squish(reinterpret_cast<const char*>(data), size);

    const bool follow = size > 0 && (data[0] & 1) != 0;
    const bool real_setup = size > 0 && (data[0] & 2) != 0;
    auto lay_out = [&squish, follow, real_setup](FakePlatform& os) {
        std::string settings = follow ? "Follow Include AreasBBS\n" : "";
        if (real_setup) settings += "AreaFlags Anywhere\nPathStyle Unix\nPathMap c:\\ /fido/\nPathMap /fido/x INC\n";
        if (!settings.empty()) os.put("zunak.cfg", settings);
        for (const char* name : {"Squish.Cfg", "inc.cfg", "areas.bbs"}) os.put(name, squish);
    };
    return check_two_runs(lay_out, old_list);
}
