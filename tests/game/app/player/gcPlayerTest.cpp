/*
 * Checks a player's profile as the game extends it: statistics with running maxima, hearts tied to
 * their owner, and the two stored forms, XML and binary. It goes from profiles in memory to what
 * saveXml() writes and what loadXml() makes of odd or out-of-range input, and ends with whole
 * files read through ZCPlayerManager, which is handed gcPlayer::create so that it makes profiles
 * of this type. Reading does more than copy values: numbers are held in their ranges, the heart
 * count is limited by the "life" item, and missing hearts get refills scheduled.
 */
#include "game/app/player/gcPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/gamedata/profiles/ZCBinaryStream.h"
#include "engine/gamedata/profiles/ZCPlayerManager.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// find() returns null for a key that is not there, and the result is dereferenced unchecked, so
// the key must exist; a missing one does not read as 0.
int statisticOf(const gcPlayer& player, const char* key) { return player.statistic.find(key)->intValue; }

TEST(gcPlayer, StatisticsStartAtTheirDefaults) {
    gcPlayer player;
    for (const char* key : {"money", "money_max", "hint_use", "without_hint_in_row_max", "without_hint_in_row",
                            "without_error_in_row_max", "without_error_in_row", "fail_level_in_row_max",
                            "fail_level_in_row"})
        EXPECT_EQ(statisticOf(player, key), 0) << key;
    // A fastest time has to start high: a minimum that began at 0 could not be beaten.
    EXPECT_FLOAT_EQ(player.statistic.find("level_time_min")->floatValue, 9999.0f);
    // The nine counters above and the fastest time make ten, so a default added or dropped shows
    // up here.
    EXPECT_EQ(player.statistic.entries().size(), 10u);
    EXPECT_EQ(player.health.owner, &player);
    EXPECT_FALSE(player.inappBought);
}

TEST(gcPlayer, CountersKeepTheirRunningMaxima) {
    gcPlayer player;
    player.statistic.setInt("without_error_in_row", 5);
    player.statistic.setInt("without_error_in_row_max", 6);
    // The counter goes to 5 + 3 = 8, which passes the stored 6, so the key with "_max" appended is
    // raised along with it.
    player.addStatistic("without_error_in_row", 3);
    EXPECT_EQ(statisticOf(player, "without_error_in_row"), 8);
    EXPECT_EQ(statisticOf(player, "without_error_in_row_max"), 8);
    // Only the running value goes back to 0; the record reached before stays.
    player.resetStatistic("without_error_in_row");
    EXPECT_EQ(statisticOf(player, "without_error_in_row"), 0);
    EXPECT_EQ(statisticOf(player, "without_error_in_row_max"), 8);

    player.addStatistic("money", 40);
    player.subtractStatistic("money", 25);
    EXPECT_EQ(statisticOf(player, "money"), 15);
    EXPECT_EQ(statisticOf(player, "money_max"), 40);  // subtracting never lowers the maximum

    player.addStatistic("hint_use", 2);  // no "hint_use_max": only the counter
    EXPECT_EQ(statisticOf(player, "hint_use"), 2);
    EXPECT_EQ(player.statistic.find("hint_use_max"), nullptr);

    player.addStatistic("new_counter", 4);  // a missing key counts as 0
    EXPECT_EQ(statisticOf(player, "new_counter"), 4);
    // In memory nothing holds a counter at 0, so taking 1 from a missing key gives -1. A negative
    // "money" in a file, in contrast, is read as 0.
    player.subtractStatistic("other", 1);
    EXPECT_EQ(statisticOf(player, "other"), -1);
}

TEST(gcPlayer, CountersSaturateInsteadOfWrapping) {
    gcPlayer player;
    player.statistic.setInt("money", 2147483000);
    // The sum would be 2147484000, which is 353 more than an int can hold. The counter stops at
    // the limit and the maximum is raised from that held value; a wrapped, negative sum would have
    // left the maximum behind.
    player.addStatistic("money", 1000);
    EXPECT_EQ(statisticOf(player, "money"), 2147483647);
    EXPECT_EQ(statisticOf(player, "money_max"), 2147483647);
}

