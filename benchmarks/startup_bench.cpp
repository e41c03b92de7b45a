// Starts the program and a bare Qt window in turn, in the same run, and
// prints the medians of their start-up to the first complete frame and of
// their peak resident memory after it, with the ratios.
// Usage: startup_bench CYCLEWORK_FIRSTFRAME BARE_FIRSTFRAME CYCLEWORK [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Two rounds, because the order of the programs alternates: each goes first once before anything
// is counted.
constexpr int kWarmUpRounds = 2;

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

struct FirstFrame {
    double startupMs;
    double peakRssMb;
};

// Starts a program with its standard output sent to out and returns at once; the caller still owns
// out and has to wait for the returned process. A program that cannot be started ends the whole
// benchmark with status 2.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so the check below uses that and not errno.
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(error));
        std::exit(2);
    }
    return pid;
}

// Runs a first-frame probe to its first frame and back out.
FirstFrame runProbe(const std::string& probe) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    // Taken before the spawn, so the figure includes creating the process and loading its
    // libraries.
    const long long started = monotonicNanoseconds();
    const pid_t pid = spawn(probe, {}, fds[1]);
    // The parent's copy of the write end has to go, or the read loop below would never see the end
    // of the output and would hang.
    close(fds[1]);
    std::string output;
    char buffer[256];
    // Reads until the probe exits and its end of the pipe closes. Waiting for the process first
    // could block both sides if the output filled the pipe.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long frameAt = 0;
    long long peakKb = 0;
    if (std::sscanf(output.c_str(), "first-frame %lld %lld", &frameAt, &peakKb) != 2 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not report a first frame: %s\n", probe.c_str(),
                     output.c_str());
        std::exit(2);
    }
    // The probe prints a reading of the same system-wide monotonic clock, so the two can be
    // subtracted: 5,180,000,000 less 5,000,000,000 nanoseconds is 180 ms.
    return {double(frameAt - started) / 1e6, double(peakKb) / 1024.0};
}

// Finds the line "VmHWM:" followed by blanks, a number and its unit; atoll skips the blanks and
// stops at the unit. The result is -1 if the file or the line is not there, as for a process that
// has ended.
long long peakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
    return -1;
}

// Peak memory of a program left running well past its first frame.
double peakRssAfter(const std::string& program, const std::vector<std::string>& arguments,
                    std::chrono::milliseconds settle) {
    const int null = open("/dev/null", O_WRONLY);
    const pid_t pid = spawn(program, arguments, null);
    close(null);
    std::this_thread::sleep_for(settle);
    // Has to come before the kill: a process that has ended no longer lists its memory. The error
    // is reported only after the kill and the wait, so no child is left behind.
    const long long kb = peakResidentKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (kb < 0) {
        std::fprintf(stderr, "%s ended before it could be measured\n", program.c_str());
        std::exit(2);
    }
    return double(kb) / 1024.0;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the mean of the
// middle two: 1, 3, 5, 9 gives 4. The list must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s CYCLEWORK_FIRSTFRAME BARE_FIRSTFRAME CYCLEWORK [ROUNDS]\n",
                     argv[0]);
        return 2;
    }
    const std::string cyclework = argv[1];
    const std::string bare = argv[2];
    const std::string program = argv[3];
    // A count that is zero, negative or not a number becomes 1, which keeps the lists given to
    // median from being empty.
    const int rounds = argc > 4 ? std::max(std::atoi(argv[4]), 1) : 21;

    std::vector<double> cycleworkMs, bareMs, cycleworkProbeMb, bareProbeMb;
    for (int round = 0; round < kWarmUpRounds + rounds; ++round) {
        // Alternate who goes first, so neither always finds the caches warm.
        const bool cycleworkFirst = round % 2 == 0;
        const FirstFrame first = runProbe(cycleworkFirst ? cyclework : bare);
        const FirstFrame second = runProbe(cycleworkFirst ? bare : cyclework);
        if (round < kWarmUpRounds) continue;
        // Undoes the alternation, so each figure lands in its own program's list whichever ran
        // first.
        const FirstFrame& ours = cycleworkFirst ? first : second;
        const FirstFrame& floor = cycleworkFirst ? second : first;
        cycleworkMs.push_back(ours.startupMs);
        bareMs.push_back(floor.startupMs);
        cycleworkProbeMb.push_back(ours.peakRssMb);
        bareProbeMb.push_back(floor.peakRssMb);
    }

    // The real binary, left running for several start-up times.
    const auto settle = std::chrono::milliseconds(std::max(1000, int(4 * median(cycleworkMs))));
    std::vector<double> programMb, bareStayMb;
    // The settling time above is four times the median start-up, but at least a second: 180 ms
    // gives 1000 ms, 400 ms gives 1600 ms. Both programs get the same time, and the bare window
    // needs "--stay" to keep running that long.
    for (int round = 0; round < 5; ++round) {
        programMb.push_back(peakRssAfter(program, {}, settle));
        bareStayMb.push_back(peakRssAfter(bare, {"--stay"}, settle));
    }

    const double ms = median(cycleworkMs), floorMs = median(bareMs);
    const double mb = median(programMb), floorMb = median(bareStayMb);
    std::printf("%-44s %10s %10s %7s\n", "figure (median)", "cyclework", "bare Qt", "ratio");
    std::printf("%-44s %7.1f ms %7.1f ms %7.2f\n", "start-up to first frame", ms, floorMs,
                ms / floorMs);
    std::printf("%-44s %7.1f MB %7.1f MB %7.2f\n", "peak RSS at first frame",
                median(cycleworkProbeMb), median(bareProbeMb),
                median(cycleworkProbeMb) / median(bareProbeMb));
    std::printf("%-44s %7.1f MB %7.1f MB %7.2f\n", "peak RSS of the running program", mb, floorMb,
                mb / floorMb);
    std::printf("(%d rounds of start-up, 5 of the running program)\n", rounds);
    return 0;
}
