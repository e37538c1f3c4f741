// What a player sees of the widgets: a panel of the game's widgets in their states, drawn by
// a container on the OpenGL back-end at the design size and read back as pixels. The frame is
// kept as build/test-output/gui-widgets.png to look at.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>

#include "engine/core/text/ZCStringTable.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/factory/GuiFactory.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX5.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "engine/gui/widgets/ZC_GUI_LISTBOX.h"
#include "engine/gui/widgets/ZC_GUI_PANEL9.h"
#include "engine/gui/widgets/ZC_GUI_PROGRESS_BAR.h"
#include "engine/gui/widgets/ZC_GUI_SIMPLE_SLIDER.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/PixelColours.h"

using namespace ZEM;

using ztest::nearColour;

namespace {

// The palette of the design notes.
constexpr std::uint32_t kBackdrop = 0xff2b2d3a, kPanel = 0xff353642, kPanelEdge = 0xff4a4c5c,
                        kAccent = 0xff5f91d7, kText = 0xfff2f2f2;

// Each channel within `tolerance` of the expected colour's.
int brightness(std::uint32_t c) { return ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff); }

class WidgetsPixelTest : public guitest::GuiPixelScene {
protected:
    void keepFrame(const char* name) {
        const std::filesystem::path dir = ztest::binaryDir() / "test-output";
        std::filesystem::create_directories(dir);
        stbi_write_png((dir / name).string().c_str(), width, height, 4, frame.data(), width * 4);
    }
};

std::array<std::string, 9> panelParts() {
    std::array<std::string, 9> names;
    const char* parts[] = {"ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr"};
    for (int i = 0; i < 9; ++i) names[i] = std::string("data/share/image/gui panel_") + parts[i] + ".png";
    return names;
}

}  // namespace

