// The title screen, its greeting line, the profile list and the delete question, loaded from
// the shipped window files and driven by clicks, moves and typing through a window manager of
// the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text/ZCStringTable.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "engine/gui/widgets/ZC_GUI_LISTBOX.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/screens/title/gcWindow_ConfirmEx.h"
#include "game/screens/title/gcWindow_Players.h"
#include "game/screens/title/gcWindow_Title.h"
#include "game/screens/title/gcWindow_TitleTop.h"
#include "tests/game/screens/title/TitleScene.h"

namespace {

using ZEM::ZC_GUI_BUTTON5;

// Design pixels of the shipped layouts (every window rests at the screen's middle, 512 384).
constexpr int kPlayX = 512, kPlayY = 488, kOptionsY = 552, kExitY = 616;
constexpr int kLinkX = 512, kLinkY = 105;                  // the greeting line's link
constexpr int kPromptOkX = 424, kPromptCancelX = 600, kPromptButtonsY = 460;
constexpr int kRowX = 512, kFirstRowY = 260, kRowStep = 56;  // the profile list's rows
constexpr int kNewX = 336, kDeleteX = 512, kSelectX = 688, kPlayersButtonsY = 560;
constexpr int kYesX = 424, kNoX = 600, kDeleteAnswerY = 452, kExitAnswerY = 428;
// Opaque ARGB values that are compared whole with a vertex's colour, alpha included. A glyph drawn
// half faded matches neither, so let transitions end before counting quads.
constexpr std::uint32_t kText = 0xFFF2F2F2u, kTextDim = 0xFFA9ABB8u;

// The accessors below cast whatever the manager has loaded, open or not. They give null when the
// name is not loaded or its class differs, and most tests use the result unchecked, relying on
// SetUp having loaded the window files.
class TitleScreens : public titletest::TitleScene {
protected:
    // Settling runs 120 frames of 1/60 s, two seconds, so what a click starts has normally
    // finished by the time this returns. A test that must see the state in between calls
    // driver->click itself.
    void click(int x, int y) {
        driver->click(x, y);
        settle();
    }
    ZCWindow_Editbox* prompt() { return loaded<ZCWindow_Editbox>("Players_EditBox"); }
    gcWindow_TitleTop* top() { return loaded<gcWindow_TitleTop>("Title_Top"); }
    gcWindow_Players* players() { return loaded<gcWindow_Players>("Players"); }
    gcWindow_ConfirmEx* confirmDelete() { return loaded<gcWindow_ConfirmEx>("Players_Confirm_Del"); }
    std::vector<std::wstring> playerNames() { return app().playerManager.playerNames(); }
    // Every vertex of one draw of `window` on a clean log.
    std::vector<ZEM::ZS_VERTEX> drawOf(ZCWindow& window) {
        // Without the clean log the vertices of earlier frames would be counted along with this
        // draw.
        device->clearLog();
        window.draw();
        return drawnVertices();
    }
    // Counts vertices of exactly this colour and takes four to a quad, so 56 matching vertices are
    // 14 quads. With text of one colour that is the number of glyphs.
    static int quadsOf(const std::vector<ZEM::ZS_VERTEX>& vertices, std::uint32_t argb) {
        int n = 0;
        for (const ZEM::ZS_VERTEX& v : vertices) n += v.color == argb ? 1 : 0;
        return n / 4;
    }
};

}  // namespace

