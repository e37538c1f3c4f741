#include "platform/PlatformProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/PlatformTime.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (m_had) m_old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_had) setenv(m_name.c_str(), m_old.c_str(), 1);
        else unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

}  // namespace

TEST(MessageBox, PrintsAndReturnsAtOnceWhenHeadlessOrWithoutADisplay) {
    for (const char* headless : {"1", static_cast<const char*>(nullptr)}) {
        ScopedEnv noHeadless("ZEMVO_HEADLESS", headless);
        ScopedEnv noX("DISPLAY", nullptr);
        ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
        testing::internal::CaptureStderr();
        std::uint32_t start = plat::millis();
        plat::messageBox("Some text", "Caption");
        std::uint32_t took = plat::millis() - start;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Caption: Some text\n"), std::string::npos) << err;
        EXPECT_LT(took, 5000u);
    }
}