TEST(gcPlayer, ACopyOwnsItsHearts) {
    gcPlayer original;
    original.items["life"] = 4;
    original.health.count = 2;
    original.health.pending = {10, 20};
    original.inappBought = true;
    original.addStatistic("money", 7);
    // The hearts point back to the player that holds them and find their maximum through its
    // items. Copied as it is, that pointer would tie the copy to the original and dangle once the
    // original is gone, so the copy constructor and the assignment below must each set it anew.
    gcPlayer copy(original);
    EXPECT_EQ(copy.health.owner, &copy);
    EXPECT_EQ(copy.health.pending, original.health.pending);
    EXPECT_EQ(copy.health.maximum(), 4);
    EXPECT_TRUE(copy.inappBought);
    EXPECT_EQ(statisticOf(copy, "money"), 7);
    gcPlayer assigned;
    assigned = original;
    EXPECT_EQ(assigned.health.owner, &assigned);
    EXPECT_EQ(assigned.health.count, 2);
}

TEST(gcPlayer, WritesTheGamesAdditionsAfterTheProfile) {
    gcPlayer player;
    player.name = L"Anna";
    player.soundVolume = 0.8f;
    player.musicVolume = 0.5f;
    player.items["life"] = 3;
    player.inappBought = true;
    player.health.refilling = true;
    player.health.count = 2;
    player.health.countdown = 840.0;
    player.health.period = 1200;
    player.health.pending = {1767225600};
    // A fresh statistic drops the defaults that the player's constructor filled in, so the text
    // below has the single "param" set next.
    player.statistic = gcPlayerStatistic();
    player.statistic.setInt("money", 12);
    pugi::xml_document document;
    player.saveXml(document.append_child("player"));
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default | pugi::format_no_declaration);
    // The comparison is exact, so it fixes the names and order of attributes and children as well
    // as the number format: 0.8f is written as 0.8 and 840.0 as 840. The tutorial and cursor
    // attributes are not set above and show their defaults.
    EXPECT_EQ(text.str(),
              "<player name=\"Anna\" sound_volume=\"0.8\" music_volume=\"0.5\" passed_tutorial=\"false\" "
              "game_cursor=\"true\" inapp_bought=\"true\">\n"
              "\t<playeritems>\n"
              "\t\t<item name=\"life\" count=\"3\" />\n"
              "\t</playeritems>\n"
              "\t<health increment=\"true\" count=\"2\" countdown=\"840\" time_refill_heart=\"1200\">\n"
              "\t\t<lost_name value=\"1767225600\" />\n"
              "\t</health>\n"
              "\t<statistic>\n"
              "\t\t<param key=\"money\" value=\"12\" />\n"
              "\t</statistic>\n"
              "</player>\n");
}

TEST(gcPlayer, ReadsTheGamesAdditionsLeniently) {
    pugi::xml_document document;
    // 'Y' and 't' both count as true, and 600.9 loses its fraction. Children of "health" are taken
    // as refills whatever their name, so "any" counts too, and one without a value reads as 0.
    ASSERT_TRUE(document.load_string(
        "<player name='x' inapp_bought='Y'><playeritems><item name='life' count='5'/></playeritems>"
        "<health increment='t' count='3' countdown='12.5' time_refill_heart='600.9'>"
        "<lost_name value='100'/><any value='-5'/><lost_name/></health>"
        "<statistic><param key='money' value='30'/><param key='extra' value='2'/></statistic></player>"));
    gcPlayer player;
    player.loadXml(document.document_element());
    EXPECT_TRUE(player.inappBought);
    EXPECT_TRUE(player.health.refilling);
    // The refills have long been due by the real clock, yet loading does not complete them. One is
    // running and there are enough of them for the two missing hearts, so count, countdown and
    // queue stay as read until refresh() is called.
    EXPECT_EQ(player.health.count, 3);
    EXPECT_DOUBLE_EQ(player.health.countdown, 12.5);
    EXPECT_EQ(player.health.period, 600);
    EXPECT_EQ(player.health.pending, (std::deque<std::int64_t>{100, 0, 0}));  // none before 1970
    EXPECT_EQ(statisticOf(player, "money"), 30);
    EXPECT_EQ(statisticOf(player, "extra"), 2);
    EXPECT_EQ(statisticOf(player, "hint_use"), 0);  // defaults stay under what the file has
    EXPECT_FLOAT_EQ(player.statistic.find("level_time_min")->floatValue, 9999.0f);

    gcPlayer bare;
    // Loading again discards the document's earlier content, so nodes taken from the first text
    // must not be used after this.
    ASSERT_TRUE(document.load_string("<player name='y'/>"));
    bare.loadXml(document.document_element());
    EXPECT_FALSE(bare.inappBought);
    // No "life": the one heart every player has, its refill of no period done at once.
    EXPECT_EQ(bare.health.count, 1);
    EXPECT_EQ(bare.health.period, 0);
    EXPECT_TRUE(bare.health.pending.empty());
}

