// Every window name the game's code opens by name (game/ and engine/) against the windows each
// shipped edition loads (its window list, the edition's "scenes"): a name the code asks for and
// no window of the edition answers does nothing on screen (a question never asked, a button
// that does nothing). Each name is required of every edition, or of the editions that have what
// it belongs to (the in-app store, an ad network), elsewhere optional for the reason the table
// gives. A name the code uses as a question must be a confirm dialog, whose answer the code
// reads. The table itself is held to the code: a window name in the sources that the table does
// not list fails, and so does a listed name that the sources no longer spell.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

enum class Need {
    EVERY_EDITION,
    IN_APP,      // required where the edition sells in-app ("inapp" not empty)
    AD_NETWORK,  // required where the edition has ad networks ("ad" not empty)
    OPTIONAL,    // the code opens it only when it is loaded
};

struct WindowName {
    const char* name;
    Need need;
    bool confirm;        // the code reads its answer: it must be a confirm dialog
    const char* reason;  // why an edition may go without it
};

// The confirm dialog's types: the engine's and the game's own with the profile's name.
const std::set<std::string> kConfirmTypes = {"G_WINDOW_CONFIRM", "GG_WINDOW_CONFIRM_EX"};
const char* const kNotInApp = "the second chance is sold in-app only; an edition that sells nothing in-app offers none";
const char* const kNoAds = "only an ad network fills the offer wall; without one the edition's sidebar and shop have "
                           "no button that leads there";

// Every window the code opens, finds or hides by name.
const WindowName kWindowNames[] = {
    // Start-up, the title and the profiles.
    {"Fade_Transition", Need::EVERY_EDITION, false, nullptr},
    {"Title", Need::EVERY_EDITION, false, nullptr},
    {"Title_Top", Need::EVERY_EDITION, false, nullptr},
    {"Confirm_Exit", Need::EVERY_EDITION, true, nullptr},
    {"Players", Need::EVERY_EDITION, false, nullptr},
    {"Players_Confirm_Del", Need::EVERY_EDITION, true, nullptr},
    {"Players_EditBox", Need::EVERY_EDITION, false, nullptr},
    // The browser screens and their bars.
    {"Pack_Title", Need::EVERY_EDITION, false, nullptr},
    {"Packs", Need::EVERY_EDITION, false, nullptr},
    {"Level_Title", Need::EVERY_EDITION, false, nullptr},
    {"Levels", Need::EVERY_EDITION, false, nullptr},
    {"Tutorial_Title", Need::EVERY_EDITION, false, nullptr},
    {"Tutorial", Need::EVERY_EDITION, false, nullptr},
    {"Trophy_Title", Need::EVERY_EDITION, false, nullptr},
    {"Trophy", Need::EVERY_EDITION, false, nullptr},
    {"Back", Need::EVERY_EDITION, false, nullptr},
    {"Sidebar", Need::EVERY_EDITION, false, nullptr},
    {"Sumie", Need::EVERY_EDITION, false, nullptr},
    {"Heart", Need::EVERY_EDITION, false, nullptr},
    {"Stars", Need::OPTIONAL, false, "the money bar (\"Sumie\") shows the stars won; a stars bar of its own is opened "
                                     "only where an edition has one"},
    {"FeedBack_Heart", Need::EVERY_EDITION, false, nullptr},
    {"confirm_pack_buy", Need::EVERY_EDITION, true, nullptr},
    {"confirm_pack_buy_dont_have_money", Need::EVERY_EDITION, false, nullptr},
    {"confirm_pack_is_close", Need::EVERY_EDITION, false, nullptr},
    {"confirm_health_is_empty", Need::EVERY_EDITION, true, nullptr},
    // A level.
    {"GP_Tutorial_Question", Need::EVERY_EDITION, true, nullptr},
    {"GP_Start", Need::EVERY_EDITION, false, nullptr},
    {"GP_Menu", Need::EVERY_EDITION, false, nullptr},
    {"GP_FeedBack_Reset", Need::EVERY_EDITION, false, nullptr},
    {"GP_Finish", Need::EVERY_EDITION, false, nullptr},
    {"Tutorial_Finish", Need::EVERY_EDITION, false, nullptr},
    {"Confirm_Restart_Level", Need::EVERY_EDITION, true, nullptr},
    {"Confirm_Restart_Level_Tutor", Need::EVERY_EDITION, true, nullptr},
    {"Confirm_Close_Lvl", Need::EVERY_EDITION, true, nullptr},
    {"Confirm_Close_Lvl_Tutor", Need::EVERY_EDITION, true, nullptr},
    {"Confirm_Restart_In_Finish", Need::EVERY_EDITION, true, nullptr},
    {"Confirm_Restart_Finish", Need::EVERY_EDITION, true, nullptr},
    {"confirm_restart_health_is_empty", Need::EVERY_EDITION, true, nullptr},
    {"Confirm_SecondChance", Need::IN_APP, true, kNotInApp},
    {"Confirm_SecondChanceBuy", Need::IN_APP, true, kNotInApp},
    // Purchases, the shop and the offer wall, the trophies.
    {"purchase_success", Need::EVERY_EDITION, true, nullptr},
    {"purchase_fail", Need::EVERY_EDITION, false, nullptr},
    {"Shop", Need::EVERY_EDITION, false, nullptr},
    {"Offerwall", Need::AD_NETWORK, false, kNoAds},
    {"Trophy_Get", Need::EVERY_EDITION, false, nullptr},
    // Options and help.
    {"Options", Need::EVERY_EDITION, false, nullptr},
    {"Credits", Need::EVERY_EDITION, false, nullptr},
    {"Help", Need::EVERY_EDITION, false, nullptr},
    {"Help_Solving", Need::EVERY_EDITION, false, nullptr},
    {"Help_Gameplay", Need::EVERY_EDITION, false, nullptr},
    {"Help_TipsTricks", Need::EVERY_EDITION, false, nullptr},
    // What became of the saved progress (the code fills the dialog's message with the file).
    {"Players_Restored", Need::EVERY_EDITION, true, nullptr},
    {"Players_Afresh", Need::EVERY_EDITION, true, nullptr},
    {"Save_Failed", Need::EVERY_EDITION, true, nullptr},
    {"Choice_Not_Saved", Need::EVERY_EDITION, true, nullptr},
};

