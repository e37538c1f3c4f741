#pragma once
// What the comparison benchmarks share: clocks (the calling thread's CPU time, wall time, a
// process's CPU time), medians, and running this executable or another one as a child process
// whose standard output is read back. Linux only (/proc).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace zbench {

// CPU seconds the calling thread has used.
inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds used so far by the threads of this process that carry `name` (as the kernel knows
// them: the name a thread gave itself), such as the GL device's drawing thread "gl-draw".
inline double namedThreadsCpuSeconds(const std::string& name) {
    double seconds = 0.0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(entry.path() / "comm");
        std::string threadName;
        std::getline(comm, threadName);
        if (threadName != name) continue;
        // The kernel's CPU clock of another thread of this process, by its id.
        const auto tid = static_cast<clockid_t>(std::stol(entry.path().filename().string()));
        timespec t{};
        if (clock_gettime(((~tid) << 3) | 6, &t) == 0)
            seconds += static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    return seconds;
}

// How often the calling thread has blocked so far (voluntary context switches).
inline long threadVoluntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

inline double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// User plus system CPU seconds of every thread of process `pid` so far; -1 when it is gone.
inline double processCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name (field 2) may hold spaces; the fields after it start past its ')'.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// This executable's path, and a file beside it.
inline std::string selfPath() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

inline std::string besideSelf(const std::string& name) {
    std::string self = selfPath();
    return self.substr(0, self.rfind('/') + 1) + name;
}

// A child process with its standard output on a pipe.
struct Child {
    pid_t pid = -1;
    int output = -1;

    // Everything the child writes, until it closes its output; then its exit status (-1 when
    // it did not exit normally).
    int finish(std::string& text) {
        char buffer[4096];
        ssize_t n = 0;
        while (output >= 0 && (n = read(output, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
        if (output >= 0) close(output);
        output = -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// `args` as a child process, in the folder `dir` when it is not empty.
inline Child spawnChild(const std::vector<std::string>& args, const std::string& dir = "") {
    Child child;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (child.pid < 0) close(pipeEnds[0]);
    else child.output = pipeEnds[0];
    return child;
}

// The number after "key=" in `text`, or -1.
inline double field(const std::string& text, const std::string& key) {
    std::size_t at = text.find(key + "=");
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size() + 1);
}

// The value after "--name" in argv, or `fallback`.
inline int intOption(int argc, char** argv, const std::string& name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return std::atoi(argv[i + 1]);
    return fallback;
}

inline std::string textOption(int argc, char** argv, const std::string& name, const std::string& fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return argv[i + 1];
    return fallback;
}

}  // namespace zbench
