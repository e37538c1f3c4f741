#!/usr/bin/env bash
# Seed inputs for the fuzz targets, made the way the tests make their fixtures: archives by the
# zip tool (plain, stored, deflated, `zip -P`, a nested folder, names differing only in case),
# "zemlzo" files by the project's packer, and strings.xml files including the shipped one.
#   fuzz/make_seeds.sh OUT_DIR ZEMLZO_TOOL
set -euo pipefail
out=$1
zemlzo=$2
src=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out/zip_reader" "$out/zemlzo_reader" "$out/strings_loader" "$out/ogg_stream"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

cd "$stage"
mkdir -p sub/deep
printf 'alpha' > a.txt
printf 'upper' > Name.txt
printf 'lower' > name.txt
head -c 3000 /dev/zero | tr '\0' 'a' > long.txt
printf '<level><row>1 0 1</row></level>' > sub/deep/level.xml
zip -q -X "$out/zip_reader/plain.zip" a.txt long.txt sub/deep/level.xml
zip -q -X -0 "$out/zip_reader/stored.zip" a.txt long.txt
zip -q -X -P pw "$out/zip_reader/encrypted.zip" a.txt long.txt
zip -q -X "$out/zip_reader/case.zip" Name.txt name.txt

for f in a.txt long.txt sub/deep/level.xml "$src/Resources/data/en/strings.xml"; do
  "$zemlzo" "$f" "$out/zemlzo_reader/$(basename "$f").zemlzo"
done
: > empty && "$zemlzo" empty "$out/zemlzo_reader/empty.zemlzo"
cp a.txt "$out/zemlzo_reader/plain.txt"

cp "$src/Resources/data/en/strings.xml" "$out/strings_loader/strings.xml"
cat > "$out/strings_loader/edge.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Workbook><Worksheet><Table><Column/>
<Row><Cell><Data>key</Data></Cell><Cell><Data>text</Data></Cell></Row>
<Row><Cell><Data>lonely</Data></Cell></Row>
<Other><Cell><Data>wide</Data></Cell><Cell><Data>Grüße, Привет, 日本</Data></Cell></Other>
<Row><Cell/><Cell>bare<B>bold</B></Cell><Cell><Data>extra</Data></Cell></Row>
</Table></Worksheet></Workbook>
XML

# The game's own sounds (effects and music, all made by tools/soundgen).
cp "$src"/Resources/data/share/main/sounds/*.ogg "$out/ogg_stream/"
head -c 6000 "$src/Resources/data/share/main/music/track1.ogg" > "$out/ogg_stream/cut-track1.ogg"

# Font descriptions: the generated fonts and the tests' hand-made one; emitter descriptions.
mkdir -p "$out/font_description" "$out/emitter_description"
cp "$src/Resources/data/share/font/small.xml" "$out/font_description/small.xml"
cp "$src/tests/fixtures/fonts/tiny.xml" "$out/font_description/tiny.xml"
cat > "$out/font_description/broken.xml" <<'XML'
<font><common lineHeight="x" scaleW="0"/><chars><char id="-1" width="-5"/><char/></chars>
<kernings><kerning first="65" second="999999" amount="-2"/></kernings></font>
XML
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

# Store, trophies, ad, in-app products, leaderboard ids and cursor files: the shipped ones and
# edge cases of each format.
other="$src/Resources/data/share/main/other"
mkdir -p "$out/store_catalogue" "$out/trophy_list" "$out/ad_networks" "$out/inapp_products" \
  "$out/leaderboard_ids" "$out/cursor_file"
cp "$other/store.xml" "$out/store_catalogue/store.xml"
cat > "$out/store_catalogue/nested.xml" <<'XML'
<store><foo name="x"/><item name="life" value="1"><note/><item name="life" value="5" endless="y"/></item>
<other name="error" value="-2147483648" price="1e40"/><item InAppKey="" value="abc"/></store>
XML
cp "$other/trophies.xml" "$out/trophy_list/trophies.xml"
cat > "$out/trophy_list/edge.xml" <<'XML'
<trophies><t name="a" bonus="99999999999"><condition value_type="int" value="0" operator="=="/></t>
<t name="b"><x/><condition value_type="int" value="-1" operator="&gt;="/><y value_type="uint" value="0" operator=">="/></t>
<t name="c"><condition value_type="float" value="nan" operator="!="/></t>
<t><image_open TEXTURE="x"><ANIMATION grid="0 0" frames="-3" fps="-1"/></image_open>
<condition value_type="double" value="yes" operator="=&gt;" name="n"/></t></trophies>
XML
cat > "$out/ad_networks/ad.xml" <<'XML'
<ad><n><param key="name" value="admob"/><param key="id" value="1"/></n><n><param key="name" value="Admob"/></n>
<n><param key="name" value="tapjoy"/></n><n><param key="name" value="admob"/></n><n/>text</ad>
XML
cp "$other/inapp.xml" "$out/inapp_products/inapp.xml"
cat > "$out/inapp_products/edge.xml" <<'XML'
<inapp app_key=""><item name="a" product_id="p" type="c"/><item product_id="p"/><item/><other name="x"/>
<item name="b" product_id="q" type="N"/></inapp>
XML
cp "$other/leaderboard.xml" "$out/leaderboard_ids/leaderboard.xml"
cat > "$out/leaderboard_ids/edge.xml" <<'XML'
<l><b name="Score" leaderboard_id="1"/><b name="Score" leaderboard_id="2"/><b name=""/><b leaderboard_id="x"/>text</l>
XML
cp "$other/gCursor.xml" "$out/cursor_file/gCursor.xml"
printf '<cursor><texture>x</texture><file/></cursor>' > "$out/cursor_file/empty.xml"
