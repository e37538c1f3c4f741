#include "platform/PlatformProcess.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/PlatformWindow.h"

extern char** environ;

namespace plat {

void exitProcess(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

void messageBox(const std::string& textUtf8, const std::string& captionUtf8) {
    std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
    std::fflush(stderr);
    const char* headless = std::getenv("ZEMVO_HEADLESS");
    if (headless && *headless) return;
    // SDL returns at once with an error when no display can show the box.
    // Owned by the application window when there is one.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, captionUtf8.c_str(), textUtf8.c_str(),
                             static_cast<SDL_Window*>(nativeWindowHandle()));
}

bool shellOpen(const std::string& path) {
    // A detached waiter reaps the child, so no zombie stays behind and the caller never blocks.
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([pid] { int status = 0; waitpid(pid, &status, 0); }).detach();
    return true;
}

}  // namespace plat
