// The container: depth lists, texture grouping, drawing depth by depth, loading, building from
// a GUI element through the widget factory, and what the renderer receives.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/engine/gui/ProbeWidget.h"

using namespace ZEM;
using guitest::ProbeWidget;

namespace {

using Strings = std::vector<std::string>;

std::vector<int> ids(const std::vector<ZC_GUI_OBJECT*>& list) {
    std::vector<int> out;
    for (ZC_GUI_OBJECT* w : list) out.push_back(w->event.id);
    return out;
}

ProbeWidget* addProbe(ZC_GUI_OBJECT* parent, int id, Strings* log, std::uintptr_t key = 0) {
    auto* p = new ProbeWidget(id, log);
    p->key = key;
    parent->addChild(p);
    return p;
}

}  // namespace

TEST(ZC_GUI_CONTAINER, DepthListsHoldEachDepthInTreeOrderAndEndWithAnEmptyList) {
    Strings log;
    ZC_GUI_CONTAINER c;
    EXPECT_EQ(c.root->event.id, 0);
    EXPECT_EQ(c.lastEvent, nullptr);
    ZC_GUI_OBJECT* a = addProbe(c.root, 1, &log);
    ZC_GUI_OBJECT* a1 = addProbe(a, 11, &log);
    addProbe(a1, 111, &log);
    ZC_GUI_OBJECT* b = addProbe(c.root, 2, &log);
    addProbe(b, 21, &log);
    c.rebuildLayers();
    ASSERT_EQ(c.depthLists.size(), 4u);
    EXPECT_EQ(ids(c.depthLists[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(c.depthLists[1]), (std::vector<int>{11, 21}));
    EXPECT_EQ(ids(c.depthLists[2]), (std::vector<int>{111}));
    EXPECT_TRUE(c.depthLists[3].empty());

    ZC_GUI_CONTAINER empty;
    empty.rebuildLayers();
    ASSERT_EQ(empty.depthLists.size(), 1u);
    EXPECT_TRUE(empty.depthLists[0].empty());
}

TEST(ZC_GUI_CONTAINER, GroupingMakesEqualTexturesAdjacent) {
    Strings log;
    ZC_GUI_CONTAINER c;
    const std::uintptr_t A = 0xA0, B = 0xB0, C = 0xC0;
    const std::uintptr_t keys[] = {A, B, A, 0, B, C, 0, A};
    for (int i = 0; i < 8; ++i) addProbe(c.root, i + 1, &log, keys[i]);
    c.rebuildLayers();
    // Each round takes the key of the widget now at the round's place, so the 8 that moved
    // forward pushes the 2 to the back before B's turn comes.
    EXPECT_EQ(ids(c.depthLists[0]), (std::vector<int>{1, 3, 8, 4, 7, 6, 5, 2}));
}

// A paged view of a thousand items holds thousands of widgets at one depth: the grouping reads
// each widget's key once, rather than once for every pair of widgets.
TEST(ZC_GUI_CONTAINER, GroupingManyWidgetsReadsEachKeyOnce) {
    Strings log;
    ZC_GUI_CONTAINER c;
    constexpr int kWidgets = 6000;
    std::vector<ProbeWidget*> probes;
    for (int i = 0; i < kWidgets; ++i) probes.push_back(addProbe(c.root, i + 1, &log, 0xA0 + 0x10 * (i % 3)));
    c.rebuildLayers();
    long long reads = 0;
    for (const ProbeWidget* p : probes) reads += p->keyReads;
    EXPECT_EQ(reads, kWidgets);
    // Three runs of equal keys, the first-seen key first.
    const std::vector<ZC_GUI_OBJECT*>& list = c.depthLists[0];
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kWidgets));
    int changes = 0;
    for (std::size_t i = 1; i < list.size(); ++i)
        changes += static_cast<ProbeWidget*>(list[i])->key != static_cast<ProbeWidget*>(list[i - 1])->key;
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(static_cast<ProbeWidget*>(list.front())->key, 0xA0u);
    // The widgets of the first key keep their order.
    for (int i = 0; i < kWidgets / 3; ++i) EXPECT_EQ(list[i]->event.id, 3 * i + 1) << i;
}

TEST(ZC_GUI_CONTAINER, DrawsDepthByDepthWhateverTheBranchAndNeverTheRoot) {
    Strings log;
    ZC_GUI_CONTAINER c;
    ZC_GUI_OBJECT* a = addProbe(c.root, 1, &log);
    addProbe(addProbe(a, 11, &log), 111, &log);
    ZC_GUI_OBJECT* b = addProbe(c.root, 2, &log);
    addProbe(b, 21, &log);
    b->visible = false;  // the widgets' own draws look at the flag, the container does not
    c.rebuildLayers();
    addProbe(c.root, 3, &log);  // added after the lists were built: not drawn yet
    c.draw();
    EXPECT_EQ(log, (Strings{"draw 1", "draw 2", "draw 11", "draw 21", "draw 111"}));
}

TEST(ZC_GUI_CONTAINER, LoadsTheRootThenEachTopSubtree) {
    Strings log;
    ZC_GUI_CONTAINER c;
    delete c.root;
    c.root = new ProbeWidget(0, &log);
    addProbe(addProbe(c.root, 1, &log), 11, &log);
    addProbe(c.root, 2, &log);
    c.loadResources();
    EXPECT_EQ(log, (Strings{"load 0", "load 1", "load 11", "load 2"}));
    log.clear();
    c.unloadResources();
    EXPECT_EQ(log, (Strings{"unload 0", "unload 1", "unload 11", "unload 2"}));
}

