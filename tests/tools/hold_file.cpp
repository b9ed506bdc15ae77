// Holds a file open as another program would (a message editor, say), for
// the tests of what a run does meanwhile:
//   hold_file exclusive|write|read PATH READY RELEASE
// exclusive: open for writing, shared with nobody where the system shares
// (Windows); write: open for writing, others let read only, as an editor
// holds its list; read: open for reading, shared in every way. Then the word
// "held" (or "failed") is put at READY, and the file stays open until
// RELEASE exists.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

std::filesystem::path path_of(const char* utf8)
{
    const std::string text = utf8;
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// Written under another name first: the test reads the word whole or not
// at all.
void report(const std::filesystem::path& ready, const char* word)
{
    std::filesystem::path part = ready;
    part += ".part";
    std::ofstream(part) << word;
    std::filesystem::rename(part, ready);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) return 2;
    const std::string mode = argv[1];
    const bool writing = mode != "read";
    const std::filesystem::path file = path_of(argv[2]);
#ifdef _WIN32
    const DWORD access = writing ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    const DWORD share = mode == "exclusive" ? 0
        : writing                           ? FILE_SHARE_READ
                                            : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE held = CreateFileW(file.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool opened = held != INVALID_HANDLE_VALUE;
#else
    const int held = ::open(file.c_str(), writing ? O_WRONLY : O_RDONLY);
    const bool opened = held >= 0;
#endif
    report(path_of(argv[3]), opened ? "held" : "failed");
    if (!opened) return 1;
    while (!std::filesystem::exists(path_of(argv[4]))) std::this_thread::sleep_for(std::chrono::milliseconds(5));
#ifdef _WIN32
    CloseHandle(held);
#else
    ::close(held);
#endif
    return 0;
}
