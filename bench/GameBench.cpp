// The whole game as a player meets it, next to the floor: a window that is only cleared and
// presented 60 times a second. Each round starts both as processes of their own, one after the
// other (the order turns every round), on a real display (Xvfb or a desktop), and takes the
// medians over the rounds:
//   - exec to the title settled (the splashes not clicked away, the fade over the title gone);
//   - idle on the title and in the 25 x 25 level, the pointer still: the process's CPU time (all
//     threads, user + system) per 10 s and the frames presented a second;
//   - 200 clicks that each open a filled cell of the 25 x 25 level, one every 50 ms: the
//     process's CPU, the frames a second while cells are clicked and opening (presented, and
//     ended by the loop, unchanged ones included), and the main thread's CPU per click above
//     what the same stretch costs idle;
//   - resident memory on the title and in the level.
// The game is the real one (the engine's entry and the game's start-up, the shipped Resources,
// a fresh user folder below /tmp) with a frame script, as the real-game tests run it: the script
// pushes real input into SDL's event queue (the play button, the name prompt's OK, the first
// pack's card, the level's card, the level start's play button, the cells) and reads the
// clocks. A new player has only the first level of a pack open; the script opens the pack's
// other levels in the registry before the level list shows, as winning them would.
//
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench_GameBench [--rounds 3] [--seconds 10] [--dir FOLDER]
//
// Run it from the project's root (where Resources/ is) or name that folder with --dir.
// Internally, `--clear-loop SECONDS` is the floor's process, `--picture-loop SECONDS` the floor's
// with one textured quad drawn and an OpenAL context open (its memory is printed beside the
// floor's), and `--play SECONDS` the game's.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/frame/AppFrame.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "game/app/startup/GameStartup.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/screens/browse/gcWindow_Level.h"
#include "game/screens/browse/gcWindow_Pack.h"
#include "platform/GpuDevice.h"
#include "platform/PlatformTime.h"
#include "platform/SessionBus.h"
#include "platform/reference/BenchInput.h"
#include "platform/reference/ReferencePrograms.h"