// Numbers the player may have edited: each read once, held in its range (or its default when it
// is no number), so the bars show and the next save writes what the game uses.
TEST(gcPlayer, StoredNumbersAreHeldInTheirRangeAndSavedSo) {
    struct Case {
        const char* what;
        const char* health;     // attributes of "health"
        const char* statistic;  // "param" children of "statistic"
        // From here on come the values expected after reading, for a player whose "life" is 5.
        int count;
        std::int64_t period;
        double countdown;
        int money;
        float fastest;
    };
    // A number outside its range goes to the nearest bound, so 99 hearts become 5 and a fastest
    // time of -2 becomes 0. A word gives the default instead, so 'fast' reads as 9999. The count
    // 'five' still ends at 5, because the period 'soon' reads as 0 and refills of no length are
    // over at once.
    const Case cases[] = {
        {"in range", "count='2' time_refill_heart='1200' countdown='30'",
         "<param key='money' value='112'/><param key='level_time_min' value='41.5'/>", 2, 1200, 30.0, 112, 41.5f},
        {"too large", "count='99' time_refill_heart='1e40' countdown='1e300'",
         "<param key='money' value='1000000000000'/><param key='level_time_min' value='1e9'/>", 5, 2147483647,
         2147483647.0, 2147483647, 9999.0f},
        // No hearts, and a refill period of none: every heart comes back as the file is read.
        {"below the range", "count='-3' time_refill_heart='-60' countdown='-1'",
         "<param key='money' value='-40'/><param key='level_time_min' value='-2'/>", 5, 0, 0.0, 0, 0.0f},
        {"no numbers", "count='five' time_refill_heart='soon' countdown='x'",
         "<param key='money' value='abc'/><param key='level_time_min' value='fast'/>", 5, 0, 0.0, 0, 9999.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string xml = std::string("<player name='x'><playeritems><item name='life' count='5'/>"
                                            "<item name='hint_start' count='-3'/></playeritems>") +
                                "<health " + c.health + "/><statistic>" + c.statistic + "</statistic></player>";
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml.c_str()));
        gcPlayer player;
        player.loadXml(document.document_element());
        EXPECT_EQ(player.health.count, c.count);
        EXPECT_EQ(player.itemCount("hint_start"), 0);  // nobody has fewer than no hints
        EXPECT_EQ(player.health.period, c.period);
        EXPECT_DOUBLE_EQ(player.health.countdown, c.countdown);
        EXPECT_EQ(statisticOf(player, "money"), c.money);
        // A statistic keeps its text beside its number. Both must carry the held value, or
        // 1000000000000 could be written out again while the game works with 2147483647.
        EXPECT_EQ(player.statistic.find("money")->text, std::to_string(c.money));
        EXPECT_FLOAT_EQ(player.statistic.find("level_time_min")->floatValue, c.fastest);

        // Saved as read: a second reading finds the same values.
        pugi::xml_document saved;
        player.saveXml(saved.append_child("player"));
        gcPlayer again;
        // This reading starts from values already in range, so it shows that holding them a second
        // time changes nothing.
        again.loadXml(saved.document_element());
        EXPECT_EQ(again.health.count, c.count);
        EXPECT_EQ(statisticOf(again, "money"), c.money);
        EXPECT_EQ(std::string(saved.document_element().child("health").attribute("count").value()),
                  std::to_string(c.count));
    }
}

