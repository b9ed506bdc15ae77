// Times whole runs of zunak against `cat Squish.Cfg Med.Fld > out` of the
// same files, each started as a process of its own with no shell between:
//   zunak_time_runs <zunak> <folder> <pairs> [check | against <other zunak>]
// The folder holds Squish.Cfg and Med.Fld.orig. Each pair is one run of
// each, taken in turn (which of the two goes first alternates, so a drift in
// the machine's speed falls on both). Before every run Med.Fld is put back
// from Med.Fld.orig and Med.bak removed; that is not timed. zunak's standard
// output goes to /dev/null, cat's to the file out. With "against", the
// second of each pair is the other build of zunak on the same files, in
// place of cat, its output to /dev/null too: a build beside a build. The
// time of a run is from just before posix_spawn to the return of wait4.
// Prints one line (with "against", the other build's median in cat's place):
//   zunak_median_us cat_median_us ratio_median ratio_min ratio_p10 ratio_p90 ratio_max zunak_peak_kib
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds;
    long peak_kib;
};

Run spawn_and_wait(const std::vector<std::string>& arguments, const char* output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        std::exit(2);
    }
    auto stop = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "%s ended with status %d\n", argv[0], status);
        std::exit(2);
    }
    return {std::chrono::duration<double>(stop - start).count(), usage.ru_maxrss};
}

void restore_list()
{
    std::filesystem::copy_file("Med.Fld.orig", "Med.Fld", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove("Med.bak");
}

double at_fraction(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 5 && std::string(argv[4]) == "check";
    const bool against = argc == 6 && std::string(argv[4]) == "against";
    if (argc != 4 && !check && !against) {
        std::fprintf(stderr, "usage: zunak_time_runs <zunak> <folder> <pairs> [check | against <other zunak>]\n");
        return 2;
    }
    const std::string zunak = std::filesystem::absolute(argv[1]).string();
    const std::string other = against ? std::filesystem::absolute(argv[5]).string() : std::string();
    std::filesystem::current_path(argv[2]);
    const int pairs = std::atoi(argv[3]);
    // A folder with a file "inputs" names every input file there, the area
    // file first and the list last (a fidoconfig with its includes and
    // zunak.cfg): cat reads them all.
    std::vector<std::string> inputs = {"Squish.Cfg", "Med.Fld"};
    if (std::ifstream listed("inputs"); listed) {
        inputs.clear();
        for (std::string name; listed >> name;) inputs.push_back(name);
    }
    std::vector<std::string> zunak_run = {zunak, inputs.front(), "Med.Fld"};
    std::vector<std::string> cat_run = {"/bin/cat"};
    cat_run.insert(cat_run.end(), inputs.begin(), inputs.end());
    // check: --check against the dry run -n -q, in place of the run against cat.
    if (check) {
        cat_run = {zunak, "-n", "-q", inputs.front(), "Med.Fld"};
        zunak_run.insert(zunak_run.begin() + 1, "--check");
    }
    const char* second_output = "out";
    if (against) {
        cat_run = zunak_run;
        cat_run.front() = other;
        second_output = "/dev/null";
    }

    std::vector<double> zunak_times, cat_times, ratios;
    long peak_kib = 0;
    const int warmup = 10;
    for (int i = -warmup; i < pairs; ++i) {
        Run z{}, c{};
        for (int turn = 0; turn < 2; ++turn) {
            restore_list();
            if ((turn == 0) == (i % 2 == 0))
                z = spawn_and_wait(zunak_run, "/dev/null");
            else
                c = spawn_and_wait(cat_run, second_output);
        }
        if (i < 0) continue;
        zunak_times.push_back(z.seconds);
        cat_times.push_back(c.seconds);
        ratios.push_back(z.seconds / c.seconds);
        peak_kib = std::max(peak_kib, z.peak_kib);
    }
    std::printf("%.1f %.1f %.3f %.3f %.3f %.3f %.3f %ld\n", at_fraction(zunak_times, 0.5) * 1e6,
        at_fraction(cat_times, 0.5) * 1e6, at_fraction(ratios, 0.5), at_fraction(ratios, 0.0), at_fraction(ratios, 0.1),
        at_fraction(ratios, 0.9), at_fraction(ratios, 1.0), peak_kib);
    return 0;
}
