// The program's entry on POSIX systems: the arguments are bytes already.
// ZUNAK_SYSTEM_SETTINGS, the system-wide settings file, comes from the build.
#include "driver/run.h"
#include "platform/posix_platform.h"

namespace {

// The run's large buffers. Constant-initialized, so no code clears them
// at the start, and only the pages a run uses are ever touched.
constinit zunak::RunBuffers run_buffers;

}  // namespace

int main(int argc, char** argv)
{
    zunak::PosixPlatform os(ZUNAK_SYSTEM_SETTINGS);
    return zunak::run(argc, argv, os, run_buffers);
}
