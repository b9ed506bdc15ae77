// Runs the built zunak as a separate process in a fresh temporary folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zunak::testing {

// Standard output and standard error as the program wrote them, except
// that on Windows, where every line ends with CR LF, the CR is dropped when
// all of them do; a line ending otherwise marks the bytes, so that it shows
// in every comparison.
struct ProcessResult {
    int status = -1;  // exit status, or -1 when a signal ended it
    bool killed = false;  // the kill of kill_after_microseconds ended it
    std::string out;
    std::string err;
};

struct ProcessOptions {
    long file_size_limit = -1;  // RLIMIT_FSIZE in bytes, SIGXFSZ ignored (POSIX only)
    std::string argv0;          // element 0 of the arguments; the program path when empty
    bool close_stdout = false;  // start zunak with standard output closed
    long kill_after_microseconds = -1;  // SIGKILL (TerminateProcess) the process after this long
    // Standard error on the same descriptor as standard output, so that
    // out holds both in the order they were written and err stays empty.
    bool merge_stderr_into_stdout = false;
    // "NAME=value" entries added to (or replacing those of) the environment
    // zunak starts with.
    std::vector<std::string> environment;
    // Called once zunak has started, before its end is waited for: the
    // test's part while the run is under way (feeding a FIFO it reads, a
    // second run meanwhile). Standard output and error are taken in only
    // afterwards, so the run must not print more than a pipe holds first.
    std::function<void()> while_running;
    // POSIX, for a test run as root: the user (and the group of the same
    // number, no others) that zunak runs as.
    int run_as_user = -1;
};

// Faults that the tests set up, for the running platform's own description
// of the error each one meets.
enum class Fault {
    create_on_taken_name,  // creating a file exclusively where a directory stands
    link_on_taken_name,    // a second name where a directory stands
    missing_folder,        // opening a file in a folder that does not exist
    missing_file,          // opening a file that does not exist in a folder that does
    directory_opened,      // opening a directory for reading
    file_too_large,        // writing past the file size limit
    delete_refused,        // deleting a directory as a file (on Windows also a read-only file)
};
std::string platform_description(Fault fault);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string at(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;  // "<absent>" when missing
    void make_directory(const std::string& name) const;
    // A symbolic link name that holds target. False where the system makes
    // none: the C++ library of Windows has no symbolic links (and wine
    // could not make one). On POSIX a refusal throws.
    bool make_symbolic_link(const std::string& target, const std::string& name) const;
    // Names in the folder, sorted.
    std::vector<std::string> names() const;

private:
    std::string path_;
};

// Sets the modification time of a file or a directory. (On Windows the C++
// library sets it through the C runtime, which opens no directory.)
void set_modification_time(const std::string& path, std::filesystem::file_time_type moment);

// How long a started program may run before the runner ends it and the
// test fails naming it: ZUNAK_TEST_CHILD_TIMEOUT seconds, 60 when unset.
int child_time_limit_seconds();
// The failure of a program that ran past that limit, once it is ended.
std::string overran_message(const std::string& program, const std::vector<std::string>& arguments);

// Runs zunak with the arguments, the folder as the current directory. A
// run longer than child_time_limit_seconds is ended and throws
// std::runtime_error with overran_message.
ProcessResult run_zunak_process(const TempFolder& folder, const std::vector<std::string>& arguments,
    const ProcessOptions& options = {}, const std::string& program = ZUNAK_BINARY);

}  // namespace zunak::testing
