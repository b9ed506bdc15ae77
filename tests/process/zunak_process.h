// Runs the built zunak as a separate process in a fresh temporary folder.
#pragma once

#include <string>
#include <vector>

namespace zunak::testing {

struct ProcessResult {
    int status = -1;  // exit status, or -1 when a signal ended it
    bool killed = false;  // the SIGKILL of kill_after_microseconds ended it
    std::string out;
    std::string err;
};

struct ProcessOptions {
    long file_size_limit = -1;  // RLIMIT_FSIZE in bytes, SIGXFSZ ignored
    std::string argv0;          // element 0 of the arguments; the program path when empty
    bool close_stdout = false;  // start zunak with standard output closed
    long kill_after_microseconds = -1;  // SIGKILL the process after this long
    // Standard error on the same descriptor as standard output, so that
    // out holds both in the order they were written and err stays empty.
    bool merge_stderr_into_stdout = false;
    // "NAME=value" entries added to (or replacing those of) the environment
    // zunak starts with.
    std::vector<std::string> environment;
};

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
    // Names in the folder, sorted.
    std::vector<std::string> names() const;

private:
    std::string path_;
};

// Runs zunak with the arguments, the folder as the current directory.
ProcessResult run_zunak_process(const TempFolder& folder, const std::vector<std::string>& arguments,
    const ProcessOptions& options = {}, const std::string& program = ZUNAK_BINARY);

}  // namespace zunak::testing