namespace {

// --- clocks of this process -----------------------------------------------------------------

double processCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Resident memory of process `pid` in MB (VmRSS), 0 when it cannot be read.
double residentMb(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

// What the game's process has spent up to now.
struct Sample {
    double wall = 0, cpu = 0, mainCpu = 0, drawCpu = 0;
    std::uint64_t frames = 0;  // presented
    std::uint64_t ended = 0;   // ended by the loop, presented or (unchanged) not

    static Sample now() {
        Sample s;
        s.wall = zbench::wallSeconds();
        s.cpu = processCpu();
        s.mainCpu = zbench::threadCpuSeconds();
        s.drawCpu = zbench::namedThreadsCpuSeconds("gl-draw");
        const plat::GpuDevice* device = gRenderer ? gRenderer->device() : nullptr;
        s.frames = device ? device->presentedFrames() : 0;
        s.ended = device ? static_cast<std::uint64_t>(device->frameStats().frames) : 0;
        return s;
    }
};

// One line to the parent: "name cpu=... wall=... fps=... main=... draw=... rss=...".
void report(const char* name, const Sample& a, const Sample& b) {
    const double wall = b.wall - a.wall;
    std::printf("%s cpu=%.4f wall=%.4f fps=%.2f main=%.5f draw=%.5f rss=%.1f\n", name, b.cpu - a.cpu, wall,
                double(b.frames - a.frames) / wall, b.mainCpu - a.mainCpu, b.drawCpu - a.drawCpu, residentMb("self"));
    std::fflush(stdout);
}

// --- the game's process ---------------------------------------------------------------------

gcGame& game() { return *gcConfig::instance()->gApp->game; }
ZCWindowManager& windows() { return *gcConfig::instance()->gApp->windowManager; }

bool shown(const char* name) {
    const ZCWindow* window = windows().findOpen(name);
    return window && window->showing && !window->hiding && !window->inTransition;
}

bool fading() { return windows().findOpen(gcLoaderScreen::FADE_TRANSITION) != nullptr; }

// The centre of a card of a paged list on the screen.
void clickItem(const ZCPagesItem* item) {
    ZEM::ZS_TRANSFORM3 world;
    item->gui->root->transform->toWorld(world);
    plat::reference::pushClick(int(world.position.x), int(world.position.y));
}

// A filled cell of the running level that is neither open nor opening; null when none is left.
const gcElement* hiddenFilledCell() {
    for (const gcElement* cell : game().gameplay.process.set(GEElementSet::ALL))
        if (cell->type == GEElement::SQUARE && !cell->opened && !cell->pending()) return cell;
    return nullptr;
}

bool cellsPending() {
    for (const gcElement* cell : game().gameplay.process.set(GEElementSet::ALL))
        if (cell->pending()) return true;
    return false;
}

constexpr int kClicks = 200;
constexpr double kClickPeriod = 0.05;
constexpr double kSettle = 1.0;
constexpr double kStepLimit = 60.0;

// The player's road, one step after another: each answers true when it is done, and is called
// once a frame until then with the seconds spent on it.
struct Step {
    const char* what;
    std::function<bool(double spent)> run;
};

std::vector<Step> gSteps;
std::size_t gStep = 0;
double gStepStart = 0;
ZCCallback::Function gGameFrame = nullptr;

int scriptedFrame(ZCCallback::Word word) {
    const int result = gGameFrame ? gGameFrame(word) : 1;
    const double now = zbench::wallSeconds();
    if (gStep >= gSteps.size()) return result;
    if (gStepStart == 0) gStepStart = now;
    if (gSteps[gStep].run(now - gStepStart)) {
        ++gStep;
        gStepStart = now;
    } else if (now - gStepStart > kStepLimit) {
        std::fprintf(stderr, "bench: the game did not get past \"%s\"\n", gSteps[gStep].what);
        std::fflush(stdout);
        std::_Exit(1);
    }
    return result;
}

int wrapFrameHook(ZCCallback::Word) {
    wrapFrameSlot(scriptedFrame, gGameFrame);
    return 1;
}

// Idle for `seconds` after kSettle, reported as `name`.
void idle(const char* name, double seconds) {
    auto start = std::make_shared<Sample>();
    gSteps.push_back({"settling", [](double spent) { return spent >= kSettle; }});
    gSteps.push_back({name, [start](double) {
                          *start = Sample::now();
                          return true;
                      }});
    gSteps.push_back({name, [start, name, seconds](double spent) {
                          if (spent < seconds) return false;
                          report(name, *start, Sample::now());
                          return true;
                      }});
}

int playGame(double seconds) {
    // The title settled: no splash clicked away, the fade over the first screen gone.
    gSteps.push_back({"the title", [](double) {
                          if (gGamePhase == 0 || fading() || !shown("Title") || !shown("Title_Top")) return false;
                          std::printf("title\n");
                          std::fflush(stdout);
                          return true;
                      }});
    idle("title", seconds);
    // Play; a new player is asked for a name and takes the default one.
    gSteps.push_back({"the play button", [](double) {
                          plat::reference::pushClick(512, 488);
                          return true;
                      }});
    gSteps.push_back({"the name prompt", [](double) {
                          if (!shown("Players_EditBox")) return false;
                          plat::reference::pushClick(424, 460);
                          return true;
                      }});
    gSteps.push_back({"the pack list", [](double) {
                          if (!shown("Packs") || fading()) return false;
                          auto* list = dynamic_cast<gcWindow_Pack*>(windows().findLoaded("Packs"));
                          if (!list || list->packs.items.empty()) return false;
                          // The first pack's levels open, as a player who won them has them.
                          ZCPackRegistry& packs = gcConfig::instance()->gApp->packRegistry;
                          for (ZCPagesItem* level : packs.category(ZCPackRegistry::CATEGORY_PACK).front().levels.items)
                              level->properties.setInt("is_open", 1);
                          clickItem(list->packs.items.front());
                          return true;
                      }});
    gSteps.push_back({"the level list", [](double) {
                          if (!shown("Levels") || fading()) return false;
                          auto* list = dynamic_cast<gcWindow_Level*>(windows().findLoaded("Levels"));
                          if (!list || !list->levels || list->levels->items.size() < 4) return false;
                          clickItem(list->levels->items[3]);  // the 25 x 25
                          return true;
                      }});
    gSteps.push_back({"the level start", [](double) {
                          if (!shown("GP_Start")) return false;
                          plat::reference::pushClick(512, 384 + 92);
                          return true;
                      }});
    gSteps.push_back({"the level", [](double) {
                          if (!game().gameplay.running || windows().findOpen("GP_Start") || fading()) return false;
                          if (game().gameplay.layout.grid.x != 25) {
                              std::fprintf(stderr, "bench: the level is not the 25 x 25\n");
                              std::_Exit(1);
                          }
                          // The pointer rests on the backdrop beside the field.
                          plat::reference::pushPointerMove(40, 740);
                          return true;
                      }});
    idle("level", seconds);
    // 200 clicks, each on a filled cell still hidden.
    auto start = std::make_shared<Sample>();
    auto clicks = std::make_shared<int>(0);
    auto quiet = std::make_shared<double>(0.0);
    auto busyEnd = std::make_shared<Sample>();
    gSteps.push_back({"the clicks", [start, clicks, quiet, busyEnd](double spent) {
                          if (*clicks == 0) *start = Sample::now();
                          if (*clicks < kClicks && spent >= *clicks * kClickPeriod) {
                              const gcElement* cell = hiddenFilledCell();
                              if (!cell) {
                                  std::fprintf(stderr, "bench: no hidden filled cell left\n");
                                  std::_Exit(1);
                              }
                              plat::reference::pushClick(int(cell->transform.position.x), int(cell->transform.position.y));
                              ++*clicks;
                          }
                          // Done once every cell opened and its animation had a second to end.
                          if (*clicks < kClicks || cellsPending()) return false;
                          if (*quiet == 0) {
                              *quiet = spent;
                              *busyEnd = Sample::now();
                          }
                          if (spent - *quiet < 1.0) return false;
                          // The frame rates while cells were clicked and opening: the quiet second
                          // after them presents nothing, as it should.
                          const double busy = busyEnd->wall - start->wall;
                          std::printf("busy wall=%.4f fps=%.2f loop=%.2f\n", busy,
                                      double(busyEnd->frames - start->frames) / busy,
                                      double(busyEnd->ended - start->ended) / busy);
                          report("clicks", *start, Sample::now());
                          return true;
                      }});
    gSteps.push_back({"closing", [](double) {
                          plat::reference::pushCloseRequest();
                          return true;
                      }});
    delete gAppCallbacks.slot(ZEM::SLOT_LOOP_START);
    gAppCallbacks.slot(ZEM::SLOT_LOOP_START) = ZCCallback::create(wrapFrameHook);
    char name[] = "nonogram";
    char* argv[] = {name, nullptr};
    const int result = engineMain(1, argv);
    std::fflush(stdout);
    std::_Exit(processExitStatus(result));
}

// --- the parent -----------------------------------------------------------------------------

struct Figures {
    double cpu = 0, wall = 0, fps = 0, main = 0, draw = 0, rss = 0;
    bool seen = false;
};

Figures parse(const std::string& line) {
    Figures f;
    f.cpu = zbench::field(line, "cpu");
    f.wall = zbench::field(line, "wall");
    f.fps = zbench::field(line, "fps");
    f.main = zbench::field(line, "main");
    f.draw = zbench::field(line, "draw");
    f.rss = zbench::field(line, "rss");
    f.seen = true;
    return f;
}

struct GameRun {
    double toTitle = -1;
    Figures title, level, clicks;
    double busyFps = 0, busyLoopFps = 0;
    int status = -1;
};

// Reads the child's lines as they come, each stamped on arrival.
GameRun runGame(const std::string& dir, double seconds) {
    GameRun run;
    const double started = zbench::wallSeconds();
    zbench::Child child = zbench::spawnChild({zbench::selfPath(), "--play", std::to_string(seconds)}, dir);
    if (child.pid < 0) return run;
    std::string pending;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(child.output, buffer, sizeof buffer)) > 0) {
        pending.append(buffer, std::size_t(n));
        std::size_t end = 0;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line == "title") run.toTitle = zbench::wallSeconds() - started;
            else if (line.rfind("title ", 0) == 0) run.title = parse(line);
            else if (line.rfind("level ", 0) == 0) run.level = parse(line);
            else if (line.rfind("clicks ", 0) == 0) run.clicks = parse(line);
            else if (line.rfind("busy ", 0) == 0) {
                run.busyFps = zbench::field(line, "fps");
                run.busyLoopFps = zbench::field(line, "loop");
            }
        }
    }
    std::string rest;
    run.status = child.finish(rest);
    return run;
}

