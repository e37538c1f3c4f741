#include "platform/PlatformProcess.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/PlatformTime.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TimeLimits.h"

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
        EXPECT_LT(took, ztest::scaledLimitMs(5000));
    }
}

// The box runs in a child process of its own; here the headless box that nobody answers, so
// it stays up until something ends it.
TEST(MessageBox, AHeldBoxLivesInAChildThatEndsWithTheBox) {
    ScopedEnv hold("ZEMVO_HEADLESS", "hold");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    enum class End { QuitEvent, WindowClose, Dismissed };
    for (End end : {End::QuitEvent, End::WindowClose, End::Dismissed}) {
        SCOPED_TRACE(static_cast<int>(end));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::atomic<pid_t> box{0};
        std::thread ender([&] {
            box = ztest::waitForChild(getpid(), "zemvo-message-box", 10000);
            switch (end) {
            case End::QuitEvent: {
                // What SDL makes of SIGTERM and SIGINT.
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                break;
            }
            case End::WindowClose: ztest::pushWindowEvent(SDL_WINDOWEVENT_CLOSE); break;
            case End::Dismissed:
                // As if OK was pressed: the box's process ends by itself.
                if (box > 0) kill(box, SIGTERM);
                break;
            }
            if (box == 0) ztest::pushWindowEvent(SDL_WINDOWEVENT_CLOSE);  // never hang the test
        });
        plat::messageBox("Held text", "Held caption");
        ender.join();
        ASSERT_GT(box.load(), 0) << "no box process was started";
        // messageBox reaped it: the process is gone, not a zombie.
        EXPECT_NE(kill(box, 0), 0);
        // A close request stays queued for the engine's pump; a dismissed box leaves none.
        SDL_Event waiting[4];
        const int queued = SDL_PeepEvents(waiting, 4, SDL_PEEKEVENT, SDL_QUIT, SDL_WINDOWEVENT);
        EXPECT_EQ(queued, end == End::Dismissed ? 0 : 1);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
