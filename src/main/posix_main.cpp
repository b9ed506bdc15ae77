// The program's entry on POSIX systems: the arguments are bytes already.
// ZUNAK_SYSTEM_SETTINGS, the system-wide settings file, comes from the build.
#include "driver/run.h"
#include "platform/posix_platform.h"

namespace {

// The run's stream buffers, over a megabyte. Constant-initialized, so no
// code clears them at the start.
constinit zunak::StreamBlocks stream_blocks;

}  // namespace

int main(int argc, char** argv)
{
    zunak::PosixPlatform os(ZUNAK_SYSTEM_SETTINGS);
    return zunak::run(argc, argv, os, stream_blocks);
}
