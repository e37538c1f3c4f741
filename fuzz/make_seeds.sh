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
# Players in forms the game does not read, which make the file a damaged one.
printf '<Players current="Anna"><Player name="Anna"/></Players>' > "$out/players_file/capital.xml"
printf '<Players current="Anna" xmlns:x="urn:x"><x:player name="Anna"/></Players>' > "$out/players_file/namespace.xml"
printf '<Players current="Anna"><group><player name="Anna"/></group></Players>' > "$out/players_file/nested.xml"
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

# The puzzle's gameplay settings and effects files.
mkdir -p "$out/gameplay_files"
cp "$src"/Resources/data/share/main/gameplay/settings.xml "$src"/Resources/data/share/main/gameplay/effects.xml \
  "$out/gameplay_files/"
printf '<e><animations><a name="hint"/><a name="hint"><ANIMATION frames="0" fps="0"/></a></animations><hint_fly speed="x"/><bonus_effect/></e>' \
  > "$out/gameplay_files/edge.xml"

# Level files: the game's own and the tests' fixtures.
mkdir -p "$out/level_file"
cp "$src"/Resources/pack_1/*.xml "$src"/tests/fixtures/levels/*.xml "$out/level_file/"

# The field's gameplay files: the decoration, the clue strips, the controls, and the effects
# file for its bonus coin.
mkdir -p "$out/field_files"
for f in ambient numbers check_mode hint_button pause_button store_button reset_selection; do
  cp "$src/Resources/data/share/main/gameplay/$f.xml" "$out/field_files/"
done
sed -n '/<bonus_effect/,/<\/bonus_effect>/p' "$src/Resources/data/share/main/gameplay/effects.xml" > "$out/field_files/bonus.xml"
printf '<a><left_ear size="-5"><stick/></left_ear><up_ear/><highlight vertical="" horisontal="" shift="1"/><error_panel pos="1" grid="100000 100000" interval="x" ping="-1"><sprite/><sprite_lock/></error_panel><sunime fntName="none" pos=""/></a>' \
  > "$out/field_files/edge.xml"

# Window files: the shipped ones and the tests' fixtures; pages files with widget items.
mkdir -p "$out/window_file" "$out/pages_file"
cp "$src"/Resources/data/share/windows/*.xml "$src"/tests/fixtures/windows/*.xml "$out/window_file/"
cat > "$out/window_file/edge.xml" <<'XML'
<w _type="G_WINDOW_CONFIRM" _typeOpen="SH_X" _typePos="POS_IN_PIX" _position="1e39" _timeShow="-1" _layer="-5">
<GUI><WLABEL ID="2" FONT="" FONT_TEXTURE="" TEXT="%s %d %f %%"/><IMAGE ID="5"/></GUI>
<bots><b><param key="type" value="animation"/><param key="gui" value="2"/></b>
<b><param key="type" value="show"/><param key="gui" value="||5|x|-1"/><param key="time" value="0"/></b>
<b><param key="type" value="move_loop"/><param key="gui" value="5"/><param key="time" value="-1"/></b></bots>
<background SIZE="0 -3" START_COLOR="1 2" END_COLOR="255 255 255 255 9"/><sounds><item/><item id="x" sound=""/></sounds>
<SETTINGS text_color="zz"/></w>
XML
cp "$src/Resources/pack_1/main/pages.xml" "$out/pages_file/pages.xml"
cat > "$out/pages_file/widgets.xml" <<'XML'
<pages cols="2" rows="1" interval_x="16" turn_type="SLIDE_VERTICAL" turn_offset="0 300" pos="512 384" slide_rect="0 0 1024 768">
<item size="100 80"><GUI><BUTTON5 ID="1" TEXTURE="b"/><WLABEL ID="2" FONT="f" FONT_TEXTURE="t" TEXT="k"/></GUI>
<property><param key="name" value="a"/></property></item><item size="-4 0"><GUI/></item><item/></pages>
XML

# GUI descriptions: the tests' description of every widget type on the shipped pictures and
# fonts, and edge cases of the values.
mkdir -p "$out/gui_description"
cp "$src/tests/fixtures/gui/every_widget.xml" "$out/gui_description/every_widget.xml"
cat > "$out/gui_description/edge.xml" <<'XML'
<GUI><listbox ID="1" LIST_TEXTURE="data/share/image/gui button.png" PANEL_TEXTURE="data/share/image/gui button.png" SLIDER12_TEXTURE="" FONT="data/share/font small.xml"
  FONT_TEXTURE="data/share/font small.png" VISIBLE_COUNT="0" ROW_TEXTURE="" DRAW_COUNT="0" MAX_ROW="-1"><ITEMS><i>a%d</i><i/></ITEMS>
  <SIZE>-5 2147483647</SIZE><CONTEXT><SLIDER13 ID="2" TEXTURE="data/share/image/gui button.png" START="1e30 0" END="1e30 0" MIN="7" MAX="7"
  STEP="0.5"/><SLIDER13 ID="3" TEXTURE="data/share/image/gui button.png" START="0 0" END="0 -300" MIN="-3e38" MAX="3e38" STEP="3e38"/>
  </CONTEXT></listbox><LINEBOX ID="4" TEXTURE="data/share/image/gui button.png" FONT="data/share/font small.xml" FONT_TEXTURE="data/share/font small.png" MAXLEN="-1"
  MAXLENPIX="-1" TEXT="%s%d" ALIGNMENT="RIGHT"><INPUT_AREA>1e9 -4 0 x</INPUT_AREA><TRANSFORM>0 0 0 0 0 0 0 0 1.57 0 0 1</TRANSFORM>
  </LINEBOX><WLABEL ID="5" FONT="data/share/font small.xml" FONT_TEXTURE="data/share/font small.png" TEXT="title" HOT_SPOT="99" LINE_HEIGHT="4294967295"/>
  <PAGE_NUMBER ID="6" FILE="data/share/image/gui button.png"><BUTTONS>text<b ID="x"/></BUTTONS></PAGE_NUMBER><PANEL9 ID="7"><SIZE>1 1</SIZE></PANEL9>
</GUI>
XML

# The new targets' own content: the shipped files they read, with their edge cases.
mkdir -p "$out/window_list" "$out/loading_screen" "$out/player_template" "$out/tutorial_steps" \
  "$out/purchase_overlay" "$out/page_items"
cp "$other/windows.xml" "$out/window_list/windows.xml"
printf '<windows><window file="data/share/windows title.xml"/><window/><window file="data/share/windows title.xml"/><x file=""/></windows>' \
  > "$out/window_list/edge.xml"
cp "$other/screen_loading.xml" "$out/loading_screen/screen_loading.xml"
printf '<loading><splashes time_per_splash="-1" time_fade="0" back_color="1 2"><s><FILE>data</FILE></s><s><FILE>/dev/null</FILE><POS>1e39</POS><HOT_SPOT/></s></splashes><animation><ANIMATION grid="0 0" frames="-1"/></animation></loading>' \
  > "$out/loading_screen/edge.xml"
cp "$other/player.xml" "$out/player_template/player.xml"
cp "$src"/Resources/tutorial1/tutorial/level01/*.xml "$out/tutorial_steps/"
cp "$src/Resources/data/data.xml" "$out/purchase_overlay/data.xml"
cp "$src/Resources/pack_1/main/pages.xml" "$out/page_items/level_pages.xml"
for f in "$other"/*pages*.xml; do [ -f "$f" ] && cp "$f" "$out/page_items/"; done

# --- stress seeds: where the faults of these loaders were found --------------------------------
# For every XML target: its elements nested 20,000 deep and repeated 100,000 times (10,000 for
# the formats whose every element is read into a whole object), numbers
# far out of range, invalid UTF-8, NUL bytes, elements without their attributes and the same
# name or id twice. The patterns are each format's own (element names and attribute names).
repeat() { (set +o pipefail; yes "$1" | head -n "$2" | tr -d '\n'); }
stress() {  # stress TARGET OPEN CLOSE NEST_OPEN NEST_CLOSE ELEMENT BARE DUPLICATE [MANY]
  local dir=$out/$1 many=${9:-100000}
  { printf '%s' "$2"; repeat "$4" 20000; repeat "$5" 20000; printf '%s' "$3"; } > "$dir/stress-deep.xml"
  # The many elements in their shortest form (the first of BARE), so the seed stays small.
  { printf '%s' "$2"; repeat "$(printf '%s' "$7" | sed 's/>.*/>/')" "$many"; printf '%s' "$3"; } > "$dir/stress-many.xml"
  { printf '%s' "$2"; printf '%s' "$6" | sed -E 's/"-?[0-9][0-9. ]*"/"99999999999999999999 -2147483649 1e39 nan"/g'; printf '%s' "$3"; } \
    > "$dir/stress-huge.xml"
  { printf '%s' "$2"; printf '%s' "$6" | sed -E 's/"([^"]*)"/"\1\xc3\x28\xff\xe2\x82"/'; printf '%s' "$3"; } > "$dir/stress-utf8.xml"
  { printf '%s' "$2"; printf '%s\000%s' "$6" "$6"; printf '%s' "$3"; } > "$dir/stress-nul.xml"
  { printf '%s' "$2"; printf '%s' "$7"; printf '%s' "$3"; } > "$dir/stress-bare.xml"
  { printf '%s' "$2"; printf '%s%s' "$8" "$8"; printf '%s' "$3"; } > "$dir/stress-duplicate.xml"
}
item='<item name="life" price="150" value="6" endless="0"/>'
# A store item is read in full, and the fuzzing build takes some 170 microseconds an item: 10,000
# items stay within the time one input may take.
stress store_catalogue '<store>' '</store>' '<item name="n" value="1">' '</item>' "$item" '<item/>' "$item" 10000
panel='<PANEL ID="1" TEXTURE="data/share/image/gui button.png"><SIZE>10 10</SIZE></PANEL>'
stress gui_description '<GUI>' '</GUI>' '<PANEL ID="1" TEXTURE=""><CONTEXT>' '</CONTEXT></PANEL>' "$panel" \
  '<PANEL/><WLABEL/><BUTTON5/><LINEBOX/><SLIDER13/>' "$panel"
