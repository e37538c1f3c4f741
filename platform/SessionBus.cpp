/*
 * Reads two environment variables, lets a function without environment access of its own choose
 * the address, and writes back only a non-empty result.
 */
#include "platform/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace plat {

namespace {

// stat follows symbolic links, so a link to a socket counts; a failed stat means no socket.
bool isSocket(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

std::string sessionBusAddress(const char* current, const char* runtimeDir, bool (*socketExists)(const std::string&)) {
    if (current != nullptr && *current != '\0') return std::string();
    if (runtimeDir != nullptr && *runtimeDir != '\0') {
        const std::string socket = std::string(runtimeDir) + "/bus";
        // For example, /run/user/1000 gives unix:path=/run/user/1000/bus.
        if (socketExists(socket)) return "unix:path=" + socket;
    }
    return "disabled:";
}

void keepSessionBusFromAutolaunching() {
    const std::string address =
        sessionBusAddress(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"), isSocket);
    if (!address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace plat
