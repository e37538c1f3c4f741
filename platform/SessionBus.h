#pragma once
// The D-Bus session bus that SDL (screen-saver and input-method support) connects to. Without
// one named, libdbus "autolaunches" a bus: it starts dbus-launch, which forks a dbus-daemon, and
// both stay behind after the game has ended. The game never needs a bus of its own making, so
// before SDL starts an address is set that connects to the user's running bus or to none.
#include <string>

namespace plat {

// The address to set when the environment names none: `current` (DBUS_SESSION_BUS_ADDRESS,
// null when unset) is kept as it is (empty result: set nothing); otherwise the user's bus socket
// `runtimeDir`/bus (XDG_RUNTIME_DIR) when `socketExists` says it is there, else "disabled:",
// which no library can connect to or launch.
std::string sessionBusAddress(const char* current, const char* runtimeDir, bool (*socketExists)(const std::string&));

// Sets DBUS_SESSION_BUS_ADDRESS from sessionBusAddress for this process and its children.
void keepSessionBusFromAutolaunching();

}  // namespace plat
