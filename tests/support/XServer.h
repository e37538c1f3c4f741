#pragma once
// An X server of a test's own (Xvfb) on a display it picks itself (-displayfd), with a window
// manager on it when asked; both are ended when the object goes. `display` stays empty when the
// server did not start.
#include <sys/types.h>

#include <string>

namespace ztest {

class XServer {
public:
    // `screen` as Xvfb takes it ("1280x1024x24"); `windowManager` starts
    // matchbox-window-manager on the display once it is up.
    explicit XServer(const std::string& screen = "1280x1024x24", bool windowManager = false);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether `pid` is the server's or its manager's process: what a test that collects the
    // processes left behind must not count.
    bool owns(pid_t pid) const { return pid > 0 && (pid == m_server || pid == m_manager); }

    // ":N", or empty.
    std::string display;

private:
    pid_t m_server = -1, m_manager = -1;
};

// Whether /usr/bin/`program` is there to be run.
bool installed(const std::string& program);

}  // namespace ztest
