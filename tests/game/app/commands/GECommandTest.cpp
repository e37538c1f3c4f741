// Command strings: split at every "::", the first part taken as the target, spelled exactly.
#include "game/app/commands/GECommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Parts = std::vector<std::string>;

}  // namespace

// Each row gives a command, the target its first part must map to, and the parts left once that
// first part is taken off. An unknown first part is still removed: "shop::open" gives TARGET_NONE
// with rest {"open"}, so the rest alone does not tell whether a target matched. Separators are
// matched from the left, so in "gameplay:::pause" the first two colons split and the third stays
// in ":pause".
TEST(GECommand, SplitsAtEveryDoubleColonAndRoutesByTheFirstPart) {
    struct Case {
        const char* text;
        GECommand::Target target;
        Parts rest;
    } cases[] = {
        {"windows::open::Shop", GECommand::TARGET_WINDOWS, {"open", "Shop"}},
        {"windows::close::Options", GECommand::TARGET_WINDOWS, {"close", "Options"}},
        {"gameplay::pause", GECommand::TARGET_GAMEPLAY, {"pause"}},
        {"gameplay::buy::secondchance", GECommand::TARGET_GAMEPLAY, {"buy", "secondchance"}},
        {"gameplay::control::hint::visible::true", GECommand::TARGET_GAMEPLAY, {"control", "hint", "visible", "true"}},
        {"gameplay::ambient::errors::is_visible::false", GECommand::TARGET_GAMEPLAY,
         {"ambient", "errors", "is_visible", "false"}},
        {"gameplay::process::selection::3 4", GECommand::TARGET_GAMEPLAY, {"process", "selection", "3 4"}},
        {"focus_lost::show_ad", GECommand::TARGET_FOCUS_LOST, {"show_ad"}},
        {"focus_lost", GECommand::TARGET_FOCUS_LOST, {}},
        // Letter case and spaces count.
        {"Gameplay::pause", GECommand::TARGET_NONE, {"pause"}},
        {"WINDOWS::open::Shop", GECommand::TARGET_NONE, {"open", "Shop"}},
        {" gameplay::pause", GECommand::TARGET_NONE, {"pause"}},
        {"shop::open", GECommand::TARGET_NONE, {"open"}},
        // Empty parts between separators stay; a trailing separator adds none; one colon is text.
        {"gameplay::::pause", GECommand::TARGET_GAMEPLAY, {"", "pause"}},
        {"gameplay::pause::", GECommand::TARGET_GAMEPLAY, {"pause"}},
        {"gameplay:pause", GECommand::TARGET_NONE, {}},
        {"gameplay:::pause", GECommand::TARGET_GAMEPLAY, {":pause"}},
        {"::gameplay::pause", GECommand::TARGET_NONE, {"gameplay", "pause"}},
        {"", GECommand::TARGET_NONE, {}},
    };
    for (const Case& c : cases) {
        const GECommand::Parsed parsed = GECommand::parse(c.text);
        // The quotes in the message make the empty command and the one with a leading space
        // visible when a row fails.
        EXPECT_EQ(parsed.target, c.target) << '"' << c.text << '"';
        EXPECT_EQ(parsed.rest, c.rest) << '"' << c.text << '"';
    }
    // Unlike parse, split keeps the first part in its list.
    EXPECT_EQ(GECommand::split("a::b::c"), (Parts{"a", "b", "c"}));
    // Empty text gives no parts at all, not one empty part.
    EXPECT_TRUE(GECommand::split("").empty());
}

