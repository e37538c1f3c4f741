// The session bus address set before SDL starts: a given address is kept, the user's running bus
// is named, and otherwise an address no library can autolaunch a bus for.
#include <gtest/gtest.h>

#include <string>

#include "platform/SessionBus.h"

namespace {

bool busThere(const std::string& path) { return path == "/run/user/1000/bus"; }

}  // namespace

TEST(SessionBus, AnAddressIsSetOnlyWhereNoneIsGivenAndNeverOneThatLaunchesABus) {
    const struct {
        const char* current;
        const char* runtimeDir;
        const char* expected;
    } cases[] = {
        {"unix:path=/tmp/other", "/run/user/1000", ""},     // given: kept
        {"disabled:", nullptr, ""},                          // given, even one that disables
        {nullptr, "/run/user/1000", "unix:path=/run/user/1000/bus"},
        {"", "/run/user/1000", "unix:path=/run/user/1000/bus"},  // empty counts as unset
        {nullptr, "/run/user/1001", "disabled:"},            // no bus socket there
        {nullptr, "", "disabled:"},
        {nullptr, nullptr, "disabled:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current ? c.current : "(unset)") + " / " + (c.runtimeDir ? c.runtimeDir : "(unset)"));
        EXPECT_EQ(plat::sessionBusAddress(c.current, c.runtimeDir, busThere), c.expected);
    }
}
