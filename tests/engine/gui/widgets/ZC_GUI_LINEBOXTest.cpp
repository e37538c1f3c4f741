// Line boxes: focus by a click in the input area (the background less its insets, whatever the
// widget's turn), editing by keys as a table of key sequences, the limits and refused
// characters, the caret's blink, setText, and where the text and the caret are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;

namespace {

constexpr int kBack = 8, kTab = 9, kEnter = 13, kHome = 36, kLeft = 37, kRight = 39, kDelete = 46;

// One key of a sequence: the virtual key and what it typed.
struct Key {
    int key;
    wchar_t typed;
};
Key letter(wchar_t c) { return {static_cast<int>(std::towupper(c)), c}; }

class LineBoxTest : public guitest::GuiScene {
protected:
    // A loaded box at the middle of the screen (320 x 48, spanning 352..672 x 360..408),
    // focused by a click.
    ZC_GUI_LINEBOX* focusedBox() {
        auto* box = guitest::put(&root, new ZC_GUI_LINEBOX(2, guitest::kLineBox, guitest::kFontPage, guitest::kFont),
                                 512, 384);
        root.loadTree();
        EXPECT_EQ(click(512, 384), GUI_EVENT_PRESS);
        EXPECT_TRUE(box->focused);
        return box;
    }
    // A left click at (x, y): the code of the press, -1 when nothing was reported.
    int click(int x, int y) {
        const ZS_GUI_EVENT* e = GuiInput::click(root, x, y).press;
        return e != nullptr ? e->code : -1;
    }
    // The code of the last key, -1 when nothing was reported.
    int type(const std::vector<Key>& keys) {
        int code = -1;
        for (const Key& k : keys) {
            const ZS_GUI_EVENT* e = pressKey(root, k.key, k.typed);
            code = e != nullptr ? e->code : -1;
        }
        return code;
    }
    ZC_GUI_OBJECT root{0};
};

}  // namespace

TEST_F(LineBoxTest, KeySequencesEditTheTextAtTheCaret) {
    struct Case {
        const wchar_t* start;
        int caret;
        std::vector<Key> keys;
        const wchar_t* text;
        int caretAfter;
        int lastCode;
    };
    const int changed = GUI_EVENT_CHANGED, none = -1;
    const Case cases[] = {
        {L"", 0, {letter(L'a')}, L"a", 1, changed},
        {L"", 0, {letter(L'a'), letter(L'b'), {'1', L'1'}}, L"ab1", 3, changed},
        {L"", 0, {{kBack, 0}}, L"", 0, none},
        {L"ab", 0, {{kBack, 0}}, L"ab", 0, none},               // nothing before the caret
        {L"ab", 2, {{kDelete, 0}}, L"ab", 2, none},             // nothing after it
        {L"ab", 2, {{kBack, 0}}, L"a", 1, none},
        {L"ab", 2, {{kLeft, 0}, {kDelete, 0}}, L"a", 1, none},
        {L"abc", 3, {{kLeft, 0}, {kLeft, 0}, {kBack, 0}}, L"bc", 0, none},
        {L"ab", 0, {{kLeft, 0}}, L"ab", 0, none},
        {L"ab", 0, {{kRight, 0}, {kRight, 0}, {kRight, 0}}, L"ab", 2, none},
        {L"ac", 1, {letter(L'b')}, L"abc", 2, changed},
        {L"ab", 2, {{kTab, L'\t'}}, L"ab", 2, none},            // a tab never goes in
        {L"ab", 2, {{kEnter, L'\r'}, {kHome, L'x'}}, L"ab", 2, none},  // control keys type nothing
        {L"ab", 2, {{'X', 0}}, L"ab", 2, none},                  // a key that typed nothing
        {L"ab", 2, {{2, 0}}, L"ab", 2, none},                    // the right button
    };
    for (const Case& c : cases) {
        root.children.clear();
        ZC_GUI_LINEBOX* box = focusedBox();
        box->setText(c.start);
        box->caret = c.caret;
        EXPECT_EQ(type(c.keys), c.lastCode) << c.start << " -> " << c.text;
        EXPECT_EQ(box->text(), c.text) << c.start << " -> " << c.text;
        EXPECT_EQ(box->caret, c.caretAfter) << c.start << " -> " << c.text;
        delete box;
    }
    root.children.clear();
}

