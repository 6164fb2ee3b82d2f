// Start-up of the game against a bare Qt window, launched in turn from one
// run: time from launch to the first frame painted, and peak memory. Each
// program reports its first frame on stderr (see ui/app/FirstFrameReport.h);
// peak memory is the kernel's record of the finished process, taken after
// the window has settled.
//
// Usage: bench_launch GAME BARE [LAUNCHES [GAME_OPTION]]   (needs a display)
// GAME_OPTION is passed to the game alone, e.g. --fullscreen.
#include "ui/app/FirstFrameReport.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultLaunches = 15;
// Longest wait for a first frame before the launch counts as failed.
constexpr int kFrameLimitMs = 20000;
// Time the window gets after its first frame before it is ended, so that
// work it does just after showing counts towards its memory.
constexpr int kSettleMs = 1500;
constexpr double kKibPerMib = 1024;

struct Launch {
    double firstFrameMs = -1;
    double peakMiB = -1;
};

// Starts the program, waits for its first-frame line, lets it settle, ends
// it and reads its peak resident memory.
Launch launch(const char* program, const char* option) {
    int err[2];
    if (pipe(err) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(option), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    if (spawned != 0) {
        close(err[0]);
        return {};
    }
    Launch result;
    std::string seen;
    pollfd watch{err[0], POLLIN, 0};
    while (result.firstFrameMs < 0) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (waited.count() > kFrameLimitMs || poll(&watch, 1, kFrameLimitMs) <= 0) {
            break;
        }
        char buffer[512];
        const ssize_t got = read(err[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        seen.append(buffer, static_cast<std::size_t>(got));
        if (seen.find(ui::FirstFrameReport::kLinePrefix) != std::string::npos) {
            result.firstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    usleep(kSettleMs * 1000);
    kill(pid, SIGTERM);
    close(err[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
        result.peakMiB = static_cast<double>(usage.ru_maxrss) / kKibPerMib;
    }
    return result;
}

struct Figures {
    double median;
    double min;
    double max;
};

Figures figuresOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME BARE [LAUNCHES [GAME_OPTION]]\n", argv[0]);
        return 2;
    }
    const int launches = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultLaunches;
    setenv(ui::FirstFrameReport::kVariable, "1", 1);
    std::vector<double> frame[2];
    std::vector<double> memory[2];
    int failed[2] = {0, 0};
    const char* programs[2] = {argv[1], argv[2]};
    const char* options[2] = {argc > 4 ? argv[4] : nullptr, nullptr};
    launch(programs[0], options[0]); // warms the disk cache and the X server for both
    launch(programs[1], options[1]);
    for (int round = 0; round < launches; ++round) {
        // Alternate which goes first, so neither always follows the other.
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2;
            const Launch result = launch(programs[which], options[which]);
            if (result.firstFrameMs < 0 || result.peakMiB < 0) {
                ++failed[which];
                continue;
            }
            frame[which].push_back(result.firstFrameMs);
            memory[which].push_back(result.peakMiB);
        }
    }
    if (frame[0].empty() || frame[1].empty()) {
        std::printf("start-up: no first frame seen (failures: game %d, bare %d)\n", failed[0],
                    failed[1]);
        return 1;
    }
    const Figures gameFrame = figuresOf(frame[0]);
    const Figures bareFrame = figuresOf(frame[1]);
    const Figures gameMemory = figuresOf(memory[0]);
    const Figures bareMemory = figuresOf(memory[1]);
    std::printf("launch to first frame%s%s, %d launches each (median, min, max):\n",
                options[0] != nullptr ? ", game with " : "",
                options[0] != nullptr ? options[0] : "", launches);
    std::printf("  game  %7.1f ms  %7.1f  %7.1f\n", gameFrame.median, gameFrame.min, gameFrame.max);
    std::printf("  bare  %7.1f ms  %7.1f  %7.1f\n", bareFrame.median, bareFrame.min, bareFrame.max);
    std::printf("  ratio %7.2f (goal at most 1.25)\n", gameFrame.median / bareFrame.median);
    std::printf("peak memory (median, min, max):\n");
    std::printf("  game  %7.1f MiB %7.1f  %7.1f\n", gameMemory.median, gameMemory.min,
                gameMemory.max);
    std::printf("  bare  %7.1f MiB %7.1f  %7.1f\n", bareMemory.median, bareMemory.min,
                bareMemory.max);
    std::printf("  more  %7.1f MiB (goal at most 25)\n", gameMemory.median - bareMemory.median);
    if (failed[0] + failed[1] > 0) {
        std::printf("failed launches: game %d, bare %d\n", failed[0], failed[1]);
    }
    return 0;
}