TEST_F(TitleScreens, EachWindowTypeMakesItsClass) {
    EXPECT_NE(dynamic_cast<gcWindow_Title*>(windows().findLoaded("Title")), nullptr);
    EXPECT_NE(top(), nullptr);
    EXPECT_NE(players(), nullptr);
    EXPECT_NE(confirmDelete(), nullptr);
    // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
    // check all four classes.
    const struct {
        const char* type;
        bool (*is)(ZCWindow*);
    } types[] = {
        {"GG_WINDOW_TITLE", [](ZCWindow* w) { return dynamic_cast<gcWindow_Title*>(w) != nullptr; }},
        {"GG_WINDOW_TITLE_TOP", [](ZCWindow* w) { return dynamic_cast<gcWindow_TitleTop*>(w) != nullptr; }},
        {"GG_WINDOW_PLAYERS", [](ZCWindow* w) { return dynamic_cast<gcWindow_Players*>(w) != nullptr; }},
        {"GG_WINDOW_CONFIRM_EX", [](ZCWindow* w) { return dynamic_cast<gcWindow_ConfirmEx*>(w) != nullptr; }},
    };
    for (const auto& t : types) {
        // The test owns the window made here. The null check below turns a type name that makes
        // nothing into a failure naming the type.
        std::unique_ptr<ZCWindow> window(gWindowTypes().create(t.type));
        EXPECT_TRUE(window && t.is(window.get())) << t.type;
    }
}

// Title_Top is not opened or hidden by this test: it has to follow Title both ways. The two close
// differently, which is why the state is read after a single frame and again after settling.
TEST_F(TitleScreens, TheTitleBringsItsGreetingLineAndTakesItAwayAtOnce) {
    openTitle();
    EXPECT_TRUE(isOpen("Title"));
    EXPECT_TRUE(isOpen("Title_Top"));
    windows().findOpen("Title")->hide(false);
    // The greeting goes without its transition, in the next frame; the title fades.
    driver->step(1.0f / 60.0f);
    EXPECT_TRUE(top()->closed);
    EXPECT_TRUE(windows().findLoaded("Title")->inTransition);
    // A window in its closing transition is still in the open list, so the two findOpen checks
    // hold only once the frames of the fade have run.
    settle();
    EXPECT_EQ(windows().findOpen("Title"), nullptr);
    EXPECT_EQ(windows().findOpen("Title_Top"), nullptr);
}

TEST_F(TitleScreens, TheGreetingNamesTheCurrentPlayerAndDrawsTheNameAsItStands) {
    openTitle();
    EXPECT_EQ(top()->greetingFormat, L"Welcome!");
    EXPECT_EQ(top()->greetingArgument, L"");
    EXPECT_EQ(top()->linkText, L"Change profile");
    // The title is already open here, so the checks below also show that a greeting on screen
    // changes without being opened again.
    addPlayers({L"Anna"}, L"Anna");  // the game refreshes every window on a new current player
    EXPECT_EQ(top()->greetingFormat, L"Hello, %s!");
    EXPECT_EQ(top()->greetingArgument, L"Anna");

    // The greeting in the big style's colour about the anchor, the link below it in the medium
    // style's colour; a name that looks like a format is drawn letter for letter.
    const struct {
        const wchar_t* name;
        // A blank counts as a glyph too: "Hello, " is 7 and "!" is 1. "abcdef" gives 8 + 6 = 14
        // and "ab" gives 8 + 2 = 10. "%s%s%d" also gives 14, where an expanded format would give
        // another number.
        int quads;  // "Hello, " and "!" are 8 glyphs
    } names[] = {{L"abcdef", 14}, {L"%s%s%d", 14}, {L"ab", 10}};
    for (const auto& n : names) {
        // Set straight on the window, with no player behind it. A refresh of the windows would
        // overwrite it, so none may come between this line and the draw.
        top()->greetingArgument = n.name;
        const std::vector<ZEM::ZS_VERTEX> drawn = drawOf(*top());
        EXPECT_EQ(quadsOf(drawn, kText), n.quads) << n.name;
        EXPECT_EQ(quadsOf(drawn, kTextDim), 14) << "Change profile";
    }
    // The bounds start inside out, so the first link vertex sets all four. If no vertex has the
    // link's colour the middle comes out as 0 and the checks below fail, as they should.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const ZEM::ZS_VERTEX& v : drawOf(*top())) {
        if (v.color != kTextDim) continue;
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR((minX + maxX) / 2, kLinkX, 3);
    EXPECT_NEAR((minY + maxY) / 2, kLinkY, 6);
}