// The widgets that lead to the offer wall: the sidebar's button 9 and the shop's button 9.
const struct {
    const char* window;
    const char* id;
} kOfferwallButtons[] = {{"Sidebar", "9"}, {"Shop", "9"}};

// Names the code builds from a listed one, as spelled in the sources.
const std::map<std::string, std::string> kSpelledAs = {
    {"Confirm_Restart_Level_Tutor", "Confirm_Restart_Level"},
    {"Confirm_Close_Lvl_Tutor", "Confirm_Close_Lvl"},
};

fs::path resources() { return ztest::sourceDir() / "Resources"; }

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A resource reference "group name" as a path below Resources.
fs::path resourcePath(std::string reference) {
    const std::size_t space = reference.find(' ');
    if (space != std::string::npos) reference[space] = '/';
    return resources() / reference;
}

struct Edition {
    std::map<std::string, std::string> keys;
    // The loaded windows by name: their "_type", and the ids of every widget of their GUI.
    std::map<std::string, std::string> types;
    std::map<std::string, std::set<std::string>> widgetIds;
};

void collectIds(const pugi::xml_node& node, std::set<std::string>& ids) {
    for (pugi::xml_node child : node.children()) {
        if (pugi::xml_attribute id = child.attribute("ID")) ids.insert(id.value());
        collectIds(child, ids);
    }
}

// Every edition of editions.xml, read as the game reads them (each entry inherits the keys of
// those before it), with the windows its list loads.
std::vector<Edition> shippedEditions() {
    std::vector<Edition> editions;
    pugi::xml_document doc;
    if (!doc.load_file(resourcePath("data/share/main/other editions.xml").c_str())) return editions;
    std::map<std::string, std::string> keys;
    for (pugi::xml_node entry : doc.document_element().children("edition")) {
        for (pugi::xml_node param : entry.children("param")) keys[param.attribute("key").value()] = param.attribute("value").value();
        Edition edition;
        edition.keys = keys;
        pugi::xml_document list;
        if (list.load_file(resourcePath(keys["scenes"]).c_str()))
            for (pugi::xml_node item : list.document_element().children()) {
                pugi::xml_document window;
                if (!window.load_file(resourcePath(item.attribute("file").value()).c_str())) continue;
                const pugi::xml_node root = window.document_element();
                const std::string name = root.attribute("_name").value();
                edition.types[name] = root.attribute("_type").value();
                collectIds(root, edition.widgetIds[name]);
            }
        editions.push_back(edition);
    }
    return editions;
}

bool required(const WindowName& window, const Edition& edition) {
    switch (window.need) {
        case Need::EVERY_EDITION: return true;
        case Need::IN_APP: return !edition.keys.at("inapp").empty();
        case Need::AD_NETWORK: return !edition.keys.at("ad").empty();
        case Need::OPTIONAL: return false;
    }
    return true;
}

