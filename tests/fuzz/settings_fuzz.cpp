// zunak.cfg of any shape: a faulty file ends the run before anything is
// written; a good one only ever changes the bits its keywords name.
#include "fuzz/fuzz_support.h"

using namespace zunak::testing;

// The input becomes zunak.cfg unchanged, while Squish.Cfg is the same in each run, so a difference
// in outcome comes from the settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FakePlatform os;
    os.put("zunak.cfg", std::string(reinterpret_cast<const char*>(data), size));
    os.put("Squish.Cfg", "Address 2:5020/1\n"
                         "NetArea NET c:\\net -p2:5020/1\n"
                         "BadArea BAD c:\\bad -$\n"
                         "DupeArea DUPE c:\\dupe\n"
                         "EchoArea ECHO c:\\echo -p7\n"
                         "EchoArea PASS c:\\pass -0 -p2:5020/1\n");
    int status = run_standard(os);
    // Status 2, which reports faulty lines in Squish.Cfg, is left out: no settings may turn these
    // fixed lines into faults.
    require(status == 0 || status == 1 || status == 3, "exit status 0, 1 or 3");
    if (status == 3) {
        require(ends_with(os.err, "Errors in zunak config file (zunak 495)\n")
                || ends_with(os.err, "Zunak config file corrupt (zunak 494)\n")
                || os.err == "zunak.cfg 1: File is UTF-16 text\nFatal error (zunak 271)\n",
            "a settings file ends the run only for its own faults");
        // No Med.Fld was laid out, so either name could only come from this run.
        require(!os.has("Med.Fld") && !os.has("Med.tmp"), "nothing is written after faulty settings");
        return 0;
    }
    require(os.err.empty(), "good settings print nothing");
    std::vector<ListedRecord> records;
    require(read_list(os.get("Med.Fld"), records), "the new list is readable");
    // With no old list, each record in Med.Fld is new and must have its tag printed.
    require(records.size() == printed_tags(os).size(), "one tag printed for each folder");
    for (const ListedRecord& r : records) {
        // The mask holds the bits that must stay clear: a value of 0x0820 passes, 0x0822 fails on
        // 0x0002.
        require((r.folder_flags & 0x80CE) == 0, "no folder option outside the keywords and built-ins");
        require((r.attributes & ~0x1383u) == 0, "no attribute outside the keywords");
    }
    return 0;
}