TEST_F(TitleScreens, TheLinkLightsOnlyUnderThePointerAndOnlyThenOpensTheProfiles) {
    addPlayers({L"Anna"}, L"Anna");
    openTitle();
    // The points bracket the link: 60 pixels left of its middle is still on it, 90 to the right
    // and 30 below are off. The lit points come first, so the third move also checks that the
    // light goes out again.
    const struct {
        int x, y;
        bool on;
    } moves[] = {
        {kLinkX, kLinkY, true},  {kLinkX - 60, kLinkY, true}, {kLinkX + 90, kLinkY, false},
        {kLinkX, kLinkY + 30, false}, {kLinkX, 40, false}, {300, 300, false},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.x) + " " + std::to_string(m.y));
        driver->moveTo(m.x, m.y);
        EXPECT_EQ(top()->linkHovered, m.on);
        EXPECT_EQ(top()->linkColor, m.on ? kText : kTextDim);
    }
    // A click on empty screen, and id 2 while the link is dark, change nothing.
    click(300, 300);
    // Calling the handler directly skips the hit test on the pointer, so it is the handler itself
    // that has to refuse while linkHovered is false. The pointer was left at 300, 300 by the click
    // above.
    top()->onControl(gcWindow_TitleTop::CHANGE_PROFILE_ID);
    settle();
    EXPECT_FALSE(isOpen("Players"));
    // On the link: the profile list, which covers the greeting and so puts the link out.
    click(kLinkX, kLinkY);
    EXPECT_TRUE(isOpen("Players"));
    EXPECT_FALSE(top()->linkHovered);
    EXPECT_EQ(top()->linkColor, kTextDim);
}

// With equal colours linkColor cannot tell whether the pointer is on the link. A handler that
// judged by the colour would open the profiles on a release anywhere, so this holds it to the
// hover state.
TEST_F(TitleScreens, WithTheLinkColourEqualToTheHighlightAReleaseElsewhereStillDoesNothing) {
    addPlayers({L"Anna"}, L"Anna");
    openTitle();
    // No highlight colour and a white medium font: the two colours are the same.
    pugi::xml_document settings;
    ASSERT_TRUE(settings.load_string("<settings><font_med fntName='medium'/><font_big fntName='large'/></settings>"));
    // Both styles go back to their defaults first, so that nothing from the shipped settings
    // carries over into this second load.
    top()->medium = ZCFontStyle();
    top()->big = ZCFontStyle();
    top()->loadSettings(settings.document_element());
    // The premise of the test: if the colours differed, the clicks below would pass without
    // checking anything new.
    ASSERT_EQ(top()->highlightColor, top()->normalColor);
    for (const auto& [x, y] : {std::pair{300, 300}, std::pair{900, 700}, std::pair{kLinkX + 200, kLinkY}}) {
        click(x, y);
        EXPECT_FALSE(isOpen("Players")) << x << " " << y;
    }
    click(kLinkX, kLinkY);
    EXPECT_TRUE(isOpen("Players"));
}

