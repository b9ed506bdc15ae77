// A fidoconfig of any shape: the run never faults, every folder it appends
// is a record the next run reads back with the tag that was printed, and a
// second run on its result adds nothing. The same bytes stand in the files
// an include is likeliest to name, in the current folder and beside the
// main file, so one input is read at any depth. Where the first byte is
// odd, zunak.cfg sets the rules of a real setup too: Unix paths, a path
// map, another module and the LocalArea row ignored; the environment holds
// a variable an input may name.
#include "fuzz/fuzz_support.h"
#include "support/folder_records.h"

using namespace zunak;
using namespace zunak::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string old_list =
        record_bytes(named_record("Old", "fido.test", "C:\\OLD\\")) + record_bytes(named_record("", "", ""));
    const std::string config(reinterpret_cast<const char*>(data), size);
    const bool real_setup = size > 0 && (data[0] & 1) != 0;
    auto lay_out = [&config, real_setup](FakePlatform& os) {
        std::string settings = "AreaFile Fidoconfig\n";
        if (real_setup)
            settings += "PathStyle Unix\nPathMap c:\\ /fido/\nFidoconfigModule golded\nLocalArea +Ignore\nPassThru\n";
        os.put("zunak.cfg", settings);
        os.environment["FIDO"] = "/home/fido";
        for (const char* name : {"Squish.Cfg", "areas", "inc", "fido/areas"}) os.put(name, config);
    };
    return check_two_runs(lay_out, old_list);
}