TEST_F(WidgetsPixelTest, AScreenOfWidgetsInTheirStates) {
    renderer->setClearColor(kBackdrop);
    ASSERT_EQ(renderer->endFrame(), 0);
    ASSERT_EQ(renderer->beginFrame(), 1);

    ZC_GUI_CONTAINER gui;
    auto* window = guitest::put(gui.root, new ZC_GUI_PANEL9(1, panelParts()), 512, 384);
    window->setSize(480, 400);
    // Buttons: normal, hovered, pressed, disabled.
    auto* normal = guitest::put(window, new ZC_GUI_BUTTON5(10, guitest::kButton), -120, -140);
    auto* hovered = guitest::put(window, new ZC_GUI_BUTTON5(11, guitest::kButton), 120, -140);
    auto* pressed = guitest::put(window, new ZC_GUI_BUTTON5(12, "data/share/image/gui button_secondary.png"), -120, -76);
    auto* disabled = guitest::put(window, new ZC_GUI_BUTTON5(13, "data/share/image/gui button_secondary.png"), 120, -76);
    disabled->setEnabled(false);
    // Check boxes: unchecked, checked; a switch; a progress bar; a slider.
    guitest::put(window, new ZC_GUI_CHECKBOX5(20, guitest::kCheckbox), -184, -8);
    auto* checked = guitest::put(window, new ZC_GUI_CHECKBOX5(21, guitest::kCheckbox), -136, -8);
    checked->setChecked(true, true);
    auto* toggle = guitest::put(window, new ZC_GUI_CHECKBOX_IOS(22, guitest::kSwitchTrack, guitest::kSwitchKnob), 120, -8);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<PROGRESS_BAR ID='23'><FILE>data/share/image/gui progress_bar.png</FILE></PROGRESS_BAR>"));
    auto* bar = new ZC_GUI_PROGRESS_BAR();
    ASSERT_TRUE(bar->load(doc.first_child()));
    guitest::put(window, bar, 0, 64);
    bar->setFraction(0.6f);
    auto* slider = guitest::put(window, new ZC_GUI_SIMPLE_SLIDER(24, guitest::kSliderTrack, guitest::kSliderThumb), 0, 128);
    slider->value = 0.3f;
    gui.rebuildLayers();
    gui.loadResources();
    toggle->setChecked(false, true);  // the knob on the right

    moveTo(*gui.root, 512 - 120, 384 - 76);  // over the third button, and press it
    pressLeft(*gui.root);
    // Over the second: its hover ends the walk before the third hears that the cursor left.
    moveTo(*gui.root, 512 + 120, 384 - 140);
    ASSERT_EQ(hovered->state, ZC_GUI_BUTTON5::HOVER);
    ASSERT_EQ(pressed->state, ZC_GUI_BUTTON5::PRESSED);

    gui.draw();
    capture();
    keepFrame("gui-widgets.png");

    // The window: its middle in the panel colour, its edge in the panel-edge colour.
    EXPECT_TRUE(ztest::nearColour(pixel(512, 200), kPanel));
    EXPECT_TRUE(ztest::nearColour(pixel(272, 384), kPanelEdge));
    EXPECT_TRUE(ztest::nearColour(pixel(270, 384), kBackdrop));  // outside the 480-pixel window
    // Buttons: the accent face, lighter when hovered, darker when pressed, faded when disabled.
    EXPECT_TRUE(ztest::nearColour(pixel(392, 244), kAccent));
    EXPECT_GT(brightness(pixel(632, 244)), brightness(kAccent));
    EXPECT_LT(brightness(pixel(392, 310)), brightness(kPanelEdge));
    EXPECT_LT(brightness(pixel(632, 308)), brightness(kPanelEdge));
    EXPECT_GT(brightness(pixel(632, 308)), brightness(kPanel));
    // The pressed face sits 2 pixels lower: its top row shows what is behind.
    EXPECT_TRUE(ztest::nearColour(pixel(392, 384 - 76 - 24), kPanel, 3));
    // Check boxes: the unchecked one dark inside, the checked one carries the accent mark.
    EXPECT_TRUE(ztest::nearColour(pixel(512 - 184, 376), kBackdrop, 4));
    EXPECT_TRUE(ztest::nearColour(pixel(512 - 136, 376 + 2), kAccent, 30));
    // The switch's knob is at its right end.
    EXPECT_TRUE(ztest::nearColour(pixel(632 + 16, 376), kText));
    EXPECT_FALSE(ztest::nearColour(pixel(632 - 16, 376), kText));
    // The progress bar, 240 wide about x 512, is filled for its first 60 %.
    EXPECT_TRUE(ztest::nearColour(pixel(400, 448), kAccent));
    EXPECT_TRUE(ztest::nearColour(pixel(532, 448), kAccent));
    EXPECT_TRUE(ztest::nearColour(pixel(540, 448), kBackdrop));
    EXPECT_TRUE(ztest::nearColour(pixel(620, 448), kBackdrop));
    // The slider: filled up to its thumb at 30 % of its 216-pixel travel, empty after it.
    const int thumb = 512 - 108 + static_cast<int>(0.3f * 216);
    EXPECT_TRUE(ztest::nearColour(pixel(thumb, 512), kText));
    EXPECT_TRUE(ztest::nearColour(pixel(thumb - 30, 512), kAccent));
    EXPECT_TRUE(ztest::nearColour(pixel(thumb + 30, 512), kPanelEdge));
    EXPECT_FLOAT_EQ(slider->value, static_cast<float>(static_cast<int>(0.3f * 216)) / 216);
    EXPECT_EQ(normal->state, ZC_GUI_BUTTON5::NORMAL);
    gui.unloadResources();
}

TEST_F(WidgetsPixelTest, AFadedTreeBlendsOverTheBackdrop) {
    renderer->setClearColor(kBackdrop);
    ASSERT_EQ(renderer->endFrame(), 0);
    ASSERT_EQ(renderer->beginFrame(), 1);
    ZC_GUI_CONTAINER gui;
    auto* button = guitest::put(gui.root, new ZC_GUI_BUTTON5(1, guitest::kButton), 512, 384);
    gui.rebuildLayers();
    gui.loadResources();
    gui.root->setAlpha(0.5f);
    gui.draw();
    capture();
    // Half of the accent over half of the backdrop.
    const std::uint32_t expected = 0xff000000u | ((((0x5f + 0x2b) / 2)) << 16) | (((0x91 + 0x2d) / 2) << 8) |
                                   ((0xd7 + 0x3a) / 2);
    EXPECT_TRUE(ztest::nearColour(pixel(512, 380), expected, 3));
    EXPECT_EQ(button->quad->vertices[0].color >> 24, 128u);
    gui.unloadResources();
}

