// The error numbers of the Windows platform layer: plain arithmetic, so it
// is tested on every platform.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "platform/windows_errors.h"

namespace zunak {
namespace {

TEST(WindowsErrors, SystemCodesNeverReadAsTheStreamsOwnErrors)
{
    for (int own : {EIO, EMFILE, EEXIST}) EXPECT_FALSE(is_windows_error(own)) << own;
    // 5 and 24 are also the numbers of EIO and EMFILE; 0 must still fail.
    for (std::uint32_t code : {0u, 5u, 24u, 1142u, 0xFFFFu}) {
        const int error = windows_error(code);
        EXPECT_TRUE(is_windows_error(error)) << code;
        EXPECT_NE(error, 0) << code;
        EXPECT_GT(error, 0) << code << ": above 0, as no answer of the platform but an error is";
        EXPECT_EQ(windows_code(error), code) << code;
    }
}

}  // namespace
}  // namespace zunak