TEST_F(TitleScreens, PlayWithoutAPlayerAsksForANameThenFadesIntoTheGame) {
    openTitle();
    click(kPlayX, kPlayY);
    ASSERT_TRUE(isOpen("Players_EditBox"));
    EXPECT_FALSE(isOpen("Fade_Transition"));
    // The default name, free: OK enabled, cancel shown disabled.
    EXPECT_EQ(prompt()->text(), L"Player");
    EXPECT_EQ(prompt()->lineBox->characterLimit, 20u);
    EXPECT_EQ(prompt()->okButton->state, ZC_GUI_BUTTON5::NORMAL);
    EXPECT_EQ(prompt()->cancelButton->state, ZC_GUI_BUTTON5::DISABLED);
    // The button's state and the frame it draws are checked separately: frame 4 goes with DISABLED
    // here, and frame 0 with NORMAL in the next test.
    EXPECT_EQ(guitest::shownFrame(*prompt()->cancelButton->quad, 5), 4);

    // Clicked without settling, because two seconds of frames would run the fade to its end and
    // the open fade with its closure set could not be seen.
    driver->click(kPromptOkX, kPromptButtonsY);
    EXPECT_EQ(playerNames(), std::vector<std::wstring>{L"Player"});
    EXPECT_EQ(currentName(), L"Player");
    EXPECT_EQ(top()->greetingArgument, L"Player");
    // Taken from the loaded windows, not the open ones, so the pointer can still be read after the
    // fade has left the open list.
    ZCWindow* fade = windows().findLoaded("Fade_Transition");
    EXPECT_TRUE(isOpen("Fade_Transition"));
    EXPECT_NE(fade->shownClosure.function, nullptr);
    // Once the fade covers the screen the title goes at once, and the fade uncovers the game.
    settle();
    EXPECT_EQ(windows().findOpen("Title"), nullptr);
    EXPECT_EQ(windows().findOpen("Title_Top"), nullptr);
    EXPECT_EQ(windows().findOpen("Fade_Transition"), nullptr);
    // The closure has to be gone after it ran, or a later use of the same fade window could run it
    // again.
    EXPECT_EQ(fade->shownClosure.function, nullptr);

    // With a player, play fades at once.
    openTitle();
    click(kPlayX, kPlayY);
    EXPECT_FALSE(isOpen("Players_EditBox"));
    EXPECT_EQ(windows().findOpen("Title"), nullptr);
}

TEST_F(TitleScreens, ThePromptRefusesATakenNameAndStopsAtTwentyCharacters) {
    // No current player is given, so play still asks for a name although a profile exists. The
    // default name is then already taken, which is the case wanted here.
    addPlayers({L"Player"});
    openTitle();
    click(kPlayX, kPlayY);
    ASSERT_TRUE(isOpen("Players_EditBox"));
    EXPECT_EQ(prompt()->text(), L"Player");
    EXPECT_EQ(prompt()->okButton->state, ZC_GUI_BUTTON5::DISABLED);
    EXPECT_EQ(prompt()->cancelButton->state, ZC_GUI_BUTTON5::NORMAL);
    EXPECT_EQ(guitest::shownFrame(*prompt()->cancelButton->quad, 5), 0);
    click(kPromptOkX, kPromptButtonsY);
    EXPECT_TRUE(isOpen("Players_EditBox"));

    // "Player" has 6 characters and the limit is 20, so 14 of the 16 typed characters fit and the
    // last 2 are dropped.
    for (int i = 0; i < 16; ++i) driver->type(L'x');
    EXPECT_EQ(prompt()->text(), L"Player" + std::wstring(14, L'x'));
    // OK is read after a release because the prompt brings its buttons up to date then, as the
    // cancel test below also relies on.
    driver->release();
    EXPECT_EQ(prompt()->okButton->state, ZC_GUI_BUTTON5::NORMAL);
    click(kPromptOkX, kPromptButtonsY);
    EXPECT_EQ(currentName(), L"Player" + std::wstring(14, L'x'));
    EXPECT_EQ(playerNames().size(), 2u);
}

TEST_F(TitleScreens, CancellingThePromptMakesNoPlayerAndGoesNowhere) {
    openTitle();
    click(kPlayX, kPlayY);
    // A release over the dialog enables cancel.
    click(512, 300);
    // Stops here if cancel is still disabled: the click on it would do nothing, and the checks
    // after it would fail for a misleading reason.
    ASSERT_EQ(prompt()->cancelButton->state, ZC_GUI_BUTTON5::NORMAL);
    click(kPromptCancelX, kPromptButtonsY);
    EXPECT_FALSE(isOpen("Players_EditBox"));
    EXPECT_TRUE(playerNames().empty());
    EXPECT_TRUE(isOpen("Title"));
    EXPECT_FALSE(isOpen("Fade_Transition"));
}

