// What the game costs while it waits for the player at its cap of 60 frames a second, next to
// the floor: a window that is cleared and presented 60 times a second and does nothing else.
// Both run as separate processes, interleaved; each is measured by the CPU time of all its
// threads (user + system, from /proc) over a stretch after it settled. Meant for a real display
// (Xvfb or a desktop), run from the project's root, where the game finds Resources/:
//   xvfb-run -s "-screen 0 1920x1080x24" build/bench_IdleBench [--rounds 3] [--seconds 5]
//            [--settle 4] [--game PATH] [--dir FOLDER]
// --game measures another build of the game (default: `nonogram` beside this program), --dir
// starts it in another folder. Its user data goes to a folder of its own below /tmp.
// Internally, `bench_IdleBench --clear-loop SECONDS` is the floor's process.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"
#include "platform/PlatformTime.h"
#include "platform/reference/ReferencePrograms.h"

namespace {

// CPU seconds per second of `args`' process over `seconds`, after `settle` seconds; then the
// process is asked to close (SIGTERM) and its exit status is kept.
double measure(const std::vector<std::string>& args, const std::string& dir, int settle, int seconds, int& status) {
    zbench::Child child = zbench::spawnChild(args, dir);
    if (child.pid < 0) return -1.0;
    plat::sleepMs(static_cast<std::uint32_t>(settle * 1000));
    const double cpu0 = zbench::processCpuSeconds(child.pid), wall0 = zbench::wallSeconds();
    plat::sleepMs(static_cast<std::uint32_t>(seconds * 1000));
    const double cpu1 = zbench::processCpuSeconds(child.pid), wall1 = zbench::wallSeconds();
    kill(child.pid, SIGTERM);
    std::string out;
    status = child.finish(out);
    if (cpu0 < 0 || cpu1 < 0) return -1.0;
    return (cpu1 - cpu0) / (wall1 - wall0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string loop = zbench::textOption(argc, argv, "--clear-loop", "");
    if (!loop.empty()) return plat::reference::runClearPresentLoop(std::atof(loop.c_str()), 60);

    const int rounds = zbench::intOption(argc, argv, "--rounds", 3);
    const int seconds = zbench::intOption(argc, argv, "--seconds", 5);
    const int settle = zbench::intOption(argc, argv, "--settle", 4);
    const std::string game = zbench::textOption(argc, argv, "--game", zbench::besideSelf("nonogram"));
    const std::string dir = zbench::textOption(argc, argv, "--dir", "");
    // A missing sound device would hold the game at its warning box.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The player's own profiles stay untouched.
    char userData[] = "/tmp/zemvo-idle-XXXXXX";
    if (mkdtemp(userData) == nullptr) return 1;
    setenv("XDG_DATA_HOME", userData, 1);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("Idle: %s against a clear-and-present loop at 60 frames a second; video driver %s; %d rounds of "
                "%d s after %d s to settle, interleaved\n",
                game.c_str(), driver ? driver : "(SDL's choice)", rounds, seconds, settle);
    const std::vector<std::vector<std::string>> programs = {
        {zbench::selfPath(), "--clear-loop", std::to_string(settle + seconds + 30)},
        {game},
    };
    const char* names[] = {"clear-present loop", "game"};
    std::vector<double> cpu[2];
    for (int round = 0; round < rounds; ++round) {
        std::printf("round %d:", round + 1);
        for (int k = 0; k < 2; ++k) {
            const int p = (round + k) % 2;
            int status = 0;
            const double c = measure(programs[p], p == 1 ? dir : "", settle, seconds, status);
            if (c < 0) {
                std::fprintf(stderr, "\n%s could not be measured\n", names[p]);
                return 1;
            }
            cpu[p].push_back(c);
            std::printf("  %s %.1f%% (exit %d)", names[p], c * 100.0, status);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    const double floor = zbench::median(cpu[0]), ours = zbench::median(cpu[1]);
    std::printf("\nmedian CPU (one core = 100%%): clear-present loop %.1f%%, game %.1f%%; game / loop %.2fx\n",
                floor * 100.0, ours * 100.0, ours / floor);
    std::filesystem::remove_all(userData);
    return 0;
}
