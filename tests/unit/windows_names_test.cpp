// Names that Windows reads as another file than they spell.
#include <gtest/gtest.h>

#include "text/windows_names.h"

namespace zunak::testing {
namespace {

TEST(WindowsNames, StreamsTrailingDotsAndDevices)
{
    const struct {
        const char* path;
        bool read_otherwise;
    } cases[] = {
        // A stream of a file, and the drive's own colon.
        {"Med.Fld:x", true},
        {"C:\\fido\\Med.Fld:x", true},
        {"C:\\fido\\Med.Fld", false},
        {"C:Med.Fld", false},
        {"\\\\?\\C:\\fido\\Med.Fld", false},
        {"fido:\\Med.Fld", true},
        // A name that ends in a dot or a blank; in a folder's name it does no harm here.
        {"Med.Fld.", true},
        {"Med.Fld ", true},
        {"fido\\Med.", true},
        {"fido.\\Med.Fld", false},
        {"fido \\Med.Fld", false},
        // Devices in any case, with any extension, in any folder.
        {"CON", true},
        {"con.fld", true},
        {"CON.x.fld", true},
        {"nul .fld", true},
        {"c:\\fido\\Aux.Fld", true},
        {"fido/prn", true},
        {"C:NUL", true},
        {"CONIN$", true},
        {"conout$.fld", true},
        {"COM0", true},
        {"com9.fld", true},
        {"LPT0.x", true},
        {"lpt9", true},
        {"COM\xC2\xB9", true},
        {"lpt\xC2\xB2.fld", true},
        {"COM\xC2\xB3", true},
        // Names that only look like them.
        {"CONS", false},
        {"CO.N", false},
        {"ACON", false},
        {"COM", false},
        {"COM10", false},
        {"LPT", false},
        {"COM\xC2\xB4", false},
        {"COM\xC2\xB9x", false},
        {"CONIN", false},
        {"CON$", false},
        {" CON", false},
        {"CON_fld", false},
        {"con\\Med.Fld", false},
        {"Med.Fld", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(windows_reads_otherwise(c.path), c.read_otherwise) << c.path;
}

}  // namespace
}  // namespace zunak::testing
