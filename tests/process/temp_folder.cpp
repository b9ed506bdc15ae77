/*
 * Makes a uniquely named folder under the system's temporary directory, lets a test fill and
 * inspect it, and deletes it with its contents on destruction. The constructor sets path_ once, as
 * UTF-8 text. The file operations join a name to it with at() and convert through from_utf8 just
 * before they touch the file system, and names read back return through to_utf8.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include "process/zunak_process.h"

namespace zunak::testing {

namespace {

// Names are UTF-8 in the tests, as in zunak; on Windows a plain string would
// be read in the ANSI code page instead.
std::filesystem::path from_utf8(const std::string& name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string to_utf8(const std::filesystem::path& path)
{
    const std::u8string name = path.generic_u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace

TempFolder::TempFolder()
{
    // A name nobody else holds: create_directory tells whether it was new.
    std::random_device seed;
    std::mt19937_64 names(seed());
    // TMPDIR on POSIX, TMP or TEMP on Windows.
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = base / ("zunak-test-" + std::to_string(names() % 1000000000000ull));
        // False means the directory already existed, so the loop draws another number; an error
        // such as a missing base folder throws at once.
        if (std::filesystem::create_directory(candidate)) {
            path_ = to_utf8(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
}

TempFolder::~TempFolder()
{
    // With an error_code a failed removal is dropped; an exception leaving the destructor would
    // end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(from_utf8(path_), ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream file(from_utf8(at(name)), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so this one check also covers it.
    if (!file) throw std::runtime_error("cannot write " + name);
}

std::string TempFolder::read(const std::string& name) const
{
    std::ifstream file(from_utf8(at(name)), std::ios::binary);
    // Absence becomes ordinary text, so a test can compare it like contents.
    if (!file) return "<absent>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void TempFolder::make_directory(const std::string& name) const
{
    std::filesystem::create_directories(from_utf8(at(name)));
}

bool TempFolder::make_symbolic_link(const std::string& target, const std::string& name) const
{
#ifdef _WIN32
    std::error_code refused;
    std::filesystem::create_symlink(from_utf8(target), from_utf8(at(name)), refused);
    return !refused;
#else
    std::filesystem::create_symlink(from_utf8(target), from_utf8(at(name)));
    return true;
#endif
}

std::vector<std::string> TempFolder::names() const
{
    std::vector<std::string> result;
    // Lists the top level only, in an unspecified order, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(from_utf8(path_))) result.push_back(to_utf8(entry.path().filename()));
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace zunak::testing
