// The XML forms of the drawables: sprite, animation, emitter and font descriptions.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/graphics/drawables/ZS_ANIMATION_DESCRIPTION.h"
#include "engine/graphics/drawables/ZS_SPRITE_DESCRIPTION.h"
#include "engine/graphics/fonts/ZS_FONT_DESCRIPTION.h"
#include "engine/graphics/particles/ZS_EMITTER_DESCRIPTION.h"
#include "tests/support/TestPaths.h"

using namespace ZEM;

namespace {

// The returned node is a handle into doc, so doc must outlive it, and parsing into the same doc
// again invalidates earlier nodes. The check is an EXPECT because an ASSERT cannot be used in a
// function that returns a value.
pugi::xml_node parse(pugi::xml_document& doc, const char* xml) {
    EXPECT_TRUE(doc.load_string(xml)) << xml;
    return doc.first_child();
}

}  // namespace

TEST(SpriteDescription, ReadsEveryChild) {
    pugi::xml_document doc;
    ZS_SPRITE_DESCRIPTION d;
    ASSERT_TRUE(d.read(parse(doc, R"(<S TEXTURE="ignored"><FILE>data/share/image/gui button.png</FILE>
        <HOT_SPOT>HS_UL</HOT_SPOT><POS>10 20</POS><TRANSFORM>1 2 3 4 5 6 0 0 0.5 2 2 1</TRANSFORM>
        <SIZE>64 32</SIZE><COLOR>128 255 0 0</COLOR><TEXEL>0 0.5 0.25 1</TEXEL></S>)")));
    // The FILE child takes precedence over the TEXTURE attribute, which serves as the name when
    // there is no such child.
    EXPECT_EQ(d.texture, "data/share/image/gui button.png");
    EXPECT_EQ(d.hotSpot, "HS_UL");
    EXPECT_EQ(d.position, (std::array<float, 2>{10, 20}));
    ASSERT_TRUE(d.transform);
    // Indices 8 and 9 are the ninth and tenth of the twelve numbers, 0.5 and 2, so a shift by one
    // place would show.
    EXPECT_FLOAT_EQ((*d.transform)[8], 0.5f);
    EXPECT_FLOAT_EQ((*d.transform)[9], 2.0f);
    EXPECT_EQ(d.size, (std::array<float, 2>{64, 32}));
    // The numbers are in the order alpha, red, green, blue: 128 255 0 0 packs to 80 ff 00 00.
    EXPECT_EQ(d.color, 0x80ff0000u);
    EXPECT_EQ(d.texel, (std::array<float, 4>{0, 0.5f, 0.25f, 1}));
}

TEST(SpriteDescription, DefaultsAndBrokenItems) {
    pugi::xml_document doc;
    ZS_SPRITE_DESCRIPTION d;
    EXPECT_FALSE(d.read(pugi::xml_node()));

    ASSERT_TRUE(d.read(parse(doc, R"(<S TEXTURE="a.png"/>)")));
    EXPECT_EQ(d.texture, "a.png");
    // Each of these is an optional, so the test is whether the item was given, not whether its
    // value is zero.
    EXPECT_FALSE(d.hotSpot || d.position || d.transform || d.size || d.color || d.texel);

    // Too few numbers leave an item out; a colour of fewer than four numbers is white; two
    // spaces make an empty number that reads as 0; junk reads as 0.
    ASSERT_TRUE(d.read(parse(doc, R"(<S><POS>5</POS><TRANSFORM>1 2 3 4 5 6 7 8 9 10 11</TRANSFORM>
        <SIZE>abc  7</SIZE><COLOR>255 1 2</COLOR></S>)")));
    EXPECT_EQ(d.texture, "");
    EXPECT_FALSE(d.position);
    // Eleven numbers are one short of the twelve a transform needs, and no partial transform is
    // kept.
    EXPECT_FALSE(d.transform);
    // Splitting "abc  7" at each space gives "abc", an empty piece and "7". The first two become 0
    // and 0, and the 7 is left over.
    EXPECT_EQ(d.size, (std::array<float, 2>{0, 0}));
    EXPECT_EQ(d.color, 0xffffffffu);
}

TEST(AnimationDescription, ReadsAttributesAndFlagForms) {
    pugi::xml_document doc;
    ZS_ANIMATION_DESCRIPTION d;
    ASSERT_TRUE(d.read(parse(doc, R"(<S><ANIMATION loop="0" flip="yes" ping_pong="T" reverese="false"
        grid="4 2" frames="8" fps="12.5"/></S>)")));
    // An empty optional is not equal to false, so this passes only if the attribute was read and
    // understood as false.
    EXPECT_EQ(d.loop, false);
    EXPECT_EQ(d.flip, true);
    EXPECT_EQ(d.pingPong, true);
    EXPECT_EQ(d.reverese, false);
    EXPECT_EQ(d.columns, 4);
    EXPECT_EQ(d.rows, 2);
    EXPECT_EQ(d.frames, 8);
    EXPECT_EQ(d.fps, 12.5f);

    ASSERT_TRUE(d.read(parse(doc, R"(<S><ANIMATION grid="4"/></S>)")));
    // A grid needs both numbers, so "4" sets no columns either. The loop, frames and fps values of
    // the previous read are gone as well: reading into a used object does not keep old items.
    EXPECT_FALSE(d.columns || d.loop || d.frames || d.fps);
    // A sprite without an ANIMATION child is not an animation, and the false result tells the
    // caller so.
    EXPECT_FALSE(d.read(parse(doc, R"(<S><FILE>x.png</FILE></S>)")));
}

TEST(EmitterDescription, ReadsEveryItem) {
    pugi::xml_document doc;
    ZS_EMITTER_DESCRIPTION d;
    ASSERT_TRUE(d.read(parse(doc, R"(<particles_finish texture="data/share/image/fx particle_soft.png"
        multiply="0" maxCount="5" spreadAngle="0.5" frequency="100" gravity="1 -2" area="200 100">
        <lifetime>2.5</lifetime><velocity>3 4</velocity><tangent>6</tangent><radial>-7</radial>
        <startSize>16</startSize><endSize>2</endSize><startColor>ffff0000</startColor>
        <averColor>0x8000ff00</averColor><endColor>000000FF</endColor></particles_finish>)")));
    EXPECT_EQ(d.texture, "data/share/image/fx particle_soft.png");
    // The attribute multiply is stored as the additive flag, with "0" giving false.
    EXPECT_EQ(d.additive, false);
    EXPECT_EQ(d.maxCount, 5);
    EXPECT_EQ(d.spreadAngle, 0.5f);
    EXPECT_EQ(d.frequency, 100.0f);
    ASSERT_TRUE(d.gravity);
    EXPECT_EQ(d.gravity->y, -2.0f);
    // The count of numbers chooses the shape: two make a rectangle with width and height, and a
    // single one makes a disc with that radius.
    EXPECT_EQ(d.area, ZS_EMITTER_DESCRIPTION::AREA_RECT);
    EXPECT_EQ(d.areaSize.x, 200.0f);
    EXPECT_EQ(d.areaSize.y, 100.0f);
    EXPECT_EQ(d.lifetime, 2.5f);
    ASSERT_TRUE(d.velocity);
    EXPECT_EQ(d.velocity->x, 3.0f);
    EXPECT_EQ(d.tangent, 6.0f);
    EXPECT_EQ(d.radial, -7.0f);
    EXPECT_EQ(d.startSize, 16.0f);
    EXPECT_EQ(d.endSize, 2.0f);
    // Colours are hexadecimal with alpha first. The three samples cover plain digits, a 0x prefix
    // and capital letters.
    EXPECT_EQ(d.startColor, 0xffff0000u);
    EXPECT_EQ(d.averColor, 0x8000ff00u);
    EXPECT_EQ(d.endColor, 0x000000ffu);
}

TEST(EmitterDescription, RequiredItemsAndAreaForms) {
    pugi::xml_document doc;
    ZS_EMITTER_DESCRIPTION d;
    // Without "texture" nothing is read.
    EXPECT_FALSE(d.read(parse(doc, R"(<p maxCount="5"><endColor>ff000000</endColor></p>)")));
    EXPECT_FALSE(d.hasTexture);
    // The attribute was present in the XML, so its absence here shows that reading stopped at the
    // missing texture.
    EXPECT_FALSE(d.maxCount);
    // Without "endColor" the read is incomplete, but what came before is kept.
    EXPECT_FALSE(d.read(parse(doc, R"(<p texture="t.png" area="50" gravity="3"><lifetime>0</lifetime></p>)")));
    EXPECT_TRUE(d.hasTexture);
    EXPECT_EQ(d.area, ZS_EMITTER_DESCRIPTION::AREA_DISC);
    EXPECT_EQ(d.areaRadius, 50.0f);
    EXPECT_FALSE(d.gravity);  // one number is too few for a pair
    // A lifetime of 0 is kept as a given value, distinct from one that is missing.
    EXPECT_EQ(d.lifetime, 0.0f);
    EXPECT_FALSE(d.endColor);
    // An empty area gives no area; a texture attribute that is empty still counts as given.
    EXPECT_TRUE(d.read(parse(doc, R"(<p texture="" area=""><endColor>zz</endColor></p>)")));
    // The same object held a disc after the previous read, so the area is reset and not carried
    // over.
    EXPECT_EQ(d.area, ZS_EMITTER_DESCRIPTION::AREA_NONE);
    // "zz" is not hexadecimal and reads as 0, yet the item counts as given, which is why the read
    // succeeds.
    EXPECT_EQ(d.endColor, 0u);
}

TEST(FontDescription, ReadsGeneratedFont) {
    pugi::xml_document doc;
    // The file is found from the source directory, so the test does not depend on the working
    // directory. An ASSERT stops here, since the checks below mean nothing without the file.
    ASSERT_TRUE(doc.load_file((ztest::sourceDir() / "Resources/data/share/font/medium.xml").c_str()));
    ZS_FONT_DESCRIPTION d;
    ASSERT_TRUE(d.read(doc.child("font")));
    EXPECT_EQ(d.face, "DejaVu Sans");
    EXPECT_GT(d.lineHeight, 0);
    EXPECT_GT(d.base, 0);
    EXPECT_EQ(d.scaleW, 256);
    EXPECT_GT(d.scaleH, 0);
    EXPECT_EQ(d.pageFile, "medium.png");
    // Printable ASCII and the Latin-1 range, '?' and '|' among them.
    EXPECT_EQ(d.glyphs.size(), 95u + 96u);
    bool question = false, bar = false, yDiaeresis = false;
    for (const auto& g : d.glyphs) {
        question |= g.id == '?';
        bar |= g.id == '|';
        // 0xff is the last code of the Latin-1 range, so finding it shows that the range was read
        // to its end.
        yDiaeresis |= g.id == 0xff;
        // A glyph's rectangle must lie inside the page, or drawing it would sample outside the
        // texture. Touching the edge is allowed.
        EXPECT_LE(g.x + g.width, d.scaleW);
        EXPECT_LE(g.y + g.height, d.scaleH);
    }
    EXPECT_TRUE(question && bar && yDiaeresis);
    // The game's fonts are spaced by their advances alone (a pair's amount would move only the
    // kerned glyph and leave a wider gap after it); the reader's pairs are tested on a fixture.
    EXPECT_TRUE(d.kernings.empty());
}

TEST(FontDescription, MissingPartsAndGlyphDefaults) {
    pugi::xml_document doc;
    ZS_FONT_DESCRIPTION d;
    EXPECT_FALSE(d.read(pugi::xml_node()));
    ASSERT_TRUE(d.read(parse(doc, R"(<font><common lineHeight="12"/><chars><char id="65" x="3"/>
        <glyph id="66" width="4" height="5" xoffset="-1" yoffset="2" xadvance="6"/></chars>
        <kernings><kerning first="65" second="66" amount="-2"/></kernings></font>)")));
    EXPECT_EQ(d.lineHeight, 12);
    // A missing page size reads as 0, while a glyph's missing width and height below stay at 10,
    // so callers must not expect one common default.
    EXPECT_EQ(d.scaleW, 0);
    EXPECT_EQ(d.scaleH, 0);
    EXPECT_EQ(d.face, "");
    ASSERT_EQ(d.glyphs.size(), 2u);
    EXPECT_EQ(d.glyphs[0].width, 10);  // not given: the glyph's defaults stay
    EXPECT_EQ(d.glyphs[0].height, 10);
    EXPECT_EQ(d.glyphs[0].x, 3);
    // This entry is written as a glyph element and the one before it as char. Both forms are
    // accepted in the same list, in document order.
    EXPECT_EQ(d.glyphs[1].id, 66u);
    EXPECT_EQ(d.glyphs[1].xoffset, -1);
    ASSERT_EQ(d.kernings.size(), 1u);
    EXPECT_EQ(d.kernings[0].amount, -2);
}

TEST(FontDescription, KeepsMetricsWithinAMillionPixels) {
    pugi::xml_document doc;
    ZS_FONT_DESCRIPTION d;
    ASSERT_TRUE(d.read(parse(doc, R"(<font><common lineHeight="2147483647" scaleW="-2147483648"/><chars>
        <char id="65" x="2147483647" width="8" xadvance="2147483647" xoffset="-2147483648"/></chars>
        <kernings><kerning first="65" second="65" amount="99999999999"/></kernings></font>)")));
    // Values are limited to the range from -1000000 to 1000000. Sums of metrics then fit an int: x
    // + width is 1000008 here, where 2147483647 + 8 would overflow.
    EXPECT_EQ(d.lineHeight, 1000000);
    EXPECT_EQ(d.scaleW, -1000000);
    EXPECT_EQ(d.glyphs[0].x, 1000000);
    EXPECT_EQ(d.glyphs[0].xadvance, 1000000);
    EXPECT_EQ(d.glyphs[0].xoffset, -1000000);
    // 99999999999 does not fit in 32 bits, and it too must end at the upper limit.
    EXPECT_EQ(d.kernings[0].amount, 1000000);
}
