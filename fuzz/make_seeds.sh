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

# Level files: the game's own and the tests' fixtures.
mkdir -p "$out/level_file"
cp "$src"/Resources/pack_1/*.xml "$src"/tests/fixtures/levels/*.xml "$out/level_file/"