// The string literals of every source file of game/ and engine/.
std::set<std::string> sourceLiterals() {
    std::set<std::string> literals;
    const std::regex literal(R"re("([A-Za-z][A-Za-z0-9_]*)")re");
    for (const char* top : {"game", "engine"})
        for (const auto& entry : fs::recursive_directory_iterator(ztest::sourceDir() / top)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string text = readText(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) literals.insert((*it)[1]);
        }
    return literals;
}

// The "_name" of every window file the content has (shipped in a list or not).
std::set<std::string> contentWindowNames() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(resources())) {
        if (entry.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str())) continue;
        const pugi::xml_node root = doc.document_element();
        if (std::string(root.name()) == "window" && root.attribute("_name")) names.insert(root.attribute("_name").value());
    }
    return names;
}

}  // namespace

TEST(EditionWindowNames, EveryNameTheCodeOpensIsLoadedByEachEditionOrOptionalForAReason) {
    const std::vector<Edition> editions = shippedEditions();
    ASSERT_GE(editions.size(), 2u) << "the desktop and the in-app edition";
    for (const Edition& edition : editions) {
        const std::string type = edition.keys.at("type");
        SCOPED_TRACE("edition " + type);
        ASSERT_FALSE(edition.types.empty()) << "no windows from " << edition.keys.at("scenes");
        for (const WindowName& window : kWindowNames) {
            SCOPED_TRACE(window.name);
            const auto loaded = edition.types.find(window.name);
            if (loaded == edition.types.end()) {
                EXPECT_FALSE(required(window, edition)) << window.name << " is opened by the code but not loaded";
                EXPECT_NE(window.reason, nullptr) << "no reason why " << window.name << " may be missing";
                continue;
            }
            if (window.confirm) {
                EXPECT_TRUE(kConfirmTypes.count(loaded->second)) << loaded->second << ": its answer is read";
            }
        }
        // What leads to the offer wall goes with it.
        if (!edition.types.count("Offerwall"))
            for (const auto& button : kOfferwallButtons) {
                const auto ids = edition.widgetIds.find(button.window);
                ASSERT_NE(ids, edition.widgetIds.end()) << button.window;
                EXPECT_FALSE(ids->second.count(button.id)) << button.window << " leads to the missing offer wall";
            }
    }
}

TEST(EditionWindowNames, TheEditionsDifferOnlyInWhatTheyAreFor) {
    std::map<std::string, Edition> byType;
    for (const Edition& edition : shippedEditions()) byType[edition.keys.at("type")] = edition;
    ASSERT_TRUE(byType.count("pc") && byType.count("pc_inapp"));
    const Edition& desktop = byType["pc"];
    const Edition& inApp = byType["pc_inapp"];
    EXPECT_TRUE(desktop.keys.at("inapp").empty());
    EXPECT_FALSE(inApp.keys.at("inapp").empty());
    // Every other switch is the desktop edition's.
    for (const auto& [key, value] : desktop.keys)
        if (key != "type" && key != "inapp" && key != "scenes") {
            EXPECT_EQ(inApp.keys.at(key), value) << key;
        }
    EXPECT_EQ(inApp.keys.size(), desktop.keys.size());
    // The in-app edition loads the desktop's windows and the second chance's two.
    std::set<std::string> extra;
    for (const auto& [name, type] : inApp.types)
        if (!desktop.types.count(name)) extra.insert(name);
    EXPECT_EQ(extra, (std::set<std::string>{"Confirm_SecondChance", "Confirm_SecondChanceBuy"}));
    for (const auto& [name, type] : desktop.types) EXPECT_TRUE(inApp.types.count(name)) << name;
}

TEST(EditionWindowNames, TheTableListsEveryWindowNameOfTheSourcesAndNoOther) {
    const std::set<std::string> literals = sourceLiterals();
    std::set<std::string> listed;
    for (const WindowName& window : kWindowNames) {
        listed.insert(window.name);
        const auto spelled = kSpelledAs.find(window.name);
        const std::string inSource = spelled == kSpelledAs.end() ? window.name : spelled->second;
        EXPECT_TRUE(literals.count(inSource)) << window.name << " is listed but no source spells it";
    }
    // A source literal that names a window of the content is a window the code opens.
    for (const std::string& name : contentWindowNames())
        if (literals.count(name)) {
            EXPECT_TRUE(listed.count(name)) << name << " is named in the sources but not listed";
        }
}
