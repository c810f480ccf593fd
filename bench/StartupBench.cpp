// Starts the main window program and the bare-view program alternately, each several times, and
// compares the medians of the time from process start until each says it is ready, and of the peak
// memory each reports at that moment.
#include "Measure.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kRuns = 11;
constexpr int kReadyLimitMs = 60000;
constexpr double kTimeTarget = 1.3;
constexpr double kMemoryTarget = 1.2;

struct Start
{
    double seconds;
    double peakMb;
};

// Runs `program` once; its standard output must bring "READY <steady ns> <VmHWM kB>".
Start startOnce(const char* program)
{
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // The program's own notes (the sandbox warning and the like) would only clutter the report.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    char* const argv[] = {const_cast<char*>(program), nullptr};
    pid_t child = 0;
    const auto launched = std::chrono::steady_clock::now();
    if (posix_spawn(&child, program, &actions, nullptr, argv, environ) != 0) {
        std::perror(program);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    std::string text;
    char buffer[256];
    pollfd wait{out[0], POLLIN, 0};
    while (text.find('\n') == std::string::npos && poll(&wait, 1, kReadyLimitMs) > 0) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);

    long long readyNs = 0;
    long peakKb = 0;
    const bool ready = std::sscanf(text.c_str(), "READY %lld %ld", &readyNs, &peakKb) == 2;
    if (!ready)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!ready) {
        std::fprintf(stderr, "%s never reported that it was ready\n", program);
        std::exit(1);
    }
    const long long launchedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(launched.time_since_epoch()).count();
    return {static_cast<double>(readyNs - launchedNs) * 1e-9, static_cast<double>(peakKb) / 1024.0};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MAIN-WINDOW-PROGRAM BARE-VIEW-PROGRAM\n", argv[0]);
        return 2;
    }
    // The first start of each fills the system's file caches; it is not counted.
    startOnce(argv[1]);
    startOnce(argv[2]);

    std::vector<double> programTimes, baselineTimes, programMemory, baselineMemory;
    for (int run = 0; run < kRuns; ++run) {
        const Start program = startOnce(argv[1]);
        const Start baseline = startOnce(argv[2]);
        programTimes.push_back(program.seconds);
        baselineTimes.push_back(baseline.seconds);
        programMemory.push_back(program.peakMb);
        baselineMemory.push_back(baseline.peakMb);
    }
    bench::report("startup_time", "start until window shown and preview loaded",
                  bench::median(programTimes) * 1e3, "start until bare view shown and loaded",
                  bench::median(baselineTimes) * 1e3, "ms", kTimeTarget);
    bench::report("startup_peak_memory", "VmHWM at that moment", bench::median(programMemory),
                  "VmHWM at that moment", bench::median(baselineMemory), "MB", kMemoryTarget);
    return 0;
}
