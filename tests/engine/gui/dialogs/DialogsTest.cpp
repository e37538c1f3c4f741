// The engine's dialogs, loaded from the window fixtures through a window manager and driven by
// input as the game's frame hands it on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "tests/engine/gui/windows/WindowFixture.h"

namespace {

using wtest::Log;

// The dialog pointers are looked up in the manager's loaded windows; the tests never delete them
// and must not use them after TearDown has cleared the manager.
class Dialogs : public wtest::WindowScene {
protected:
    void SetUp() override {
        WindowScene::SetUp();
        // The strings and the fallback creator go in before the list is loaded and the windows are
        // looked up. The casts below need dialogs of their concrete classes, and the tests expect
        // looked-up texts such as "Letters only" on the labels.
        strings.entries = {{"test_question_txt", "Delete %s?"}, {"test_hint_txt", "Letters only"}};
        manager.fallbackCreator = &wtest::createEngineDialog;
        ASSERT_EQ(manager.loadList("windows scenes.xml"), 1);
        question = dynamic_cast<ZCWindow_Confirm*>(manager.findLoaded("Question"));
        name = dynamic_cast<ZCWindow_Editbox*>(manager.findLoaded("Name"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use both pointers
        // without checking them again.
        ASSERT_NE(question, nullptr);
        ASSERT_NE(name, nullptr);
    }
    void TearDown() override {
        manager.clear();
        WindowScene::TearDown();
    }
    void frame(float seconds) { driver.step(seconds); }
    void openShown(const std::string& window) { driver.openShown(window); }
    void type(wchar_t c) { driver.type(c); }
    void click(int x, int y) { driver.click(x, y); }
    void release() { driver.release(); }

    // The order of these members matters: the manager takes the address of the string table and
    // the driver takes the manager, and members are built in the order they are declared and
    // destroyed in reverse.
    ZCStringTable strings;
    ZCWindowManager manager{&strings};
    wtest::ManagerDriver driver{manager, input};
    ZCWindow_Confirm* question = nullptr;
    ZCWindow_Editbox* name = nullptr;
};

TEST_F(Dialogs, AConfirmAnswersEachButtonAndHides) {
    struct Answer {
        Log* log;
    } answer{&log};
    // A closure pairs a pointer with a function that gets this pointer back as its first argument.
    // The lambda therefore captures nothing and reaches the log through the Answer struct, which
    // must outlive every call.
    question->boolResultClosure = {&answer, [](void* a, bool yes) {
                                       static_cast<Answer*>(a)->log->push_back(yes ? "bool true" : "bool false");
                                   }};
    question->intResultClosure = {&answer, [](void* a, int value) {
                                      static_cast<Answer*>(a)->log->push_back("int " + std::to_string(value));
                                  }};
    struct Case {
        int id;
        Log answers;
    };
    // The bool answer cannot tell "no" from "cancel", since both give false; the int answer can,
    // with -1 against 0. The message label's id and the unknown id 9 must give no answer at all.
    const Case cases[] = {
        {ZCWindow_Confirm::YES_ID, {"bool true", "int 1"}},
        {ZCWindow_Confirm::NO_ID, {"bool false", "int -1"}},
        {ZCWindow_Confirm::CANCEL_ID, {"bool false", "int 0"}},
        {ZCWindow_Confirm::MESSAGE_ID, {}},
        {9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        openShown("Question");
        // Cleared after opening, so that the comparison sees only what onControl writes.
        log.clear();
        question->onControl(c.id);
        EXPECT_EQ(log, c.answers);
        // The closures stay hooked for the next question.
        EXPECT_NE(question->boolResultClosure.function, nullptr);
        EXPECT_EQ(question->hiding, !c.answers.empty());
        // An answered question hides by itself and is gone after a frame of half a second. An
        // unanswered one stays open, so the test hides it by hand to let the next case start from
        // a closed window.
        if (question->hiding) {
            frame(0.5f);
            EXPECT_EQ(manager.findOpen("Question"), nullptr);
        } else {
            question->hide(true);
            frame(0.1f);
        }
    }
    // Through a real click on the yes button (left of the middle, 40 px down).
    openShown("Question");
    log.clear();
    click(512 - 176, 384 + 40);
    EXPECT_EQ(log, (Log{"bool true", "int 1"}));
}

// The first setMessage takes the label's text as the format and keeps it in messageFormat, and
// later calls fill that copy. This is why "Bob" can replace "Ann" although the label no longer
// shows a directive.
TEST_F(Dialogs, TheConfirmMessageKeepsItsFormat) {
    question->setMessage(L"Ann");
    EXPECT_EQ(question->messageLabel->text, L"Delete Ann?");
    EXPECT_EQ(question->messageFormat, L"Delete %s?");
    question->setMessage(std::wstring(L"Bob"));
    EXPECT_EQ(question->messageLabel->text, L"Delete Bob?");
    // A value of another kind than the directive asks for shows nothing there.
    question->setMessage(5);
    EXPECT_EQ(question->messageLabel->text, L"Delete ?");
    question->setMessage();
    EXPECT_EQ(question->messageLabel->text, L"Delete ?");

    // A number format filled twice shows the second number.
    question->messageFormat.clear();
    // With messageFormat empty, the next setMessage reads its format from the label again. If the
    // second call filled the shown text instead, it would find no directives left and keep 3
    // hearts.
    question->messageLabel->text = L"%d hearts, %i coins, %f%%";
    question->setMessage(3, 40, 0.5);
    question->setMessage(4, 41, 1.5);
    EXPECT_EQ(question->messageLabel->text, L"4 hearts, 41 coins, 1.500000%");

    // At most 512 characters.
    const std::wstring longName(600, L'a');
    question->messageFormat = L"%s";
    question->setMessage(longName);
    EXPECT_EQ(question->messageLabel->text, std::wstring(512, L'a'));

    // Without a label of id 2 nothing happens.
    std::unique_ptr<ZCWindow_Confirm> bare(wtest::makeWindow<ZCWindow_Confirm>(
        "<window><GUI><BUTTON5 ID='2' TEXTURE='data/share/image/gui button_primary.png'/></GUI></window>"));
    // The element with id 2 is a button here, so the id alone is not enough: the message label
    // must also be a label widget.
    EXPECT_EQ(bare->messageLabel, nullptr);
    bare->setMessage(L"x");
    EXPECT_TRUE(bare->messageFormat.empty());
}

TEST_F(Dialogs, TheEditBoxStartsEmptyWithOkDisabledAndTheHintHidden) {
    ASSERT_NE(name->lineBox, nullptr);
    ASSERT_NE(name->okButton, nullptr);
    ASSERT_NE(name->cancelButton, nullptr);
    ASSERT_NE(name->hintLabel, nullptr);
    EXPECT_TRUE(name->lineBox->keepFocus);
    EXPECT_EQ(name->lineBox->refusedCharacters.size(), 31u);
    EXPECT_EQ(name->textColor, 0xFFF2F2F2u);
    EXPECT_EQ(name->errorColor, 0xFFF08A96u);
    EXPECT_EQ(name->hintLabel->text, L"Letters only");
    // Leftover text is put in before the window opens, to show that opening empties the box.
    name->lineBox->editText = L"old";
    openShown("Name");
    EXPECT_EQ(name->text(), L"");
    EXPECT_EQ(name->okButton->state, ZEM::ZC_GUI_BUTTON5::DISABLED);
    // The button's picture is checked besides its state: of the five frames, number 4, the last,
    // is the disabled look.
    EXPECT_EQ(guitest::shownFrame(*name->okButton->quad, 5), 4);
    EXPECT_FALSE(name->hintLabel->visible);
    EXPECT_TRUE(name->lineBox->focused);
    EXPECT_EQ(name->lineBox->textColor, 0xFFF2F2F2u);
}

TEST_F(Dialogs, RefusedCharactersNeverEnterTheEditBox) {
    openShown("Name");
    for (const wchar_t* c = ZCWindow_Editbox::REFUSED_CHARACTERS; *c; ++c) type(*c);
    EXPECT_EQ(name->text(), L"");
    for (wchar_t c : std::wstring(L"Ann7")) type(c);
    type(L' ');
    type(L'.');
    EXPECT_EQ(name->text(), L"Ann7");
    // Spelled out in full so that a change to the set fails here. It has 31 characters, the count
    // that the line box is checked for above.
    EXPECT_EQ(std::wstring(ZCWindow_Editbox::REFUSED_CHARACTERS), L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:");
}

TEST_F(Dialogs, TheEditBoxChecksTheTextAfterEveryRelease) {
    // rfind with position 0 only tests the beginning, so this refuses texts that start with "x".
    // An empty text would pass it, so the disabled OK button below must come from a separate check
    // for emptiness.
    name->validationClosure = {nullptr, [](void*, const std::wstring& text) { return text.rfind(L"x", 0) != 0; }};
    openShown("Name");
    // Empty: OK stays disabled and no hint shows.
    release();
    EXPECT_EQ(name->okButton->state, ZEM::ZC_GUI_BUTTON5::DISABLED);
    EXPECT_FALSE(name->hintLabel->visible);
    // A refused name: the hint and the error colour.
    for (wchar_t c : std::wstring(L"xy")) type(c);
    name->cancelButton->setState(ZEM::ZC_GUI_BUTTON5::DISABLED);
    release();
    EXPECT_EQ(name->okButton->state, ZEM::ZC_GUI_BUTTON5::DISABLED);
    EXPECT_TRUE(name->hintLabel->visible);
    EXPECT_EQ(name->lineBox->textColor, 0xFFF08A96u);
    // The cancel button is back to normal in state and frame, so it takes clicks.
    EXPECT_EQ(name->cancelButton->state, ZEM::ZC_GUI_BUTTON5::NORMAL);
    EXPECT_EQ(guitest::shownFrame(*name->cancelButton->quad, 5), 0);
    // While disabled, OK does not click.
    struct Result {
        Log* log;
    } result{&log};
    name->resultClosure = {&result, [](void* r, bool accepted, const std::wstring& text) {
                               static_cast<Result*>(r)->log->push_back((accepted ? "ok " : "cancel ") + wideToUtf8(text));
                           }};
    log.clear();
    // The same point accepts "Zoe" further down, so the silence here is due to the disabled state
    // and not to a missed button.
    click(512 - 88, 384 + 60);
    EXPECT_TRUE(logged("ok").empty());
    // An accepted name enables OK, in the text colour, without the hint.
    name->setText(L"Zoe");
    EXPECT_EQ(name->text(), L"Zoe");
    EXPECT_EQ(name->lineBox->caret, 3);
    release();
    EXPECT_EQ(name->okButton->state, ZEM::ZC_GUI_BUTTON5::NORMAL);
    EXPECT_FALSE(name->hintLabel->visible);
    EXPECT_EQ(name->lineBox->textColor, 0xFFF2F2F2u);
    click(512 - 88, 384 + 60);
    EXPECT_EQ(logged("ok"), Log{"ok Zoe"});
    EXPECT_TRUE(name->hiding);
}

TEST_F(Dialogs, TheEditBoxCancelCarriesTheTypedText) {
    struct Result {
        Log* log;
    } result{&log};
    name->resultClosure = {&result, [](void* r, bool accepted, const std::wstring& text) {
                               static_cast<Result*>(r)->log->push_back((accepted ? "ok " : "cancel ") + wideToUtf8(text));
                           }};
    openShown("Name");
    for (wchar_t c : std::wstring(L"Max")) type(c);
    release();
    // Without a validation closure every non-empty text is accepted.
    EXPECT_EQ(name->okButton->state, ZEM::ZC_GUI_BUTTON5::NORMAL);
    click(512 + 88, 384 + 60);
    EXPECT_EQ(logged("cancel"), Log{"cancel Max"});
    EXPECT_TRUE(name->hiding);
    // Other ids do nothing; a text beyond the box's limit of 12 characters is not taken.
    frame(0.1f);
    // Opened again after a frame has let the hiding run, so the box starts empty, and the refused
    // text at the end can be told by the box staying empty.
    openShown("Name");
    log.clear();
    name->onControl(ZCWindow_Editbox::HINT_ID);
    EXPECT_TRUE(log.empty());
    // The text has 13 characters, one over the limit, and it is refused as a whole instead of
    // being cut to 12.
    name->setText(L"Thirteen char");
    EXPECT_EQ(name->text(), L"");
}

TEST_F(Dialogs, ASimpleWindowPassesClicksOnlyToItsClickClosure) {
    auto* plain = dynamic_cast<ZCWindow_Simple*>(manager.findLoaded("Plain"));
    ASSERT_NE(plain, nullptr);
    int clicked = 0;
    plain->clickClosure = {&clicked, [](void* c, int id) { *static_cast<int*>(c) = id; }};
    // The probe answers a release with the code in releaseCode. That stands in for a real button,
    // so the click needs neither a press nor a cursor position to reach the closure with id 6.
    auto* probe = new guitest::ProbeWidget(6, &log);
    probe->releaseCode = ZEM::GUI_EVENT_CLICK;
    plain->gui->root->addChild(probe);
    openShown("Plain");
    EXPECT_TRUE(manager.onMouseUp(1));
    EXPECT_EQ(clicked, 6);
}

}  // namespace