step='<BUTTON5 ID="4" TEXTURE="data/share/image/gui button.png"><POSITION>200 48</POSITION></BUTTON5>'
for target in window_file tutorial_steps; do
  type=G_WINDOW_SIMPLE
  [ "$target" = tutorial_steps ] && type=TWindow_TutorialStep
  stress "$target" "<window _type=\"$type\" _name=\"W\" _position=\"512 384\"><GUI>" '</GUI></window>' \
    '<PANEL ID="1" TEXTURE=""><CONTEXT>' '</CONTEXT></PANEL>' "$step" '<BUTTON5/>' "$step"
done
card='<item size="100 80"><GUI><WLABEL ID="2" FONT="data/share/font small.xml" FONT_TEXTURE="data/share/font small.png" TEXT="k"/></GUI><property><param key="trophy" value="trophy_1"/></property></item>'
# Every item of a pages file is a whole card (properties, a widget tree): 10,000 of them.
for target in pages_file page_items pack_folder; do
  stress "$target" '<pages cols="4" rows="3">' '</pages>' '<item size="1 1"><GUI><PANEL ID="1" TEXTURE=""><CONTEXT>' \
    '</CONTEXT></PANEL></GUI></item>' "$card" '<item/>' "$card" 10000
done
# Pages of many items, each with a widget: laid out once, not once per item.
for target in pages_file page_items; do
  { printf '<pages cols="4" rows="3">'; repeat '<item size="1 1"><GUI><PANEL ID="1" TEXTURE=""/></GUI></item>' 10000
    printf '</pages>'; } > "$out/$target/stress-many-cards.xml"