struct FloorRun {
    double cpu = -1, fps = 0, rss = 0;
};

// `mode`: "--clear-loop", or "--picture-loop" for the loop that draws a picture with sound open.
FloorRun runFloor(double seconds, const char* mode = "--clear-loop") {
    FloorRun run;
    zbench::Child child = zbench::spawnChild({zbench::selfPath(), mode, std::to_string(kSettle + seconds + 0.5)});
    if (child.pid < 0) return run;
    plat::sleepMs(std::uint32_t(kSettle * 1000));
    const double cpu0 = zbench::processCpuSeconds(child.pid), wall0 = zbench::wallSeconds();
    plat::sleepMs(std::uint32_t(seconds * 1000));
    const double cpu1 = zbench::processCpuSeconds(child.pid), wall1 = zbench::wallSeconds();
    run.rss = residentMb(std::to_string(child.pid));
    std::string out;
    child.finish(out);
    if (cpu0 >= 0 && cpu1 >= 0) run.cpu = (cpu1 - cpu0) / (wall1 - wall0) * 10.0;
    run.fps = zbench::field(out, "fps");
    return run;
}

// The floor's process: the clear-and-present loop (with a picture and sound when asked), then
// its frames a second on stdout.
int clearLoop(double seconds, bool pictureAndSound) {
    const double start = zbench::wallSeconds();
    std::uint64_t frames = 0;
    const int result = plat::reference::runClearPresentLoop(seconds, 60, &frames, pictureAndSound);
    std::printf("fps=%.2f\n", double(frames) / (zbench::wallSeconds() - start));
    return result;
}