TEST_F(TitleScreens, OptionsAndTheProfileLinkWaitForAName) {
    // Both controls need a player. The prompt stands in between, and accepting it must go on to
    // the window first asked for, not just back to the title.
    const struct {
        int x, y;
        const char* opens;
    } cases[] = {{kPlayX, kOptionsY, "Options"}, {kLinkX, kLinkY, "Players"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        // The manager holds plain pointers, and the first round leaves a player behind. The list
        // and current are both emptied before openTitle, whose refresh would otherwise meet a
        // deleted player.
        for (ZCPlayer* player : app().playerManager.players) delete player;
        app().playerManager.players.clear();
        app().playerManager.current = nullptr;
        openTitle();
        click(c.x, c.y);
        EXPECT_TRUE(isOpen("Players_EditBox"));
        EXPECT_FALSE(isOpen(c.opens));
        click(kPromptOkX, kPromptButtonsY);
        EXPECT_EQ(currentName(), L"Player");
        EXPECT_TRUE(isOpen(c.opens));
        // Put away before the next click, which has to reach the title's control and not the
        // window lying over it.
        windows().findOpen(c.opens)->hide(true);
        settle();
        // With a player it opens at once.
        click(c.x, c.y);
        EXPECT_FALSE(isOpen("Players_EditBox"));
        EXPECT_TRUE(isOpen(c.opens));
        windows().findOpen(c.opens)->hide(true);
        settle();
    }
}

TEST_F(TitleScreens, ExitAsksAndOnlyYesStopsTheMainLoop) {
    openTitle();
    click(kPlayX, kExitY);
    ASSERT_TRUE(isOpen("Confirm_Exit"));
    click(kNoX, kExitAnswerY);
    EXPECT_FALSE(isOpen("Confirm_Exit"));
    // SetUp put 1 into this state and pointed gAppState at it, so the value shows what the answer
    // did without a main loop running.
    EXPECT_EQ(state.running, 1);
    click(kPlayX, kExitY);
    click(kYesX, kExitAnswerY);
    EXPECT_EQ(state.running, 0);
}

TEST_F(TitleScreens, TheProfileListShowsAsManyNamesAsItsLimitAndSelectsTheCurrentOne) {
    const struct {
        std::vector<const wchar_t*> names;
        const wchar_t* current;
        std::vector<std::wstring> rows;
        // The row of the current player: Bob is 1, and C is 2 in a list cut from six names to
        // five. Without a current player it falls to row 0, and with no rows it is -1. Delete and
        // select are enabled just when a row is selected.
        int selected;
        bool rowButtons, newButton;
    } cases[] = {
        {{}, nullptr, {}, -1, false, true},
        {{L"Anna", L"Bob"}, L"Bob", {L"Anna", L"Bob"}, 1, true, true},
        {{L"Anna", L"Bob"}, nullptr, {L"Anna", L"Bob"}, 0, true, true},
        {{L"A", L"B", L"C", L"D", L"E", L"F"}, L"C", {L"A", L"B", L"C", L"D", L"E"}, 2, true, false},
        // A current player beyond the list's limit: no row is selected.
        {{L"A", L"B", L"C", L"D", L"E", L"F"}, L"F", {L"A", L"B", L"C", L"D", L"E"}, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.size());
        for (ZCPlayer* player : app().playerManager.players) delete player;
        app().playerManager.players.clear();
        // addPlayers takes an initializer list, so the names of the vector go in one by one. Each
        // call resets current to null, which is why current is set after the loop.
        for (const wchar_t* name : c.names) addPlayers({name});
        app().playerManager.current = c.current ? app().playerManager.findPlayer(c.current) : nullptr;
        windows().open("Players", false);
        settle();
        EXPECT_EQ(players()->list->rows, c.rows);
        EXPECT_EQ(players()->list->selected, c.selected);
        const int rowState = c.rowButtons ? ZC_GUI_BUTTON5::NORMAL : ZC_GUI_BUTTON5::DISABLED;
        EXPECT_EQ(players()->deleteButton->state, rowState);
        EXPECT_EQ(players()->selectButton->state, rowState);
        EXPECT_EQ(players()->newButton->state, c.newButton ? ZC_GUI_BUTTON5::NORMAL : ZC_GUI_BUTTON5::DISABLED);
        // Closed so that the next case's open is a new showing, which fills the rows and sets the
        // buttons from the new players.
        players()->hide(true);
        settle();
    }
}

TEST_F(TitleScreens, DeletingTheCurrentProfileAsksWithItsNameAndLeavesTheGreetingWithoutIt) {
    addPlayers({L"Anna", L"Bob"}, L"Anna");
    openTitle();
    click(kLinkX, kLinkY);
    ASSERT_TRUE(isOpen("Players"));
    click(kDeleteX, kPlayersButtonsY);
    ASSERT_TRUE(isOpen("Players_Confirm_Del"));
    EXPECT_EQ(confirmDelete()->extraText, L"Anna");
    click(kNoX, kDeleteAnswerY);
    EXPECT_FALSE(isOpen("Players_Confirm_Del"));
    // No leaves the profiles as they were, and the question can be asked again straight away.
    EXPECT_EQ(playerNames(), (std::vector<std::wstring>{L"Anna", L"Bob"}));

    click(kDeleteX, kPlayersButtonsY);
    click(kYesX, kDeleteAnswerY);
    EXPECT_EQ(playerNames(), std::vector<std::wstring>{L"Bob"});
    EXPECT_EQ(currentName(), L"(none)");
    EXPECT_EQ(players()->list->rows, std::vector<std::wstring>{L"Bob"});
    // The selected row and the current player are separate: Bob's row is selected after the
    // deletion, but nobody is current until select is pressed.
    EXPECT_EQ(players()->list->selected, 0);
    // The greeting no longer names the deleted player.
    EXPECT_EQ(top()->greetingFormat, L"Welcome!");
    EXPECT_EQ(top()->greetingArgument, L"");
    EXPECT_TRUE(isOpen("Players"));
}

TEST_F(TitleScreens, DeletingAnotherProfileKeepsTheCurrentOne) {
    addPlayers({L"Anna", L"Bob", L"Cleo"}, L"Anna");
    windows().open("Players", false);
    settle();
    // The third row, at y = 260 + 2 * 56 = 372. Selecting it does not make Cleo current, so the
    // deletion hits a player who is not.
    click(kRowX, kFirstRowY + 2 * kRowStep);
    ASSERT_EQ(players()->list->selected, 2);
    click(kDeleteX, kPlayersButtonsY);
    EXPECT_EQ(confirmDelete()->extraText, L"Cleo");
    click(kYesX, kDeleteAnswerY);
    EXPECT_EQ(playerNames(), (std::vector<std::wstring>{L"Anna", L"Bob"}));
    EXPECT_EQ(currentName(), L"Anna");
    // Row 2 no longer exists with two names left. The selection goes back to the row of the
    // current player, Anna.
    EXPECT_EQ(players()->list->selected, 0);
}

TEST_F(TitleScreens, SelectMakesTheChosenPlayerCurrentAndReturnsToTheTitle) {
    addPlayers({L"Anna", L"Bob"}, L"Anna");
    // The title has not been opened in this test, so finding it open at the end shows that select
    // opens it and does not merely uncover it.
    windows().open("Players", false);
    settle();
    click(kRowX, kFirstRowY + kRowStep);
    click(kSelectX, kPlayersButtonsY);
    EXPECT_EQ(currentName(), L"Bob");
    EXPECT_EQ(windows().findOpen("Players"), nullptr);
    EXPECT_TRUE(isOpen("Title"));
    EXPECT_TRUE(isOpen("Title_Top"));
    EXPECT_EQ(top()->greetingArgument, L"Bob");
}

TEST_F(TitleScreens, ANewProfileJoinsTheListWithoutBecomingCurrent) {
    addPlayers({L"Anna"}, L"Anna");
    windows().open("Players", false);
    settle();
    click(kNewX, kPlayersButtonsY);
    ASSERT_TRUE(isOpen("Players_EditBox"));
    // Replaces the whole default name without key events. The click after it lands on a free part
    // of the dialog and gives the prompt a release before OK is pressed.
    prompt()->setText(L"Bob");
    click(512, 300);
    click(kPromptOkX, kPromptButtonsY);
    EXPECT_EQ(playerNames(), (std::vector<std::wstring>{L"Anna", L"Bob"}));
    EXPECT_EQ(currentName(), L"Anna");
    EXPECT_EQ(players()->list->rows, (std::vector<std::wstring>{L"Anna", L"Bob"}));
    // The new profile's row is selected while Anna stays current, so pressing select next would
    // switch to Bob.
    EXPECT_EQ(players()->list->selected, 1);

    // The only profile, created from the list, becomes current.
    for (const wchar_t* name : {L"Anna", L"Bob"}) app().playerManager.removePlayer(name);
    // The players were removed while the window was open, and its rows still name them. Running
    // the show handler by hand fills the list again from the now empty manager.
    players()->onShowStarted();
    click(kNewX, kPlayersButtonsY);
    click(kPromptOkX, kPromptButtonsY);
    EXPECT_EQ(currentName(), L"Player");
    EXPECT_EQ(players()->list->selected, 0);
}

TEST_F(TitleScreens, TheDeleteQuestionDrawsTheNameAsItStandsAtItsMiddle) {
    windows().open("Players_Confirm_Del", true);
    settle();
    gcWindow_ConfirmEx& confirm = *confirmDelete();
    const int white = 0xFFFFFFFF;
    // The white quads the dialog draws before a name is set. Each case subtracts them, so what
    // remains is the glyphs of the name.
    const int plain = quadsOf(drawOf(confirm), white);
    const struct {
        const wchar_t* text;
        const char* font;
        // Glyphs expected beyond the plain dialog: "%s%d%n" must give 6, one for each character,
        // and an empty text or an unknown font gives none.
        int extra;
    } cases[] = {{L"Zoe", "large", 3}, {L"%s%d%n", "large", 6}, {L"", "large", 0}, {L"Zoe", "no_such_font", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        confirm.extraFontName = c.font;
        // Preparing the window again makes the changed font name take effect, so it comes after
        // the name is set and before the draw.
        confirm.onPrepared();
        confirm.setExtraText(c.text);
        const std::vector<ZEM::ZS_VERTEX> drawn = drawOf(confirm);
        EXPECT_EQ(quadsOf(drawn, white) - plain, c.extra);
        if (c.extra == 0) continue;
        // The line's quads are the last ones drawn in white.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        int taken = 0;
        // Walks back from the end until the name's vertices are gathered, 4 * 3 = 12 for "Zoe".
        // White quads of the dialog drawn earlier would spoil the bounds, so the walk stops there.
        for (auto v = drawn.rbegin(); v != drawn.rend() && taken < 4 * c.extra; ++v) {
            if (v->color != static_cast<std::uint32_t>(white)) continue;
            ++taken;
            minX = std::min(minX, v->x), maxX = std::max(maxX, v->x);
            minY = std::min(minY, v->y), maxY = std::max(maxY, v->y);
        }
        EXPECT_NEAR((minX + maxX) / 2, 512, 3);
        EXPECT_NEAR((minY + maxY) / 2, 384, 6);
    }
}