done
cells=$(repeat '<c type="100"/>' 25)
level_head='<level><settings elSize="40 40" grid="5 5" block="5 5" shiftBlock="0 0" position="512 384" bonuses="1"><block/><selection_yes/><selection_no/></settings><gElements>'
stress level_file "$level_head" '</gElements></level>' '<c type="100">' '</c>' '<c type="100"/>' '<c/>' '<c type="100"/>'
printf '<level><settings elSize="40 40" grid="1024 1024" block="5 5" shiftBlock="0 0" position="512 384" bonuses="1"><block/><selection_yes/><selection_no/></settings><gElements>%s</gElements></level>' \
  "$cells" > "$out/level_file/stress-claims-a-million.xml"
printf '<level><settings elSize="1 1" grid="5 5" block="5 5" shiftBlock="0 0" position="512 384" bonuses="99999999999"><block/><selection_yes/><selection_no/></settings><gElements>%s</gElements></level>' \
  "$cells" > "$out/level_file/stress-tiny-cells.xml"
trophy='<trophy name="t" desc="d" bonus="100"><condition value_type="int" value="1" operator="&gt;=" name="n"/></trophy>'
stress trophy_list '<trophies>' '</trophies>' '<trophy name="t"><image_open>' '</image_open></trophy>' "$trophy" '<trophy/><condition/>' "$trophy"
entry='<window file="data/share/windows title.xml"/>'
stress window_list '<windows>' '</windows>' '<window file="data/share/windows title.xml">' '</window>' "$entry" '<window/>' "$entry"
splash='<splash><FILE>data/share/image/loading/splash_engine.png</FILE><POS>512 384</POS></splash>'
stress loading_screen '<loading><splashes time_per_splash="2" time_fade="0.2">' '</splashes></loading>' '<splash>' '</splash>' \
  "$splash" '<splash/><background/><logo/>' "$splash"
