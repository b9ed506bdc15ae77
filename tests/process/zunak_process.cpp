/*
 * Runs a program as a child process inside a temporary folder and collects its output and the way
 * it ended. Arguments and environment are prepared before the fork; the child then redirects its
 * streams, enters the folder, applies the limits and executes the program. The parent closes its
 * copies of the pipes' writing ends, without which end of file would never arrive, then drains
 * both pipes and only afterwards waits for the child.
 */
#include "process/zunak_process.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zunak::testing {

TempFolder::TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; otherwise the folder would land in the root directory.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zunak-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // Failure to clean up is ignored, because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream file(at(name), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + name);
}

std::string TempFolder::read(const std::string& name) const
{
    std::ifstream file(at(name), std::ios::binary);
    if (!file) return "<absent>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void TempFolder::make_directory(const std::string& name) const
{
    std::filesystem::create_directories(at(name));
}

std::vector<std::string> TempFolder::names() const
{
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

namespace {

// Takes in both pipes side by side until each reaches its end, then closes them. Reading one to
// its end first could hang: the child would block on the other once it filled up, and never
// finish.
void drain(int out_fd, int err_fd, std::string& out, std::string& err)
{
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        // A signal can interrupt the wait; simply ask again.
        if (::poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            // Bytes still buffered are returned even after the writer has gone, so the end shows
            // only as a result of zero.
            ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe no longer wakes the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// The test's own environment with the entries of added in place of any of
// the same name.
std::vector<std::string> environment_with(const std::vector<std::string>& added)
{
    std::vector<std::string> result;
    // The name is the text before the first equals sign, so TMPDIR=/a and TMPDIR=/b match. Without
    // a sign the whole entry is the name.
    auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string inherited = *entry;
        bool replaced = std::any_of(added.begin(), added.end(),
            [&](const std::string& new_entry) { return name_of(new_entry) == name_of(inherited); });
        if (!replaced) result.push_back(inherited);
    }
    result.insert(result.end(), added.begin(), added.end());
    return result;
}

// The pointers lead into texts, which must stay alive and unchanged while they are used. The null
// at the end is how execve finds the end of the list.
std::vector<char*> pointers_to(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProcessResult run_zunak_process(const TempFolder& folder, const std::vector<std::string>& arguments,
    const ProcessOptions& options, const std::string& program)
{
    int out_pipe[2];
    int err_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argv_text{options.argv0.empty() ? program : options.argv0};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers_to(argv_text);
    std::vector<std::string> environment_text = environment_with(options.environment);
    std::vector<char*> environment = pointers_to(environment_text);

    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out_pipe[1], 1);
        ::dup2(options.merge_stderr_into_stdout ? out_pipe[1] : err_pipe[1], 2);
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        ::close(out_pipe[1]);
        ::close(err_pipe[1]);
        // Done after standard error was set up, so a merged standard error keeps its own
        // descriptor on the pipe.
        if (options.close_stdout) ::close(1);
        // A failed change of folder gives status 126 and a failed execve 127. _exit leaves out the
        // exit handlers and buffered output copied from the test program.
        if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
        if (options.file_size_limit >= 0) {
            // An ignored signal stays ignored across execve, so a write past the limit fails with
            // an error the program can report instead of killing it.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(program.c_str(), argv.data(), environment.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    // The delay counts from the fork, so it includes the child's start-up. Output written before
    // the kill waits in the pipes.
    if (options.kill_after_microseconds >= 0) {
        ::usleep(static_cast<useconds_t>(options.kill_after_microseconds));
        ::kill(child, SIGKILL);
    }
    ProcessResult result;
    // Must come before waitpid: a child blocked on a full pipe would never end.
    drain(out_pipe[0], err_pipe[0], result.out, result.err);
    int wait_status = 0;
    ::waitpid(child, &wait_status, 0);
    // A child ended by a signal has no exit status and gets -1; killed is set just when that
    // signal was SIGKILL.
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    result.killed = WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == SIGKILL;
    return result;
}

}  // namespace zunak::testing