double med(const std::vector<GameRun>& runs, const std::function<double(const GameRun&)>& value) {
    std::vector<double> values;
    for (const GameRun& r : runs) values.push_back(value(r));
    return zbench::median(values);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string loop = zbench::textOption(argc, argv, "--clear-loop", "");
    if (!loop.empty()) return clearLoop(std::atof(loop.c_str()), false);
    const std::string pictureLoop = zbench::textOption(argc, argv, "--picture-loop", "");
    if (!pictureLoop.empty()) return clearLoop(std::atof(pictureLoop.c_str()), true);
    const std::string play = zbench::textOption(argc, argv, "--play", "");
    if (!play.empty()) return playGame(std::atof(play.c_str()));

    const int rounds = zbench::intOption(argc, argv, "--rounds", 3);
    const double seconds = zbench::intOption(argc, argv, "--seconds", 10);
    const std::string dir = zbench::textOption(argc, argv, "--dir", "");
    if (!std::filesystem::exists(std::filesystem::path(dir.empty() ? "." : dir) / "Resources")) {
        std::fprintf(stderr, "no Resources folder in %s: run from the project's root or name it with --dir\n",
                     dir.empty() ? "the current folder" : dir.c_str());
        return 1;
    }
    // A missing sound device would hold the game at its warning box.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The loop, like the game, starts no session bus that would outlive it.
    plat::keepSessionBusFromAutolaunching();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("The game against a clear-and-present loop at 60 frames a second; video driver %s; %d rounds, "
                "idle stretches of %.0f s after %.0f s to settle\n",
                driver ? driver : "(SDL's choice)", rounds, seconds, kSettle);
    std::vector<GameRun> games;
    std::vector<double> floorCpu, floorFps, floorRss, pictureRss;
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            if ((round + k) % 2 == 0) {
                const FloorRun f = runFloor(seconds);
                if (f.cpu < 0) {
                    std::fprintf(stderr, "the clear-and-present loop could not be measured\n");
                    return 1;
                }
                floorCpu.push_back(f.cpu);
                floorFps.push_back(f.fps);
                floorRss.push_back(f.rss);
                // Its memory only: what a program that shows a picture and plays sound holds.
                const FloorRun p = runFloor(2.0, "--picture-loop");
                if (p.cpu < 0) {
                    std::fprintf(stderr, "the loop with a picture and sound could not be measured\n");
                    return 1;
                }
                pictureRss.push_back(p.rss);
                std::printf("round %d: loop idle %.2f s CPU per 10 s, %.1f frames/s, %.0f MB; with a picture and sound "
                            "%.0f MB\n",
                            round + 1, f.cpu, f.fps, f.rss, p.rss);
            } else {
                // The player's own profiles stay untouched: a fresh user folder every run.
                char userData[] = "/tmp/zemvo-game-bench-XXXXXX";
                if (mkdtemp(userData) == nullptr) return 1;
                setenv("XDG_DATA_HOME", userData, 1);
                const GameRun g = runGame(dir, seconds);
                std::filesystem::remove_all(userData);
                if (!g.title.seen || !g.level.seen || !g.clicks.seen || g.status != 0) {
                    std::fprintf(stderr, "the game's run did not finish (exit %d)\n", g.status);
                    return 1;
                }
                games.push_back(g);
                std::printf("round %d: game to title %.2f s; title %.2f s CPU per 10 s, %.1f frames/s, %.0f MB; "
                            "level %.2f s, %.1f frames/s, %.0f MB; 200 clicks %.2f s CPU, %.1f frames/s while cells open\n",
                            round + 1, g.toTitle, g.title.cpu / g.title.wall * 10, g.title.fps, g.title.rss,
                            g.level.cpu / g.level.wall * 10, g.level.fps, g.level.rss, g.clicks.cpu, g.busyFps);
            }
            std::fflush(stdout);
        }
    }
    const double loopCpu = zbench::median(floorCpu);
    const double titleCpu = med(games, [](const GameRun& g) { return g.title.cpu / g.title.wall * 10; });
    const double levelCpu = med(games, [](const GameRun& g) { return g.level.cpu / g.level.wall * 10; });
    // The main thread's CPU per click above what the same stretch costs idle in the level.
    const double perClick = med(games, [](const GameRun& g) {
        return (g.clicks.main - g.level.main / g.level.wall * g.clicks.wall) / kClicks * 1000.0;
    });
    std::printf("\nmedians of %d rounds                      game        clear-present loop\n", rounds);
    std::printf("idle on the title, CPU per 10 s          %6.2f s    %6.2f s   (game / loop %.2fx)\n", titleCpu, loopCpu,
                titleCpu / loopCpu);
    std::printf("idle in the 25x25 level, CPU per 10 s    %6.2f s    %6.2f s   (game / loop %.2fx)\n", levelCpu, loopCpu,
                levelCpu / loopCpu);
    std::printf("frames presented a second, title / level %5.1f / %.1f  %6.1f\n",
                med(games, [](const GameRun& g) { return g.title.fps; }),
                med(games, [](const GameRun& g) { return g.level.fps; }), zbench::median(floorFps));
    std::printf("200 clicks, process CPU                  %6.2f s\n", med(games, [](const GameRun& g) { return g.clicks.cpu; }));
    std::printf("frames a second while cells open         %6.1f presented, %.1f ended by the loop\n",
                med(games, [](const GameRun& g) { return g.busyFps; }),
                med(games, [](const GameRun& g) { return g.busyLoopFps; }));
    std::printf("main thread CPU per click (above idle)   %6.2f ms\n", perClick);
    std::printf("drawing thread CPU per click (above idle)%6.2f ms\n", med(games, [](const GameRun& g) {
                    return (g.clicks.draw - g.level.draw / g.level.wall * g.clicks.wall) / kClicks * 1000.0;
                }));
    std::printf("exec to the title settled                %6.2f s\n", med(games, [](const GameRun& g) { return g.toTitle; }));
    std::printf("resident memory, title / level           %4.0f / %.0f MB  %5.0f MB (with a picture and sound %.0f MB)\n",
                med(games, [](const GameRun& g) { return g.title.rss; }),
                med(games, [](const GameRun& g) { return g.level.rss; }), zbench::median(floorRss),
                zbench::median(pictureRss));
    return 0;
}