namespace {

// Builds a probe for every element named P, with its "id"; anything else builds nothing. A
// "sub" child element holds children of the probe.
Strings* gFactoryLog = nullptr;
ZC_GUI_OBJECT* buildProbe(pugi::xml_node e) {
    if (std::string(e.name()) != "P") return nullptr;
    auto* p = new ProbeWidget(e.attribute("id").as_int(), gFactoryLog);
    for (pugi::xml_node sub : e.child("sub").children()) p->addChild(buildProbe(sub));
    return p;
}

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        gFactoryLog = &log;
        saved = ZC_GUI_CONTAINER::widgetFactory;
        ZC_GUI_CONTAINER::widgetFactory = &buildProbe;
    }
    void TearDown() override {
        ZC_GUI_CONTAINER::widgetFactory = saved;
        gFactoryLog = nullptr;
    }
    Strings log;
    ZC_GUI_CONTAINER::WidgetFactory saved = nullptr;
};

}  // namespace

TEST_F(FactoryTest, LoadFromXmlBuildsTheTreeUnderTheRootAndItsLayers) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<GUI><P id='1'><sub><P id='11'/></sub></P><!-- note --><Q id='5'/>text<P id='2'/></GUI>"));
    ZC_GUI_CONTAINER c;
    c.root->owner = 77;
    c.loadFromXml(doc.child("GUI"));
    ASSERT_EQ(c.root->children.size(), 2u);
    for (ZC_GUI_OBJECT* w : c.root->children) {
        EXPECT_EQ(w->parent, c.root);
        EXPECT_EQ(w->transform->parent, c.root->transform);
        EXPECT_EQ(w->owner, 77u);
    }
    ASSERT_EQ(c.depthLists.size(), 3u);
    EXPECT_EQ(ids(c.depthLists[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(c.depthLists[1]), (std::vector<int>{11}));

    // Building again replaces the tree (the old widgets are deleted: the sanitizers would see
    // a leak) and its layers.
    ASSERT_TRUE(doc.load_string("<GUI><P id='9'/></GUI>"));
    c.loadFromXml(doc.child("GUI"));
    EXPECT_EQ(ids(c.root->children), (std::vector<int>{9}));
    EXPECT_EQ(ids(c.depthLists[0]), (std::vector<int>{9}));

    ZC_GUI_CONTAINER::widgetFactory = nullptr;
    c.loadFromXml(doc.child("GUI"));
    EXPECT_TRUE(c.root->children.empty());
}

namespace {

class ContainerDrawTest : public guitest::GuiScene {
protected:
    ZC_GUI_IMAGE* addImage(ZC_GUI_OBJECT* parent, int id, const char* texture, float x, float y) {
        pugi::xml_document doc;
        pugi::xml_node e = doc.append_child("IMAGE");
        e.append_attribute("ID") = id;
        e.append_attribute("TEXTURE") = texture;
        return guitest::put(parent, new ZC_GUI_IMAGE(e), x, y);
    }
    // Draws the container in a frame of its own; the draw calls it took.
    int drawCalls(ZC_GUI_CONTAINER& c) {
        device->clearLog();
        c.draw();
        renderer->flush();
        return static_cast<int>(device->draws.size());
    }
};

}  // namespace

TEST_F(ContainerDrawTest, ImagesOnThreeTexturesTakeOneDrawPerTextureAndDepth) {
    ZC_GUI_CONTAINER c;
    const char* textures[] = {guitest::kCellSquare, guitest::kCellCross, guitest::kCellEmpty};
    // Four frames on two textures, each with twelve images on three, all interleaved.
    for (int f = 0; f < 4; ++f) {
        ZC_GUI_IMAGE* frame = addImage(c.root, 100 + f, textures[2 - f % 2], 100.0f + 200 * f, 100);
        for (int i = 0; i < 12; ++i) addImage(frame, 1000 + f * 100 + i, textures[i % 3], 10.0f * i, 40);
    }
    c.rebuildLayers();  // before loading, every image holds the default texture
    EXPECT_EQ(drawCalls(c), 1);
    c.loadResources();  // and groups again by the textures they hold now
    EXPECT_EQ(drawCalls(c), 2 + 3);
    // Without the grouping, every change of texture breaks the batch.
    c.depthLists.clear();
    c.buildDepthLists(-1, c.root);
    EXPECT_EQ(drawCalls(c), 4 + 48);
    c.unloadResources();
}

TEST_F(ContainerDrawTest, OfTwoOverlappingButtonsTheEarlierTakesThePressAndTheLaterDrawsOnTop) {
    ZC_GUI_CONTAINER c;
    guitest::put(c.root, new ZC_GUI_BUTTON5(1, guitest::kButton), 200, 200);
    auto* second = guitest::put(c.root, new ZC_GUI_BUTTON5(2, guitest::kButton), 260, 210);
    c.rebuildLayers();
    c.loadResources();
    moveTo(*c.root, 240, 205);  // over both
    ZS_GUI_EVENT* e = pressLeft(*c.root);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 1);
    EXPECT_EQ(e->code, GUI_EVENT_PRESS);
    EXPECT_EQ(second->state, ZC_GUI_BUTTON5::NORMAL);

    device->clearLog();
    c.draw();
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 1u);  // one texture: one batch, drawn in list order
    const std::vector<ZS_VERTEX> v = meshVertices(0);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].x, 200 - 80);
    EXPECT_FLOAT_EQ(v[4].x, 260 - 80);  // the later button comes last, over the first
}
