// The process runner on POSIX: fork, pipes, exec.
#include "process/zunak_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include "platform/posix_platform.h"

// Runs a program as a child process and collects its output, its exit status and whether SIGKILL
// ended it. Argument and environment arrays are built before the fork; the child then sets up its
// descriptors, folder, limits and user in a fixed order and calls execve. The parent gives up its
// write ends, lets the caller's hook and the timed kill happen, and only then drains the pipes
// under a deadline. The child is waited for on each path after that, including the one that throws
// for an overrun. Two helpers set file times and turn a fault into the errno text of
// PosixPlatform.
extern char** environ;

namespace zunak::testing {

namespace {

// Takes in both pipes until the program closes them; false when the
// deadline passed first.
bool drain(int out_fd, int err_fd, std::string& out, std::string& err, std::chrono::steady_clock::time_point deadline)
{
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        // The cast drops fractions, so with less than a millisecond left the count is 0 and the
        // deadline counts as passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            for (const pollfd& fd : fds)
                if (fd.fd >= 0) ::close(fd.fd);
            return false;
        }
        // A timeout or an interrupted poll goes round again, where the time left is worked out
        // afresh.
        if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, a hang-up without data too: read then returns 0, which is
            // how the end of a pipe is noticed.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe stays in the array without
                // waking the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

// The test's own environment with the entries of added in place of any of
// the same name.
std::vector<std::string> environment_with(const std::vector<std::string>& added)
{
    std::vector<std::string> result;
    // "A=1=2" gives "A"; an entry without "=" is its own name, as find returns npos.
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

// The pointers refer into texts, which must outlive them and stay unchanged until execve; the
// closing null is the end mark execve looks for.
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
        if (options.close_stdout) ::close(1);
        // From here a relative program path is resolved against the folder. Failures in the child
        // surface as exit statuses: 126 for the folder, 125 for the user, 127 for execve.
        if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
        if (options.file_size_limit >= 0) {
            // An ignored signal stays ignored across execve, so a write past the limit fails with
            // EFBIG instead of ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.run_as_user >= 0) {
            const auto id = static_cast<uid_t>(options.run_as_user);
            // The user goes last: once root is given up, the groups can no longer be changed.
            if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) ::_exit(125);
        }
        ::execve(program.c_str(), argv.data(), environment.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    if (options.while_running) options.while_running();
    if (options.kill_after_microseconds >= 0) {
        ::usleep(static_cast<useconds_t>(options.kill_after_microseconds));
        ::kill(child, SIGKILL);
    }
    ProcessResult result;
    // The limit counts from here, so time spent in while_running or before the timed kill is not
    // part of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(child_time_limit_seconds());
    const bool ended = drain(out_pipe[0], err_pipe[0], result.out, result.err, deadline);
    if (!ended) ::kill(child, SIGKILL);
    int wait_status = 0;
    // A program may close both pipes and go on running.
    while (ended && ::waitpid(child, &wait_status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() < deadline) {
            ::usleep(10000);
            continue;
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &wait_status, 0);
        throw std::runtime_error(overran_message(program, arguments));
    }
    if (!ended) ::waitpid(child, &wait_status, 0);
    if (!ended) throw std::runtime_error(overran_message(program, arguments));
    // A program that exits before the timed kill remains a zombie until waited for, so the signal
    // changes nothing and its own status is reported, with killed false.
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    result.killed = WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == SIGKILL;
    return result;
}

void set_modification_time(const std::string& path, std::filesystem::file_time_type moment)
{
    std::filesystem::last_write_time(path, moment);
}

std::string platform_description(Fault fault)
{
    // EIO remains only for a value outside the enumerators.
    int error = EIO;
    switch (fault) {
    case Fault::create_on_taken_name:
    case Fault::link_on_taken_name: error = EEXIST; break;
    case Fault::missing_folder:
    case Fault::missing_file: error = ENOENT; break;
    case Fault::directory_opened:
    case Fault::delete_refused: error = EISDIR; break;
    case Fault::file_too_large: error = EFBIG; break;
    }
    PosixPlatform os;
    return os.describe_error(error);
}

}  // namespace zunak::testing
