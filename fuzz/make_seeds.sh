#!/usr/bin/env bash
# Seed inputs for the fuzz targets, made the way the tests make their fixtures: archives by the
# zip tool (plain, stored, deflated, `zip -P`, a nested folder, names differing only in case,
# many members), "zemlzo" files by the project's packer, the shipped content (strings, sounds,
# sound.xml, fonts, the fonts list, images) and small hand-written descriptions of each format.
#   fuzz/make_seeds.sh OUT_DIR ZEMLZO_TOOL
set -euo pipefail
out=$1
zemlzo=$2
src=$(cd "$(dirname "$0")/.." && pwd)
res=$src/Resources/data
rm -rf "$out"
for target in "$src"/fuzz/*.cpp; do mkdir -p "$out/$(basename "$target" .cpp)"; done
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# --- archives and packed files --------------------------------------------------------------
cd "$stage"
mkdir -p sub/deep many
printf 'alpha' > a.txt
printf 'upper' > Name.txt
printf 'lower' > name.txt
head -c 3000 /dev/zero | tr '\0' 'a' > long.txt
printf '<level><row>1 0 1</row></level>' > sub/deep/level.xml
for i in $(seq 1 30); do printf '<m n="%d"/>' "$i" > "many/m$i.xml"; done
zip -q -X "$out/zip_group/plain.zip" a.txt long.txt sub/deep/level.xml
zip -q -X -0 "$out/zip_group/stored.zip" a.txt long.txt
zip -q -X -P pw "$out/zip_group/encrypted.zip" a.txt long.txt
zip -q -X "$out/zip_group/case.zip" Name.txt name.txt
zip -q -X -D "$out/zip_group/many.zip" many/*.xml
(cd "$res/share" && zip -q -X "$out/zip_group/content.zip" main/other/sound.xml font/fonts.xml image/test/tiny.xml)

for f in a.txt long.txt sub/deep/level.xml "$res/en/strings.xml"; do
  "$zemlzo" "$f" "$out/zemlzo_file/$(basename "$f").zemlzo"
done
: > empty && "$zemlzo" empty "$out/zemlzo_file/empty.zemlzo"
cp a.txt "$out/zemlzo_file/plain.txt"

# --- strings.xml ----------------------------------------------------------------------------
cp "$res/en/strings.xml" "$out/strings_xml/strings.xml"
cat > "$out/strings_xml/edge.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Workbook><Worksheet><Table><Column/>
<Row><Cell><Data>key</Data></Cell><Cell><Data>text</Data></Cell></Row>
<Row><Cell><Data>lonely</Data></Cell></Row>
<Other><Cell><Data>wide</Data></Cell><Cell><Data>Grüße, Привет, 日本</Data></Cell></Other>
<Row><Cell/><Cell>bare<B>bold</B></Cell><Cell><Data>extra</Data></Cell></Row>
</Table></Worksheet></Workbook>
XML

# --- sounds ---------------------------------------------------------------------------------
# The game's own sounds (effects and music, all made by tools/soundgen), a music file cut in
# the middle, and chained files (one sound after another): two whole links; a second link cut
# after its first header page; a third link cut so, after two whole ones. libvorbisfile loses
# memory refusing the last two (see fuzz/ogg_stream.cpp).
sounds=$res/share/main/sounds
cp "$sounds"/*.ogg "$out/ogg_stream/"
head -c 6000 "$res/share/main/music/track1.ogg" > "$out/ogg_stream/cut-track1.ogg"
cat "$sounds/click.ogg" "$sounds/hint.ogg" > "$out/ogg_stream/chain.ogg"
{ cat "$sounds/click.ogg"; head -c 58 "$sounds/hint.ogg"; } > "$out/ogg_stream/chain-cut.ogg"
{ cat "$sounds/click.ogg" "$sounds/hint.ogg"; head -c 58 "$sounds/levelshow.ogg"; } > "$out/ogg_stream/chain3-cut.ogg"

cp "$res/share/main/other/sound.xml" "$out/sound_xml/sound.xml"
cat > "$out/sound_xml/edge.xml" <<'XML'
<sound><group name="sounds"><snd name="b" path="data/share/main/sounds hint.ogg" streamed="y"/>
<snd name="a" path="data/share/main/sounds click.ogg" cnt_buffers="-3" looped="T"/>
<snd name="a" path="missing.ogg"/><snd path="data/share/main/sounds click.ogg"/></group>
<group name="music"><snd name="one" path="data/share/main/sounds levelwin.ogg" streamed="0"/></group>
<group name="music"/><group/></sound>
XML

# --- fonts and the fonts list ---------------------------------------------------------------
cp "$res/share/font/small.xml" "$out/font_description/small.xml"
cp "$src/tests/fixtures/fonts/tiny.xml" "$out/font_description/tiny.xml"
cat > "$out/font_description/broken.xml" <<'XML'
<font><common lineHeight="x" scaleW="0"/><chars><char id="-1" width="-5"/><char/></chars>
<kernings><kerning first="65" second="999999" amount="-2"/></kernings></font>
XML
cp "$res/share/font/fonts.xml" "$out/fonts_list/fonts.xml"
cat > "$out/fonts_list/edge.xml" <<'XML'
<fonts><font name="a" texture="data/share/font numbers.png" xml="data/share/font small.xml"/>
<font name="a" texture="data/share/font title.png" xml="data/share/font title.xml"/>
<font name="b" texture="missing.png" xml="data/share/image/test tiny.xml" fntName="a" fntColor="80ff0000"/>
<font name="c" xml="nowhere.xml"/><style fntName="b" fntHotSpot="HS_UR"><style fntName="zz"/></style></fonts>
XML

# --- drawables ------------------------------------------------------------------------------
cat > "$out/emitter_description/full.xml" <<'XML'
<particles_finish texture="data/share/image/fx particle_soft.png" multiply="1" maxCount="50"
  spreadAngle="6.28" frequency="30" gravity="0 -40" area="200 100"><lifetime>1.5</lifetime>
  <velocity>0 -120</velocity><tangent>10</tangent><radial>-5</radial><startSize>16</startSize>
  <endSize>2</endSize><startColor>ffffffff</startColor><averColor>ffffd040</averColor>
  <endColor>00ff8000</endColor></particles_finish>
XML
cat > "$out/emitter_description/edge.xml" <<'XML'
<e texture="" area="5  " gravity="1"><lifetime>0</lifetime><endColor>zz</endColor></e>
XML
cat > "$out/sprite_description/sprites.xml" <<'XML'
<sprites auto_x="0.5" auto_y="0.25">10 20 0 0 0 0 0 0 0 1 1 1
<sprite><FILE>data/share/image/gui button.png</FILE><HOT_SPOT>HS_DR</HOT_SPOT><POS>100 50</POS>
  <SIZE>64 32</SIZE><COLOR>200 255 128 0</COLOR><TEXEL>0 0 0.5 1</TEXEL></sprite>
<sprite TEXTURE="data/share/image/test anim_grid4x2.png"><TRANSFORM>5 5 0 0 0 0 0 0 0.5 2 2 1</TRANSFORM>
  <ANIMATION loop="0" ping_pong="1" reverese="1" flip="t" grid="4 2" frames="8" fps="12"/></sprite>
<sprite TEXTURE="data/share/image/test anim_row4.png"><ANIMATION loop="1" reverese="0" grid="4 1" frames="4" fps="30"/></sprite>
<frame ul="data/share/image/gui panel_ul.png" up="data/share/image/gui panel_up.png"
  ur="data/share/image/gui panel_ur.png" lt="data/share/image/gui panel_lt.png"
  mid="data/share/image/gui panel_mid.png" rt="data/share/image/gui panel_rt.png"
  dl="data/share/image/gui panel_dl.png" dn="data/share/image/gui panel_dn.png"
  dr="data/share/image/gui panel_dr.png"><SIZE>200 120</SIZE></frame>
<frame up="data/share/image/test frame_up.png" lt="data/share/image/test frame_lt.png" auto_x="-2"/>
</sprites>
XML
cat > "$out/sprite_description/edge.xml" <<'XML'
<s TEXTURE="missing.png"><SIZE>1e30 -1</SIZE><COLOR>1 2</COLOR><HOT_SPOT>hs_mid</HOT_SPOT>
<ANIMATION grid="0 -3" frames="-1" fps="-5"/><TEXEL>1</TEXEL></s>
XML

# Images: small shipped pictures, one cut short, and headers that declare far more pixels than
# the files hold (the decoder does not check chunk CRCs).
for f in fx/particle_dot.png fx/particle_spark.png test/anim_grid4x2.png test/frame_mid.png gui/cell_cross.png; do
  cp "$res/share/image/$f" "$out/image_texture/$(basename "$f")"
done
dot=$res/share/image/fx/particle_dot.png
head -c 100 "$dot" > "$out/image_texture/cut.png"
declare_size() {  # declare_size OUT WIDTH_HEIGHT_BYTES
  { head -c 16 "$dot"; printf "$2"; tail -c +25 "$dot"; } > "$out/image_texture/$1"
}
declare_size huge.png '\x00\x00\x75\x30\x00\x00\x75\x30'
declare_size tall.png '\x00\x00\x00\x08\x00\x00\x40\x01'
declare_size budget.png '\x00\x00\x23\x28\x00\x00\x23\x28'

# --- the "param" form and the text helpers --------------------------------------------------
cat > "$out/param_form/move.xml" <<'XML'
<bot type="move"><param key="delay" value="0.25"/><param key="time" value="1.5"/>
<param key="position_begin" value="0 0 0"/><param key="position_end" value="120 -40 5"/>
<param key="delay_step" value="0.1"/></bot>
XML
cat > "$out/param_form/edge.xml" <<'XML'
<p><param key="time" value="0"/><param key="delay" value="-1"/><param key="time" value="true"/>
<x value="false"/><param key="position_begin" value="1e38 nan"/><param key="" value="&#9;"/>
<param key="time" value="3.4e38"/><param key="delay_step"/></p>
XML
printf 'HS_MR\n::\n1 2|3 4|x\n0x7fffffff' > "$out/text_helpers/names.txt"
printf 'a::b::::c::\n::\n-2147483649\n1e+39' > "$out/text_helpers/split.txt"
printf '\x00\x00\x00\x00\x00\x00\xf0\x7f\n \n\xc3\xa9\xe4\xb8\xad\xff' > "$out/text_helpers/infinity.txt"