// An item count that is no number reads as the player template's count of that item (0 for an
// item the template has not), never as 0 hearts or mistakes; a number is that number (held at 0
// and above). The hearts follow the "life" read.
TEST(gcPlayer, ItemCountsThatAreNoNumberReadAsTheTemplates) {
    // Declared outside the loop because each manager below is given its address and reads the
    // counts from it while loading.
    gcPlayer playerTemplate;
    playerTemplate.items = {{"error", 3}, {"hint_start", 2}, {"life", 5}};
    const struct {
        const char* name;
        const char* count;  // the attribute as written, or null for none
        int error, life, other, hearts;  // "other": an item the template has not
    } cases[] = {
        {"a word", "count='x'", 3, 5, 0, 5},
        {"empty", "count=''", 3, 5, 0, 5},
        {"missing", nullptr, 3, 5, 0, 5},
        {"a real beyond every int", "count='-1e99'", 3, 5, 0, 5},
        {"a fraction", "count='2.5'", 3, 5, 0, 5},
        {"a number", "count='7'", 7, 7, 7, 5},
        {"a negative number", "count='-4'", 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Null leaves the attribute out altogether, while the "empty" case writes one with nothing
        // in it.
        const std::string count = c.count ? c.count : "";
        const std::string xml = "<Players current='Anna'><player name='Anna'><playeritems><item name='error' " + count +
                                "/><item name='life' " + count + "/><item name='hint_start' count='1'/><item name='shop_x' " +
                                count + "/></playeritems><health count='5' time_refill_heart='1200'/></player></Players>";
        // The closing slash is needed, as the file name is appended to the folder as plain text.
        const std::string folder = (ztest::freshTempDir("gcPlayerItems") / "Product").string() + "/";
        fs::create_directories(folder);
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the manager opens it.
        std::ofstream(folder + "players.xml") << xml;
        ZCPlayerManager manager;
        // The factory and the template must both be in place before loadPlayers(), which makes the
        // profiles and settles their counts as it reads.
        manager.playerFactory = &gcPlayer::create;
        manager.itemDefaults = &playerTemplate;
        ASSERT_TRUE(manager.loadPlayers(folder));
        // The manager holds its profiles by their base type; the cast succeeds only if the factory
        // was used to make this one.
        const auto* player = dynamic_cast<const gcPlayer*>(manager.current);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->itemCount("error"), c.error);
        EXPECT_EQ(player->itemCount("life"), c.life);
        EXPECT_EQ(player->itemCount("hint_start"), 1);
        EXPECT_EQ(player->itemCount("shop_x"), c.other);
        EXPECT_EQ(player->health.maximum(), std::max(1, c.life));  // never fewer than one heart
        EXPECT_EQ(player->health.count, c.hearts);
        // Full exactly when the hearts are all there.
        EXPECT_EQ(player->health.refilling, c.hearts < player->health.maximum());
    }
}

// Hearts below the maximum with no refill to bring them back start refilling when the file is
// read, so the bar never shows a full set below the maximum.
TEST(gcPlayer, MissingHeartsStartRefillingWhenRead) {
    const gcHealth::WallClock saved = gcHealth::wallClock;
    // A fixed time makes the scheduled start times exact. A lambda without captures converts to
    // the plain function pointer that wallClock holds.
    gcHealth::wallClock = [] { return std::int64_t{1767225600}; };
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<player name='x'><playeritems><item name='life' count='5'/></playeritems>"
                                     "<health increment='false' count='2' countdown='0' time_refill_heart='1200'/></player>"));
    gcPlayer player;
    player.loadXml(document.document_element());
    // The clock is needed just while loadXml() schedules the refills. It is a static that other
    // tests read too, so it is put back before the checks.
    gcHealth::wallClock = saved;
    EXPECT_EQ(player.health.count, 2);
    // The file says increment='false', but three of five hearts are missing, so the flag is turned
    // on. With a stored countdown of 0, the first refill starts at the time of reading.
    EXPECT_TRUE(player.health.refilling);
    EXPECT_EQ(player.health.pending, (std::deque<std::int64_t>{1767225600, 1767225600 + 1200, 1767225600 + 2400}));
    EXPECT_DOUBLE_EQ(player.health.countdown, 1200.0);
}

