// The environment every test process runs in, set before main so that running a test binary by
// hand behaves exactly like running it under ctest. A variable already set from outside wins.
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "tests/support/TestPaths.h"

namespace {

// ThreadSanitizer stops at its first report with its own exit code (66), so a child process
// that ends with _Exit (death tests, the game) still fails instead of exiting 0 as if clean.
#define ZEMVO_TSAN_OPTIONS \
    "halt_on_error=1:suppressions='" ZEMVO_SOURCE_DIR "/tests/support/tsan.supp'"

struct TestEnvironment {
    TestEnvironment() {
        // SDL draws off screen on Mesa (no X needed), message boxes only print, and OpenAL's
        // default device is the silent null back-end unless a test picks another.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ZEMVO_HEADLESS", "1", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::string userData = (ztest::binaryDir() / "test-user-data").string();
        setenv("XDG_DATA_HOME", userData.c_str(), 0);
        // Child processes inherit it; the game and the tools have no __tsan_default_options.
        setenv("TSAN_OPTIONS", ZEMVO_TSAN_OPTIONS, 0);
        // SDL and EGL load the GL libraries and Mesa's driver at run time and unload them again.
        // Pinning them keeps their code mapped until exit, so the leak checker can still name the
        // library a leak at exit came from and its suppressions below apply.
        for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX.so.0",
                                "libGLdispatch.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
};

TestEnvironment gTestEnvironment;

}  // namespace

// Sanitizer settings, read by the runtime before any constructor runs.
extern "C" const char* __asan_default_options() {
    return "halt_on_error=1:abort_on_error=0";
}

extern "C" const char* __tsan_default_options() { return ZEMVO_TSAN_OPTIONS; }

extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

extern "C" const char* __lsan_default_suppressions() {
    // Leaks inside system libraries that live for the whole process.
    return "leak:libGLX_mesa\n"
           "leak:libEGL_mesa\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:swrast_dri\n"
           "leak:libSDL2\n"
           "leak:libopenal\n"
           "leak:libasound\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libGLX\n"
           "leak:libglapi\n"
           "leak:libEGL\n"
           "leak:libGL.so\n";
}
