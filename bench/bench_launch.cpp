// Start-up of the game against a bare Qt window, launched in turn from one
// run: time from launch to the first frame painted, and peak memory; once on
// a quiet machine and once with one core kept busy by a loop of our own, as
// on a family computer where another program is running. Each program
// reports its first frame on stderr, and a while later that it has settled
// with the bytes its pictures hold (see ui/app/FirstFrameReport.h); then its
// memory is read from /proc and sorted by what holds it, and it is ended.
// Peak memory is the kernel's record of the finished process.
//
// Usage: bench_launch GAME BARE [LAUNCHES [quiet|busy|both [GAME_OPTION]]]
// (needs a display). LAUNCHES is the number of launches of each program in
// each mode; GAME_OPTION is passed to the game alone, e.g. --fullscreen.
#include "ui/app/FirstFrameReport.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultLaunches = 25;
// Longest wait for a first frame before the launch counts as failed.
constexpr int kFrameLimitMs = 20000;
// Longest wait for the settled line after the first frame: the program's own
// settling time and a margin for a busy machine.
constexpr int kSettledLimitMs = ui::FirstFrameReport::kSettleMs + 3000;
constexpr double kKibPerMib = 1024;
constexpr double kBytesPerMib = 1024.0 * 1024.0;

constexpr double kQuietRatioGoal = 1.10;
constexpr double kBusyRatioGoal = 1.15;
constexpr double kMoreMemoryGoalMib = 10;

// What holds a settled program's resident memory, in MiB.
enum Holder { Heap, Pictures, Fonts, Libraries, WindowBuffers, Other, kHolders };
constexpr std::array<const char*, kHolders> kHolderNames{
    "heap, less pictures (anonymous memory)",    "pictures (decoded and stretched pixels)",
    "fonts (mapped font files and their index)", "libraries (shared objects mapped)",
    "window buffers (shared memory with X)",     "other (program file, locale, stack...)",
};

struct Launch {
    double firstFrameMs = -1;
    double peakMiB = -1;
    bool settled = false;
    std::array<double, kHolders> held{};
};

// Sorts one mapping of /proc/PID/smaps by its name.
Holder holderOf(std::string_view name) {
    const auto has = [&](std::string_view part) {
        return name.find(part) != std::string_view::npos;
    };
    if (name.empty() || name == "[heap]" || name == "[anon]" || has("[anon:")) {
        return Heap;
    }
    if (has("/fonts/") || has("fontconfig") || name.ends_with(".ttf") || name.ends_with(".otf")) {
        return Fonts;
    }
    if (has(".so")) {
        return Libraries;
    }
    if (has("SYSV") || has("/dev/shm/") || has("memfd:") || has("/drm")) {
        return WindowBuffers;
    }
    return Other;
}

// The resident memory of a running process by holder, from /proc/PID/smaps.
std::array<double, kHolders> residentOf(pid_t pid) {
    std::array<double, kHolders> held{};
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    Holder current = Other;
    while (std::getline(smaps, line)) {
        // A mapping's first line: "start-end perms offset dev inode [name]".
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(':') > line.find(' ')) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode, name;
            fields >> range >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, name);
            current = holderOf(name);
        } else if (line.starts_with("Rss:")) {
            held[current] += std::atof(line.c_str() + 4) / kKibPerMib;
        }
    }
    return held;
}

// Starts the program, waits for its first-frame line and then its settled
// line, reads its memory, ends it and reads its peak resident memory.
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
    auto settledBy = Clock::now() + std::chrono::milliseconds(kFrameLimitMs);
    const std::string_view settledPrefix = ui::FirstFrameReport::kSettledPrefix;
    while (!result.settled) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(settledBy - Clock::now());
        if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[512];
        const ssize_t got = read(err[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        seen.append(buffer, static_cast<std::size_t>(got));
        if (result.firstFrameMs < 0 &&
            seen.find(ui::FirstFrameReport::kLinePrefix) != std::string::npos) {
            const auto now = Clock::now();
            result.firstFrameMs = std::chrono::duration<double, std::milli>(now - start).count();
            settledBy = now + std::chrono::milliseconds(kSettledLimitMs);
        }
        const std::size_t settled = seen.find(settledPrefix);
        if (settled != std::string::npos && seen.find('\n', settled) != std::string::npos) {
            result.settled = true;
            result.held = residentOf(pid);
            const double pictures =
                std::atof(seen.c_str() + settled + settledPrefix.size()) / kBytesPerMib;
            result.held[Pictures] = pictures;
            result.held[Heap] -= pictures;
        }
    }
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
    double lowQuartile;
    double highQuartile;
    double min;
    double max;
};

double quantile(const std::vector<double>& sorted, double share) {
    const double place = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(place);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = place - static_cast<double>(below);
    return sorted[below] * (1 - weight) + sorted[above] * weight;
}

Figures figuresOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {quantile(values, 0.5), quantile(values, 0.25), quantile(values, 0.75), values.front(),
            values.back()};
}

// The launches of one mode: the game's and the bare window's, in turn.
struct Runs {
    std::vector<Launch> of[2];
    // Game over bare of the launches of one round, one after the other.
    std::vector<double> pairRatios;
    int failed[2] = {0, 0};
};