life='<item name="life" count="5"/>'
stress player_template '<player name="" sound_volume="0.8" music_volume="0.5"><playeritems>' '</playeritems></player>' \
  '<item name="life">' '</item>' "$life" '<health/><statistic><param/></statistic>' "$life"
profile='<player name="Anna" sound_volume="0.8" music_volume="0.5"/>'
stress players_file '<Players current="Anna">' '</Players>' '<player name="p">' '</player>' "$profile" '<player/>' "$profile"
stress purchase_overlay '<data><purchase>' '</purchase></data>' '<animation>' '</animation>' \
  '<animation><ANIMATION grid="4 1" frames="4" fps="12"/></animation>' '<purchase/><background/>' '<background/>'
param='<param key="lang" value="en"/>'
stress config_files '<game>' '</game>' '<param key="lang" value="en">' '</param>' "$param" '<param/>' "$param"
stress ad_networks '<ad>' '</ad>' '<n>' '</n>' '<n><param key="name" value="admob"/></n>' '<n/>' '<n><param key="name" value="admob"/></n>'
stress inapp_products '<inapp app_key="">' '</inapp>' '<item name="a">' '</item>' '<item name="a" product_id="p" type="c"/>' '<item/>' \
  '<item name="a" product_id="p" type="c"/>'
stress leaderboard_ids '<l>' '</l>' '<b name="S">' '</b>' '<b name="Score" leaderboard_id="1"/>' '<b/>' '<b name="Score" leaderboard_id="1"/>'
stress cursor_file '<cursor>' '</cursor>' '<texture>' '</texture>' '<texture>data/share/image/gui cursor.png</texture>' '<file/>' \
  '<texture>data/share/image/gui cursor.png</texture>'
stress gameplay_files '<e><animations>' '</animations></e>' '<a name="hint">' '</a>' '<a name="hint"><ANIMATION grid="4 1" frames="4" fps="12"/></a>' \
  '<a/><hint_fly/><bonus_effect/>' '<a name="hint"><ANIMATION frames="1"/></a>'
stress field_files '<a>' '</a>' '<left_ear size="5">' '</left_ear>' '<error_panel pos="1 1" grid="3 1" interval="4"><sprite/><sprite_lock/></error_panel>' \
  '<left_ear/><up_ear/><highlight/><error_panel/>' '<up_ear/>'
for target in sound_xml fonts_list font_description sprite_description emitter_description param_form strings_xml; do
  stress "$target" '<root>' '</root>' '<e name="a">' '</e>' '<e name="a" key="k" value="1" texture="x"/>' '<e/>' '<e name="a"/>'
done

# Content the game goes on without, named but missing: a picture, a font texture, a level file.
printf '<GUI><IMAGE ID="1" TEXTURE="data/share/image/gui missing.png"/><BUTTON5 ID="2" TEXTURE="data/share/image/gui missing.png"/></GUI>' \
  > "$out/gui_description/missing-picture.xml"
printf '<fonts><font name="gone" texture="data/share/font missing.png" xml="data/share/font small.xml"/></fonts>' \
  > "$out/fonts_list/missing-texture.xml"
printf '<pages cols="4" rows="1"><level size="160 160"/><level size="160 160"/><level size="160 160"/><level size="160 160"/><level size="160 160"/></pages>' \
  > "$out/pack_folder/more-cards-than-levels.xml"