TEST_F(LineBoxTest, LimitsAndRefusedCharacters) {
    ZC_GUI_LINEBOX* box = focusedBox();
    box->characterLimit = 3;
    type({letter(L'a'), letter(L'b'), letter(L'c'), letter(L'd')});
    EXPECT_EQ(box->text(), L"abc");

    box->setText(L"");
    box->characterLimit = ZC_GUI_LINEBOX::UNLIMITED_CHARACTERS;
    box->refusedCharacters = L" *.";
    type({{' ', L' '}, {'8', L'*'}, letter(L'x'), {190, L'.'}});
    EXPECT_EQ(box->text(), L"x");

    // The pixel limit: no character goes in once the text is as wide as the limit.
    box->setText(L"ab");
    box->caret = 2;
    box->pixelLimit = box->font->measureLine(L"ab");
    type({letter(L'c')});
    EXPECT_EQ(box->text(), L"ab");

    // The input area (296 pixels wide) keeps room for two more of the typed character.
    box->pixelLimit = ZC_GUI_LINEBOX::UNLIMITED_PIXELS;
    box->setText(L"");
    for (int i = 0; i < 60; ++i) type({letter(L'w')});
    const float width = static_cast<float>(box->font->measureLine(box->text().c_str()));
    const float advance = static_cast<float>(box->font->glyphAdvance(L'w'));
    EXPECT_LT(width, 296.0f);
    EXPECT_LE(296.0f, width + 3.0f * advance);
    EXPECT_EQ(box->caret, static_cast<int>(box->text().size()));
}

TEST_F(LineBoxTest, ClickFocusAndAnInputAreaOfItsOwn) {
    // Insets wider on the left: the area is the background less them, and nothing beyond.
    auto* box = guitest::put(&root, new ZC_GUI_LINEBOX(2, guitest::kLineBox, guitest::kFontPage, guitest::kFont),
                             512, 384);
    box->setInsets(40, 4, 4, 4);
    root.loadTree();
    struct Click {
        int x, y;
        bool focused;
    };
    const Click clicks[] = {{380, 384, false}, {400, 384, true}, {666, 384, true}, {670, 384, false},
                            {512, 362, false}, {512, 366, true}, {700, 384, false}};
    for (const Click& c : clicks) {
        click(c.x, c.y);
        EXPECT_EQ(box->focused, c.focused) << c.x << "," << c.y;
    }
    // The holder keeps the focus on it: clicks elsewhere leave it.
    click(512, 384);
    box->keepFocus = true;
    click(100, 100);
    EXPECT_TRUE(box->focused);

    // Turned a quarter about its centre, the area turns once with it: upright, 40 x 272 over
    // the turned 48 x 320 background.
    box->keepFocus = false;
    box->setInsets(4, 4, 4, 4);
    box->transform->rotation.z = 3.14159265f / 2;
    const Click turned[] = {{512, 250, true}, {512, 530, true}, {600, 384, false}, {512, 220, false}};
    for (const Click& c : turned) {
        click(c.x, c.y);
        EXPECT_EQ(box->focused, c.focused) << "turned " << c.x << "," << c.y;
    }
}

TEST_F(LineBoxTest, TheCaretShowsAfterTypingAndBlinksWhileFocused) {
    ZC_GUI_LINEBOX* box = focusedBox();
    tick(root, 0.2f);
    type({letter(L'a')});
    EXPECT_TRUE(box->caretVisible);
    const std::pair<float, bool> frames[] = {{0.3f, true}, {0.3f, false}, {0.3f, false}, {0.3f, true}};
    for (const auto& [step, shown] : frames) {
        EXPECT_EQ(tick(root, step), nullptr);
        EXPECT_EQ(box->caretVisible, shown);
    }
    // A click outside: no focus, no caret, and keys no longer reach the text.
    click(100, 100);
    EXPECT_FALSE(box->focused);
    tick(root, 0.1f);
    EXPECT_FALSE(box->caretVisible);
    type({letter(L'b')});
    EXPECT_EQ(box->text(), L"a");
}

