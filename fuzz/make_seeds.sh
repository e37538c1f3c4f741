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

# players.xml: several profiles with progress, statistics and hearts, and lenient forms.
mkdir -p "$out/players_file" "$out/player_binary"
cat > "$out/players_file/players.xml" <<'XML'
<?xml version="1.0"?>
<Players current="Bob">
	<player name="Anna" sound_volume="0.8" music_volume="0.5" passed_tutorial="true" game_cursor="true" inapp_bought="false">
		<playeritems><item name="life" count="5" /><item name="error" count="3" /><item name="hint_start" count="-2" /></playeritems>
		<levels><level name="pack1.a"><param key="is_open" value="1" /><param key="stars" value="3" /><param key="time" value="41.5" /></level></levels>
		<packs><pack name="pack1"><param key="is_lock" value="0" /></pack></packs>
		<health increment="true" count="2" countdown="840" time_refill_heart="1200"><lost_name value="1767225600" /><lost_name value="4102444800" /></health>
		<statistic><param key="money" value="12" /><param key="level_time_min" value="9999" /></statistic>
	</player>
	<player name="Bob" sound_volume="1" music_volume="0"><playeritems /></player>
	<x name="Bob"/><player name="Zoë Привет"><health time_refill_heart="1e30"><any value="-9223372036854775808"/></health></player>
</Players>
XML
printf '<Players current=""/>' > "$out/players_file/empty.xml"
# The binary form of one profile: name "Al", volumes, flags, one item, then the game's fields.
printf '\002\000\000\000Al\000\000\000\077\000\000\100\077\001\000\001\000\000\000\004\000\000\000life\005\000\000\000\001\001\002\000\000\000\000\000\000\000\000\040\212\100\260\004\000\000\000\000\000\000\001\000\000\000\000\267\125\151\000\000\000\000' \
  > "$out/player_binary/profile.bin"

# Pack descriptions: the shipped pack's item and pages files, and hand-made edge cases.
mkdir -p "$out/pack_folder"
cp "$src/Resources/pack_1/main/pack.xml" "$out/pack_folder/pack.xml"
cp "$src/Resources/pack_1/main/pages.xml" "$out/pack_folder/pages.xml"
cat > "$out/pack_folder/edge.xml" <<'XML'
<pages cols="-2" rows="2147483647" interval_x="x" turn_type="SLIDE_VERTICAL" turn_time="1" pos="1" size="5">
<property><param key="name" value="pack_f"/><param key="condition_to_pass" value="-1"/></property>
<a size="10 10"><property><param key="number" value="99"/></property></a><b/><c/><d/>
</pages>
XML

# The configuration: the shipped game.xml, editions, gameplay file and data.xml, and edge cases
# (entries that lend keys to later ones, names that would leave the user folder, odd values).
mkdir -p "$out/config_files"
cp "$src/Resources/game.xml" "$out/config_files/game.xml"
cp "$src/Resources/data/share/main/other/editions.xml" "$out/config_files/editions.xml"
cp "$src/Resources/data/share/main/other/gameplay.xml" "$out/config_files/gameplay.xml"
cp "$src/Resources/data/data.xml" "$out/config_files/data.xml"
cat > "$out/config_files/edge.xml" <<'XML'
<g><param key="edition" value="PC"/><param key="company" value="../.."/><param key="product" value="a&#9;b"/>
<param key="fullscreen" value="true"/><param key="lang"/><e><param key="type" value="pc"/><param key="platform" value="I"/></e>
<e><param key="type" value="PC"/><param key="heart" value="2147483648"/></e><x/>text
<ear><ear_tile TEXTURE=""><SIZE>-1 1e39</SIZE></ear_tile><ear_line><FILE/><HOT_SPOT>HS_DR</HOT_SPOT></ear_line></ear></g>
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

# Level files: the game's own and the tests' fixtures.
mkdir -p "$out/level_file"
cp "$src"/Resources/pack_1/*.xml "$src"/tests/fixtures/levels/*.xml "$out/level_file/"
