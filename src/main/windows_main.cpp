// The program's entry on Windows: the arguments arrive as UTF-16 and go on
// to the run as UTF-8, like every other path the program handles.
#include "driver/run.h"
#include "platform/windows_platform.h"

namespace {

// A command line holds at most 32767 UTF-16 units; one unit becomes at most
// three bytes of UTF-8, and every argument takes at least one unit.
constexpr std::size_t command_line_units = 32768;
char argument_bytes[3 * command_line_units + command_line_units];
const char* arguments[command_line_units + 1];

// The run's large buffers. Constant-initialized, so no code clears them
// at the start, and only the pages a run uses are ever touched.
constinit zunak::RunBuffers run_buffers;

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::size_t used = 0;
    int count = 0;
    for (; count < argc && count < static_cast<int>(command_line_units); ++count) {
        char* argument = argument_bytes + used;
        std::size_t written = zunak::utf8_from_wide(argv[count], argument, sizeof argument_bytes - used);
        if (written == 0) break;
        arguments[count] = argument;
        used += written;
    }
    arguments[count] = nullptr;
    zunak::WindowsPlatform os;
    return zunak::run(count, arguments, os, run_buffers);
}