// The GUI description of every widget type, localised and loaded as a window would, with a row
// of the list selected, text typed into the line box and the pager on its middle page. The frame
// is kept as build/test-output/gui-text-widgets.png.
TEST_F(WidgetsPixelTest, EveryWidgetTypeFromADescription) {
    renderer->setClearColor(kBackdrop);
    ASSERT_EQ(renderer->endFrame(), 0);
    ASSERT_EQ(renderer->beginFrame(), 1);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((ztest::sourceDir() / "tests/fixtures/gui/every_widget.xml").string().c_str()));
    ZC_GUI_CONTAINER gui;
    gui.loadFromXml(doc.child("GUI"));
    ZCStringTable table;
    table.entries = {{"fixture_title", "Profiles"}, {"fixture_ok", "OK"}};
    localizeGuiLabels(gui.root, &table);
    gui.loadResources();

    auto* list = dynamic_cast<ZC_GUI_LISTBOX*>(gui.root->findById(3));
    ASSERT_NE(list, nullptr);
    list->selected = 1;
    auto* box = dynamic_cast<ZC_GUI_LINEBOX*>(gui.root->findById(4));
    ASSERT_NE(box, nullptr);
    moveTo(*gui.root, 560, 336);
    ASSERT_NE(pressLeft(*gui.root), nullptr);
    releaseLeft(*gui.root);
    ASSERT_TRUE(box->focused);
    box->caret = static_cast<int>(box->text().size());
    pressKey(*gui.root, ' ', L' ');
    pressKey(*gui.root, '2', L'2');
    EXPECT_EQ(box->text(), L"Player 2");
    auto* pager = dynamic_cast<ZCGUI_PageNumber*>(gui.root->findById(11));
    ASSERT_NE(pager, nullptr);
    pager->dots.pageCount = 3;
    pager->dots.currentPage = 1;
    pager->refresh();
    auto* bar = dynamic_cast<ZC_GUI_PROGRESS_BAR*>(gui.root->findById(10));
    ASSERT_NE(bar, nullptr);
    bar->setFraction(0.6f);
    moveTo(*gui.root, 1000, 20);

    gui.draw();
    capture();
    keepFrame("gui-text-widgets.png");

    // Bright pixels of text in a rectangle.
    auto textPixels = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += brightness(pixel(x, y)) > 600;
        return n;
    };
    EXPECT_GT(textPixels(440, 72, 584, 112), 60);   // the title
    EXPECT_EQ(textPixels(300, 72, 430, 112), 0);    // centred: nothing far left of it
    // The list: the selected row's bar, the others on the panel, every row's text.
    EXPECT_TRUE(nearColour(pixel(365, 208), kAccent));
    EXPECT_TRUE(nearColour(pixel(365, 150), kPanel));
    EXPECT_GT(textPixels(376, 138, 440, 166), 20);  // Anna
    EXPECT_GT(textPixels(376, 194, 440, 222), 20);  // Bob
    EXPECT_GT(textPixels(376, 250, 440, 278), 20);  // Zoë
    // The line box: its field, the typed text from the left, and the caret after it.
    EXPECT_TRUE(nearColour(pixel(360, 336), kBackdrop));
    EXPECT_GT(textPixels(374, 324, 460, 350), 40);
    EXPECT_EQ(textPixels(500, 324, 660, 350), 0);
    // The line slider at 50: filled up to the thumb, empty after it.
    EXPECT_TRUE(nearColour(pixel(440, 400), kAccent));
    EXPECT_TRUE(nearColour(pixel(590, 400), kPanelEdge));
    EXPECT_TRUE(nearColour(pixel(512, 400), kText));
    // The pager's dots: the middle one, the current page, in the accent colour.
    EXPECT_TRUE(nearColour(pixel(520, 592), kAccent, 10));
    EXPECT_FALSE(nearColour(pixel(504, 592), kAccent, 40));
    // The button's label.
    EXPECT_GT(textPixels(490, 640, 534, 672), 20);
    gui.unloadResources();
}
