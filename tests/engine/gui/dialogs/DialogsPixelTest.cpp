// What a player sees of the engine's dialogs: the shipped window files of the engine's dialogs
// loaded by a window manager with the shipped English texts (the list's other windows are the
// game's, whose classes this layer does not have), the dialogs opened, shown to the end of their fades and drawn
// on the OpenGL back-end at the design size. Each frame is kept in build/test-output/ to look at.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <string>

#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "tests/engine/gui/windows/WindowFixture.h"
#include "tests/support/PixelColours.h"

using ztest::nearColour;

namespace {

constexpr std::uint32_t kBackdrop = 0xff2b2d3a, kPanel = 0xff353642, kAccent = 0xff5f91d7;


int brightness(std::uint32_t c) { return ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff); }

// `colour` under black of the given alpha.
std::uint32_t dimmed(std::uint32_t colour, int alpha) {
    std::uint32_t out = 0xff000000u;
    for (int shift : {0, 8, 16}) out |= static_cast<std::uint32_t>(((colour >> shift) & 0xff) * (255 - alpha) / 255) << shift;
    return out;
}

class DialogsPixelTest : public dtest::PixelScene, public guitest::GuiInput {
protected:
    void SetUp() override {
        PixelScene::SetUp();
        resources.setUp({"image/gui", "font", "windows"});
        ASSERT_EQ(loadResources("data/share/image/gui"), 1);
        ASSERT_EQ(loadResources("data/share/font"), 1);
        ASSERT_EQ(loadResources("data/share/windows"), 1);
        pugi::xml_document texts;
        ASSERT_TRUE(texts.load_file((ztest::sourceDir() / "Resources/data/en/strings.xml").string().c_str()));
        strings.load(texts.child("Workbook").child("Worksheet").child("Table").child("Row"));
        manager.fallbackCreator = &wtest::createEngineDialog;
        for (const char* file : {"fade_transition.xml", "confirm_exit.xml", "players_editbox.xml"})
            ASSERT_NE(manager.loadWindow(std::string("data/share/windows ") + file), nullptr) << file;
        renderer->setClearColor(kBackdrop);
        gAppCallbacks.frameDelta = 0.0f;
    }
    void TearDown() override {
        manager.clear();
        resources.tearDown();
        PixelScene::TearDown();
    }
    void openShown(const std::string& name) { driver.openShown(name); }
    void step(float seconds) { driver.step(seconds); }
    void moveTo(int x, int y) { driver.moveTo(x, y); }
    void type(wchar_t c) {
        driver.type(c);
        driver.release();
    }
    // A fresh frame with the open windows drawn, read back and kept under `name`.
    void drawAndKeep(const char* name) {
        ASSERT_EQ(renderer->endFrame(), 0);
        ASSERT_EQ(renderer->beginFrame(), 1);
        manager.draw();
        capture();
        const std::filesystem::path dir = ztest::binaryDir() / "test-output";
        std::filesystem::create_directories(dir);
        stbi_write_png((dir / name).string().c_str(), width, height, 4, frame.data(), width * 4);
    }
    // Pixels much brighter than the panel in a rectangle: text (dim text from 0x80 up).
    int textPixels(int x0, int y0, int x1, int y1, int threshold = 0xc0) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (static_cast<int>((pixel(x, y) >> 8) & 0xff) > threshold) ++count;
        return count;
    }

    dtest::ResourcesCopy resources;
    ZCStringTable strings;
    ZCWindowManager manager{&strings};
    wtest::ManagerDriver driver{manager, input};
};

TEST_F(DialogsPixelTest, TheExitQuestion) {
    openShown("Confirm_Exit");
    moveTo(512 - 88, 384 + 44);  // over yes
    step(1.0f / 60.0f);
    drawAndKeep("dialog-confirm-exit.png");
    EXPECT_TRUE(nearColour(pixel(40, 40), dimmed(kBackdrop, 160)));     // the dimmed screen around the panel
    EXPECT_TRUE(nearColour(pixel(512 - 200, 384 - 80), kPanel));        // the panel
    EXPECT_GT(textPixels(512 - 160, 384 - 60, 512 + 160, 384 - 20), 100);  // "Leave the game?"
    EXPECT_GT(textPixels(512 + 60, 384 + 34, 512 + 116, 384 + 54), 20);     // "No"
    // Yes hovers: its face is the accent made lighter, no wider than the button.
    const std::uint32_t yes = pixel(512 - 88 - 60, 384 + 44);
    EXPECT_GT(brightness(yes), brightness(kAccent));
    EXPECT_TRUE(nearColour(pixel(512 - 88 - 84, 384 + 44), kPanel));
}

TEST_F(DialogsPixelTest, TheNamePromptAcceptingAndRefusing) {
    auto* prompt = dynamic_cast<ZCWindow_Editbox*>(manager.findLoaded("Players_EditBox"));
    ASSERT_NE(prompt, nullptr);
    prompt->validationClosure = {nullptr, [](void*, const std::wstring& text) { return text != L"Admin"; }};
    openShown("Players_EditBox");
    for (wchar_t c : std::wstring(L"Anna")) type(c);
    moveTo(1000, 740);
    step(1.0f / 60.0f);
    drawAndKeep("dialog-name-prompt.png");
    EXPECT_EQ(prompt->text(), L"Anna");
    EXPECT_GT(textPixels(512 - 150, 384 - 112, 512 + 150, 384 - 68), 100);  // the title
    EXPECT_GT(textPixels(512 - 60, 384 - 44, 512 + 60, 384 - 12), 40);      // the name in the box
    EXPECT_EQ(textPixels(512 - 120, 384 + 6, 512 + 120, 384 + 28, 0x80), 0);  // no hint
    EXPECT_TRUE(nearColour(pixel(512 - 88 - 60, 384 + 76), kAccent));             // OK enabled

    prompt->setText(L"Admin");
    driver.release();
    step(1.0f / 60.0f);
    drawAndKeep("dialog-name-prompt-refused.png");
    EXPECT_TRUE(prompt->hintLabel->visible);
    EXPECT_GT(textPixels(512 - 120, 384 + 6, 512 + 120, 384 + 28, 0x80), 30);  // the hint
    // OK is disabled: its face at half alpha over the panel.
    EXPECT_LT(brightness(pixel(512 - 88 - 60, 384 + 76)), brightness(kAccent));
}

TEST_F(DialogsPixelTest, TheFadeBetweenScreensCoversTheScreenOverItsShow) {
    renderer->setClearColor(0xff000000);
    manager.open("Fade_Transition", false);
    step(0.15f);
    step(0.0f);
    drawAndKeep("dialog-fade-half.png");
    // Half way through its show the backdrop colour covers a black screen at half strength.
    EXPECT_TRUE(nearColour(pixel(512, 384), dimmed(kBackdrop, 128)));
    EXPECT_TRUE(nearColour(pixel(2, 765), dimmed(kBackdrop, 128)));
    ZCWindow* fade = manager.findOpen("Fade_Transition");
    ASSERT_NE(fade, nullptr);
    const std::uint32_t alpha = fade->background->mesh().vertices[0].color >> 24;
    EXPECT_NEAR(static_cast<double>(alpha), 127.0, 2.0);
    openShown("Fade_Transition");
    EXPECT_EQ(fade->background->mesh().vertices[0].color, 0xFF2B2D3Au);
}

}  // namespace