Runs compare(const std::array<const char*, 2>& programs, const std::array<const char*, 2>& options,
             int launches) {
    Runs runs;
    for (int round = 0; round < launches; ++round) {
        Launch pair[2];
        bool bothSeen = true;
        // Alternate which goes first, so neither always follows the other.
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2;
            pair[which] = launch(programs[which], options[which]);
            if (pair[which].firstFrameMs < 0 || pair[which].peakMiB < 0) {
                ++runs.failed[which];
                bothSeen = false;
                continue;
            }
            runs.of[which].push_back(pair[which]);
        }
        if (bothSeen) {
            runs.pairRatios.push_back(pair[0].firstFrameMs / pair[1].firstFrameMs);
        }
    }
    return runs;
}

template <typename Field>
std::vector<double> each(const std::vector<Launch>& launches, Field field) {
    std::vector<double> values;
    for (const Launch& launch : launches) {
        values.push_back(field(launch));
    }
    return values;
}

void printFigures(const char* what, const char* unit, const Figures& f) {
    std::printf("  %-5s %7.1f %-3s %7.1f  %7.1f  %7.1f  %7.1f\n", what, f.median, unit,
                f.lowQuartile, f.highQuartile, f.min, f.max);
}

// Prints one mode's start-up figures; false if a program never showed.
bool printStartUp(const char* mode, const Runs& runs, int launches, double goal) {
    std::printf("launch to first frame, %s, %d launches each\n", mode, launches);
    if (runs.of[0].empty() || runs.of[1].empty()) {
        std::printf("  no first frame seen (failures: game %d, bare %d)\n", runs.failed[0],
                    runs.failed[1]);
        return false;
    }
    std::printf("        median      quartiles         min      max\n");
    const Figures game =
        figuresOf(each(runs.of[0], [](const Launch& l) { return l.firstFrameMs; }));
    const Figures bare =
        figuresOf(each(runs.of[1], [](const Launch& l) { return l.firstFrameMs; }));
    printFigures("game", "ms", game);
    printFigures("bare", "ms", bare);
    const Figures pairs = figuresOf(runs.pairRatios);
    std::printf("  ratio %7.2f (goal at most %.2f); launch by launch: median %.2f, quartiles "
                "%.2f-%.2f\n",
                game.median / bare.median, goal, pairs.median, pairs.lowQuartile,
                pairs.highQuartile);
    if (runs.failed[0] + runs.failed[1] > 0) {
        std::printf("  failed launches: game %d, bare %d\n", runs.failed[0], runs.failed[1]);
    }
    return true;
}

void printMemory(const Runs& runs) {
    std::printf("peak memory, quiet (median, quartiles, min, max)\n");
    const Figures game = figuresOf(each(runs.of[0], [](const Launch& l) { return l.peakMiB; }));
    const Figures bare = figuresOf(each(runs.of[1], [](const Launch& l) { return l.peakMiB; }));
    printFigures("game", "MiB", game);
    printFigures("bare", "MiB", bare);
    std::printf("  more  %7.1f MiB (goal at most %.0f)\n", game.median - bare.median,
                kMoreMemoryGoalMib);
    std::printf("resident once settled, median MiB:      game    bare    more\n");
    for (int holder = 0; holder < kHolders; ++holder) {
        double median[2];
        for (int which = 0; which < 2; ++which) {
            std::vector<double> values;
            for (const Launch& launch : runs.of[which]) {
                if (launch.settled) {
                    values.push_back(launch.held[static_cast<std::size_t>(holder)]);
                }
            }
            median[which] = values.empty() ? 0 : figuresOf(values).median;
        }
        std::printf("  %-40s %6.1f  %6.1f  %6.1f\n", kHolderNames[static_cast<std::size_t>(holder)],
                    median[0], median[1], median[0] - median[1]);
    }
}

// A loop on the last core, standing for another program that keeps one core
// busy; pinned there so that it takes the same core in every launch.
pid_t startBusyCore() {
    const pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        CPU_SET(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)) - 1, &cores);
        sched_setaffinity(0, sizeof cores, &cores);
        volatile unsigned long spin = 0;
        while (true) {
            spin = spin + 1;
        }
    }
    return pid;
}

void stopBusyCore(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double loadAverage() {
    double load = -1;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME BARE [LAUNCHES [quiet|busy|both [GAME_OPTION]]]\n",
                     argv[0]);
        return 2;
    }
    const int launches = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultLaunches;
    const std::string_view modes = argc > 4 ? argv[4] : "both";
    setenv(ui::FirstFrameReport::kVariable, "1", 1);
    setenv(ui::FirstFrameReport::kMemoryVariable, "1", 1);
    const std::array<const char*, 2> programs{argv[1], argv[2]};
    const std::array<const char*, 2> options{argc > 5 ? argv[5] : nullptr, nullptr};
    if (options[0] != nullptr) {
        std::printf("the game started with %s\n", options[0]);
    }
    launch(programs[0], options[0]); // warms the disk cache and the X server for both
    launch(programs[1], options[1]);
    bool shown = true;
    if (modes != "busy") {
        std::printf("load average before: %.2f\n", loadAverage());
        const Runs quiet = compare(programs, options, launches);
        shown = printStartUp("quiet", quiet, launches, kQuietRatioGoal) && shown;
        if (shown) {
            printMemory(quiet);
        }
    }
    if (modes != "quiet") {
        const pid_t busy = startBusyCore();
        const Runs loaded = compare(programs, options, launches);
        stopBusyCore(busy);
        shown = printStartUp("one core busy (a loop pinned to the last core)", loaded, launches,
                             kBusyRatioGoal) &&
                shown;
    }
    return shown ? 0 : 1;
}
