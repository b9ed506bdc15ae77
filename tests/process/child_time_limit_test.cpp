// The process runner ends a program that runs past its time limit, and the
// test that started it fails naming it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "process/zunak_process.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zunak::testing {
namespace {

#ifndef _WIN32

// zunak waits for a writer of the FIFO it is to read as Squish.Cfg, and no
// writer comes: the runner ends it after a second.
TEST(ChildTimeLimit, AProgramThatRunsTooLongIsEndedAndNamed)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.at("Squish.Cfg").c_str(), 0600), 0);
    const char* before = std::getenv("ZUNAK_TEST_CHILD_TIMEOUT");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("ZUNAK_TEST_CHILD_TIMEOUT", "1", 1);
    std::string failure;
    try {
        run_zunak_process(folder, {"Squish.Cfg", "Med.Fld"});
    } catch (const std::runtime_error& overran) {
        failure = overran.what();
    }
    if (before != nullptr)
        ::setenv("ZUNAK_TEST_CHILD_TIMEOUT", kept.c_str(), 1);
    else
        ::unsetenv("ZUNAK_TEST_CHILD_TIMEOUT");
    EXPECT_EQ(failure, std::string(ZUNAK_BINARY) + " Squish.Cfg Med.Fld: ran longer than 1 s "
                                                   "(ZUNAK_TEST_CHILD_TIMEOUT) and was ended");
    // No reader is left on the FIFO: the program is gone.
    const int writer = ::open(folder.at("Squish.Cfg").c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_EQ(writer, -1);
    EXPECT_EQ(errno, ENXIO);
    if (writer >= 0) ::close(writer);
}

#endif

TEST(ChildTimeLimit, SixtySecondsUnlessTheVariableSaysOtherwise)
{
    const char* set = std::getenv("ZUNAK_TEST_CHILD_TIMEOUT");
    const int expected = set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : 60;
    EXPECT_EQ(child_time_limit_seconds(), expected);
}

}  // namespace
}  // namespace zunak::testing
