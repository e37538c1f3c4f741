#include "tests/support/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace ztest {

namespace {

// Starts `argv` under `env` with its error output thrown away and `closeInChild` closed in it (-1:
// none); -1 on failure.
pid_t spawnQuiet(std::vector<std::string> argv, int closeInChild, char** env) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

bool installed(const std::string& program) { return access(("/usr/bin/" + program).c_str(), X_OK) == 0; }

XServer::XServer(const std::string& screen, bool windowManager) {
    int ends[2];
    if (pipe(ends) != 0) return;
    m_server = spawnQuiet({"/usr/bin/Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", screen,
                           "-nolisten", "tcp", "-noreset"},
                          ends[0], environ);
    close(ends[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd wait{ends[0], POLLIN, 0};
    char c = 0;
    while (m_server > 0 && poll(&wait, 1, 10000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) return;
    display = ":" + number;
    if (!windowManager) return;
    // The manager's own environment names the display.
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) variables.emplace_back(*e);
    variables.push_back("DISPLAY=" + display);
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    m_manager = spawnQuiet({"/usr/bin/matchbox-window-manager", "-use_titlebar", "no"}, -1, env.data());
    // Time for it to take the root window's events before the test maps a window.
    usleep(700 * 1000);
}

XServer::~XServer() {
    for (pid_t pid : {m_manager, m_server}) {
        if (pid <= 0) continue;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

}  // namespace ztest