TEST(gcPlayer, BinaryRoundTripAndCuts) {
    gcPlayer player;
    player.name = L"B";
    player.items["life"] = 5;
    player.inappBought = true;
    player.health.refilling = true;
    player.health.count = 3;
    player.health.countdown = 99.25;
    // This period and the start times below do not fit 32 bits, so a field stored narrower would
    // change both the length and the values.
    player.health.period = 5000000000;
    player.health.pending = {4102444800, 4107444800};
    ZCBinaryStream out;
    player.saveBinary(out);
    const std::size_t profileBytes = 4 + 1 + 4 + 4 + 1 + 1 + 4 + 4 + 4 + 4;
    // The game's additions take 42 bytes after the 31 of the profile: two flags of 1, the count in
    // 4, countdown and period in 8 each, the number of refills in 4 and each start time in 8.
    ASSERT_EQ(out.bytes().size(), profileBytes + 1 + 1 + 4 + 8 + 8 + 4 + 2 * 8);

    ZCBinaryStream in(out.bytes());
    gcPlayer copy;
    copy.loadBinary(in);
    EXPECT_TRUE(in.ok);
    EXPECT_TRUE(copy.inappBought);
    EXPECT_TRUE(copy.health.refilling);
    EXPECT_EQ(copy.health.count, 3);
    EXPECT_DOUBLE_EQ(copy.health.countdown, 99.25);
    EXPECT_EQ(copy.health.period, 5000000000);
    EXPECT_EQ(copy.health.pending, player.health.pending);

    // Cut inside the list of refills: only the whole start times before the cut are read.
    for (std::size_t cut = out.bytes().size() - 16; cut < out.bytes().size(); ++cut) {
        ZCBinaryStream part(out.bytes().substr(0, cut));
        gcPlayer cutCopy;
        cutCopy.loadBinary(part);
        // Of 73 bytes, the cuts keep 57 to 72. Below 65 no start time is whole, and from 65 on the
        // first one is. Nothing is scheduled to make up for the lost entries, though two hearts
        // are missing.
        EXPECT_EQ(cutCopy.health.pending.size(), cut >= out.bytes().size() - 8 ? 1u : 0u) << cut;
        // The period is stored before the list, so no cut made here reaches it.
        EXPECT_EQ(cutCopy.health.period, 5000000000);
    }
}

// The whole file: several profiles with statistics and hearts, through the manager that makes
// the game's profiles.
TEST(gcPlayer, PlayersFileRoundTrip) {
    const std::string folder = (ztest::freshTempDir("gcPlayerFile") / "Company" / "Product").string() + "/";
    {
        // This manager has a scope of its own and is gone before the second one loads, so what is
        // compared below can only have come from the file.
        ZCPlayerManager manager;
        manager.playerFactory = &gcPlayer::create;
        // The test makes no folder and no file beforehand, so there is nothing to read yet and the
        // result is not checked. The size of 3 found later also shows that this call added no
        // profile of its own.
        manager.loadPlayers(folder);
        for (int i = 0; i < 3; ++i) {
            auto* player = new gcPlayer;
            player->name = L"Player " + std::to_wstring(i);
            player->items["life"] = 5;
            // Player i lacks i hearts and has i refills queued one period apart: player 2 has 3
            // hearts and starts at 1767225600 and 1767226800. Because queue and flag match the
            // missing hearts, loading has nothing to schedule and the queue comes back with i
            // entries.
            player->health.count = 5 - i;
            player->health.period = 1200;
            for (int k = 0; k < i; ++k) player->health.pending.push_back(1767225600 + k * 1200);
            player->health.refilling = i > 0;  // as a loss leaves it
            player->addStatistic("money", 10 * i);
            player->statistic.setFloat("level_time_min", 30.5f + i);
            ZCPropertyMap level;
            level.setUInt("stars", i);
            player->setLevelProperties("pack1.a", level);
            manager.players.push_back(player);
        }
        manager.selectByName(L"Player 1");
        ASSERT_TRUE(manager.save(folder));
    }
    ZCPlayerManager manager;
    manager.playerFactory = &gcPlayer::create;
    ASSERT_TRUE(manager.loadPlayers(folder));
    ASSERT_EQ(manager.players.size(), 3u);
    // The selection is saved too, and current points to the very profile in the list, not to a
    // copy of it.
    EXPECT_EQ(manager.current, manager.players[1]);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* player = dynamic_cast<gcPlayer*>(manager.players[i]);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->name, L"Player " + std::to_wstring(i));
        EXPECT_EQ(player->health.count, 5 - i);
        EXPECT_EQ(player->health.pending.size(), std::size_t(i));
        // The profile was made by the factory and then filled from the file, and its hearts must
        // still point to it.
        EXPECT_EQ(player->health.owner, player);
        EXPECT_EQ(statisticOf(*player, "money"), 10 * i);
        EXPECT_EQ(statisticOf(*player, "money_max"), 10 * i);
        EXPECT_FLOAT_EQ(player->statistic.find("level_time_min")->floatValue, 30.5f + i);
        // The value was set as unsigned and is read here through intValue, so the number itself
        // must survive the file whatever type it was set with.
        EXPECT_EQ(player->levelProperties.at("pack1.a").find("stars")->intValue, i);
    }
}

}  // namespace