TEST_F(LineBoxTest, SetTextKeepsToTheLimitsOnceLoaded) {
    auto* box = new ZC_GUI_LINEBOX(2, guitest::kLineBox, guitest::kFontPage, guitest::kFont);
    root.addChild(box);
    box->setText(L"early");
    EXPECT_EQ(box->text(), L"");  // not loaded: no font to measure with
    root.loadTree();
    box->characterLimit = 4;
    box->setText(L"abcde");
    EXPECT_EQ(box->text(), L"");
    box->setText(L"abcd");
    EXPECT_EQ(box->text(), L"abcd");
    EXPECT_EQ(box->caret, 0);
    box->characterLimit = ZC_GUI_LINEBOX::UNLIMITED_CHARACTERS;
    box->setText(std::wstring(100, L'W'));  // wider than the input area
    EXPECT_EQ(box->text(), L"abcd");
    box->pixelLimit = 10;
    box->setText(L"WW");
    EXPECT_EQ(box->text(), L"abcd");
}

TEST_F(LineBoxTest, TextAndCaretAreDrawnFromTheAlignedOrigin) {
    auto* box = guitest::put(&root, new ZC_GUI_LINEBOX(2, guitest::kLineBox, guitest::kFontPage, guitest::kFont),
                             512, 384);
    box->setInsets(12, 12, 12, 12);
    box->textColor = 0xff102030u;
    root.loadTree();
    box->setText(L"ab");
    box->caret = 2;
    box->caretVisible = true;
    ZCBitmapFont& font = *box->font;
    struct Alignment {
        int hotSpot;
        float startX;  // where the line starts, relative to the box's centre
    };
    const float width = static_cast<float>(font.measureLine(L"ab"));
    // The input area is 296 wide; the left and right columns keep 10 pixels from its edges.
    const Alignment alignments[] = {{HS_ML, -138.0f}, {HS_MID, -static_cast<float>(static_cast<int>(width) / 2)}, {HS_MR, 138.0f - width}};
    for (const Alignment& a : alignments) {
        box->applyAlignment(a.hotSpot);
        device->clearLog();
        box->draw();
        std::vector<ZS_VERTEX> glyphs;
        for (const ZS_VERTEX& v : drawnVertices())
            if (v.color == 0xff102030u) glyphs.push_back(v);
        ASSERT_EQ(glyphs.size(), 12u) << a.hotSpot;  // a, b and the caret after them
        EXPECT_FLOAT_EQ(glyphs[0].x, 512.0f + a.startX + font.glyph(L'a')->xoffset) << a.hotSpot;
        // The line's top is the bottom inset above the centre.
        EXPECT_FLOAT_EQ(glyphs[0].y, 384.0f - 12.0f + font.glyph(L'a')->yoffset) << a.hotSpot;
        EXPECT_FLOAT_EQ(glyphs[8].x, 512.0f + a.startX + width - 2.0f + font.glyph(L'|')->xoffset) << a.hotSpot;
    }
    // The caret before the first character, and hidden.
    box->applyAlignment(HS_ML);
    box->caret = 0;
    device->clearLog();
    box->draw();
    const std::vector<ZS_VERTEX> v = drawnVertices();
    EXPECT_FLOAT_EQ(v[4].x, 512.0f - 138.0f - 2.0f + font.glyph(L'|')->xoffset);
    box->caretVisible = false;
    device->clearLog();
    box->draw();
    EXPECT_EQ(drawnVertices().size(), 4u * 3);  // the background and two glyphs
    // Drawing gives the glyphs back their own transform.
    EXPECT_EQ(font.quad()->transform->parent, nullptr);
}