// An incomplete or unknown request must come back as WINDOWS_NONE with an empty name.
// "windows::open::" leaves only {"open"}, since the trailing separator adds nothing, while
// "windows::open::::Shop" leaves {"open", "", "Shop"}: the empty second part is read as the name
// and refused, and "Shop" is not used in its place.
TEST(GECommand, WindowsCommandsOpenOrCloseANamedWindow) {
    struct Case {
        const char* text;
        GECommand::WindowsVerb verb;
        const char* window;
    } cases[] = {
        {"windows::open::Shop", GECommand::WINDOWS_OPEN, "Shop"},
        {"windows::close::GP_Menu", GECommand::WINDOWS_CLOSE, "GP_Menu"},
        {"windows::open::Shop::later", GECommand::WINDOWS_OPEN, "Shop"},  // parts after the name are not read
        {"windows::open", GECommand::WINDOWS_NONE, ""},
        {"windows::open::", GECommand::WINDOWS_NONE, ""},
        {"windows::open::::Shop", GECommand::WINDOWS_NONE, ""},
        {"windows::Open::Shop", GECommand::WINDOWS_NONE, ""},
        {"windows::show::Shop", GECommand::WINDOWS_NONE, ""},
        {"windows", GECommand::WINDOWS_NONE, ""},
    };
    for (const Case& c : cases) {
        // parseWindows gets only the parts after the target, so it cannot check that the command
        // was meant for windows; that has to be decided from the parsed target.
        const GECommand::WindowsRequest request = GECommand::parseWindows(GECommand::parse(c.text).rest);
        EXPECT_EQ(request.verb, c.verb) << c.text;
        EXPECT_EQ(request.window, c.window) << c.text;
    }
}

// The rows use GECommand's own constants and buy(), so a change to a constant's spelling that
// breaks its routing or its verb fails here.
TEST(GECommand, TheCommandsTheGameSendsReachTheirTargets) {
    struct Case {
        std::string text;
        GECommand::Target target;
        const char* verb;
    } cases[] = {
        {GECommand::GAMEPLAY_PAUSE, GECommand::TARGET_GAMEPLAY, GECommand::PAUSE},
        {GECommand::GAMEPLAY_RESUME, GECommand::TARGET_GAMEPLAY, GECommand::RESUME},
        {GECommand::GAMEPLAY_RESTART, GECommand::TARGET_GAMEPLAY, GECommand::RESTART},
        {GECommand::GAMEPLAY_CLOSE, GECommand::TARGET_GAMEPLAY, GECommand::CLOSE},
        {GECommand::buy("error"), GECommand::TARGET_GAMEPLAY, GECommand::BUY},
        {GECommand::GAMEPLAY_BUY_SECOND_CHANCE, GECommand::TARGET_GAMEPLAY, GECommand::BUY},
        {GECommand::GAMEPLAY_UNDO, GECommand::TARGET_GAMEPLAY, GECommand::PROCESS},
        {GECommand::FOCUS_LOST_SHOW_AD, GECommand::TARGET_FOCUS_LOST, "show_ad"},
    };
    for (const Case& c : cases) {
        const GECommand::Parsed parsed = GECommand::parse(c.text);
        EXPECT_EQ(parsed.target, c.target) << c.text;
        // This is an ASSERT because front() on an empty vector is undefined; a failure ends the
        // whole test, later rows included.
        ASSERT_FALSE(parsed.rest.empty()) << c.text;
        EXPECT_EQ(parsed.rest.front(), c.verb) << c.text;
    }
    // The loop looks at the target and verb only, so the item's place in the text is checked here.
    EXPECT_EQ(GECommand::buy("error"), "gameplay::buy::error");
    // A single underscore does not split, so "refill_hint" comes back as one part.
    EXPECT_EQ(GECommand::parse(GECommand::buy("refill_hint")).rest, (Parts{"buy", "refill_hint"}));
    // The puzzle screen's own commands carry no target of the game's.
    for (const char* local : {GECommand::SHOW_HINT_CONTROL, GECommand::SHOW_STORE_CONTROL,
                              GECommand::SHOW_RESET_SELECTION_CONTROL, GECommand::BLOCK_PROCESS})
        EXPECT_EQ(GECommand::parse(local).target, GECommand::TARGET_NONE) << local;
}
