// The ad-network registry: network ids by name, the ad element read into one settings map per
// network, the first entry of a network winning, and the test back-end refusing to start so
// that nothing registers.
#include "engine/gamedata/ads/ZCAdManager.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/gamedata/ads/ZCAdWrapperTest.h"

namespace {

// The registry with its real back-end, counting what it creates, starts and deletes. With
// `accept`, a network whose settings hold "start"="yes" comes up (a stand-in for a network that
// starts), so the first-entry rule can be seen.
class CountingRegistry : public ZCAdManager {
public:
    struct Log {
        std::vector<int> created;
        std::vector<std::string> started;  // the "tag" setting of each init
        int deleted = 0;
    };

    class Wrapper : public ZCAdWrapperTest {
    public:
        Wrapper(ZCAdManager* registry, Log& log, bool accept) : ZCAdWrapperTest(registry), log_(log), accept_(accept) {}
        ~Wrapper() override { ++log_.deleted; }
        bool init(const ZCPropertyMap& settings) override {
            const ZCProperty* tag = settings.find("tag");
            log_.started.push_back(tag ? tag->text : "");
            const ZCProperty* start = settings.find("start");
            return accept_ && start && start->text == "yes" ? true : ZCAdWrapperTest::init(settings);
        }

    private:
        Log& log_;
        bool accept_;
    };

    explicit CountingRegistry(bool accept = false) : accept_(accept) {}
    ZIAdWrapper* createWrapper(int id) override {
        ZIAdWrapper* made = ZCAdManager::createWrapper(id);
        if (made == nullptr) return nullptr;
        delete made;
        log.created.push_back(id);
        return new Wrapper(this, log, accept_);
    }

    Log log;

private:
    bool accept_;
};

std::string network(const std::string& name, const std::string& extra = "") {
    return "<network><param key=\"name\" value=\"" + name + "\"/>" + extra + "</network>";
}

std::string param(const std::string& key, const std::string& value) {
    return "<param key=\"" + key + "\" value=\"" + value + "\"/>";
}

void loadAd(ZCAdManager& registry, const std::string& children) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(("<ad>" + children + "</ad>").c_str()));
    EXPECT_TRUE(registry.load(document.child("ad")));
}

}  // namespace

TEST(ZCAdManager, NetworkIdsByExactName) {
    struct Case {
        const char* name;
        int id;
    } cases[] = {{"iad", 0},         {"iad_fs", 1},   {"admob", 2},       {"chartboost", 3},      {"adbuddiz", 4},
                 {"adcolony", 5},    {"gamehouse", 6}, {"flurry", 7},     {"millennialmedia", 8}, {"sponsorpay", 9},
                 {"tapjoy", 10},     {"unityads", 11}, {"Admob", 13},     {"ADMOB", 13},          {"admob ", 13},
                 {"", 13},           {"iad_FS", 13},   {"unity ads", 13}};
    for (const Case& c : cases) EXPECT_EQ(adNetworkIdFromName(c.name), c.id) << '"' << c.name << '"';
}

TEST(ZCAdManager, BackEndsExistForTheTwelveNetworksOnly) {
    ZCAdManager registry;
    for (int id = -1; id <= 14; ++id) {
        ZIAdWrapper* wrapper = registry.createWrapper(id);
        EXPECT_EQ(wrapper != nullptr, id >= 0 && id <= 11) << id;
        if (auto* test = dynamic_cast<ZCAdWrapperTest*>(wrapper)) {
            EXPECT_EQ(test->registry, &registry);
            EXPECT_FALSE(test->started);
            EXPECT_FALSE(test->init(ZCPropertyMap()));  // the test back-end never starts
        }
        delete wrapper;
    }
}

TEST(ZCAdManager, NothingRegistersWithTheTestBackEnd) {
    CountingRegistry registry;
    loadAd(registry, network("admob", param("tag", "a")) + network("tapjoy", param("tag", "t")));
    // Both back-ends were made and started, refused, and were deleted again.
    EXPECT_EQ(registry.log.created, (std::vector<int>{2, 10}));
    EXPECT_EQ(registry.log.started, (std::vector<std::string>{"a", "t"}));
    EXPECT_EQ(registry.log.deleted, 2);
    EXPECT_EQ(registry.find(2), nullptr);
    EXPECT_EQ(registry.find(10), nullptr);
    // The process's registry, with the real back-end, stays empty as well.
    loadAd(ZCAdManager::instance(), network("admob") + network("chartboost") + network("adcolony"));
    for (int id = 0; id <= 13; ++id) EXPECT_EQ(ZCAdManager::instance().find(id), nullptr) << id;
}

TEST(ZCAdManager, EntriesThatCreateNothing) {
    CountingRegistry registry(true);
    loadAd(registry, network("Admob", param("start", "yes")) +      // another letter case: id 13
                         "<network><param key='start' value='yes'/></network>" +  // no name
                         network("", param("start", "yes")) + "plain text<empty/>");
    EXPECT_TRUE(registry.log.created.empty());
    for (int id = 0; id <= 13; ++id) EXPECT_EQ(registry.find(id), nullptr) << id;

    // A missing element reads nothing.
    EXPECT_TRUE(registry.load(pugi::xml_node()));
    EXPECT_TRUE(registry.log.created.empty());
}

TEST(ZCAdManager, TheFirstEntryOfANetworkThatStartsWins) {
    CountingRegistry registry(true);
    loadAd(registry, network("admob", param("tag", "refuses")) +                        // fails: deleted
                         network("admob", param("tag", "starts") + param("start", "yes")) +  // kept
                         network("admob", param("tag", "never") + param("start", "yes")) +   // never created
                         network("tapjoy", param("tag", "own") + param("start", "yes")));
    EXPECT_EQ(registry.log.created, (std::vector<int>{2, 2, 10}));
    EXPECT_EQ(registry.log.started, (std::vector<std::string>{"refuses", "starts", "own"}));
    EXPECT_EQ(registry.log.deleted, 1);
    EXPECT_NE(registry.find(2), nullptr);
    EXPECT_NE(registry.find(10), nullptr);
    EXPECT_EQ(registry.find(0), nullptr);
}

TEST(ZCAdManager, EachChildIsReadIntoAnEmptyMap) {
    // Were the first child's keys kept, the second would be "admob" again, now with "start".
    CountingRegistry registry(true);
    loadAd(registry, network("admob", param("tag", "first")) + "<network>" + param("start", "yes") + "</network>");
    EXPECT_EQ(registry.log.created, (std::vector<int>{2}));
    EXPECT_EQ(registry.find(2), nullptr);
}

TEST(ZCAdManager, DeletesRegisteredBackEndsWithTheRegistry) {
    struct Counter : ZCAdWrapperTest {
        explicit Counter(int& n) : ZCAdWrapperTest(nullptr), deleted(n) {}
        ~Counter() override { ++deleted; }
        bool init(const ZCPropertyMap&) override { return true; }
        int& deleted;
    };
    struct Registry : ZCAdManager {
        explicit Registry(int& n) : deleted(n) {}
        ZIAdWrapper* createWrapper(int) override { return new Counter(deleted); }
        int& deleted;
    };
    int deleted = 0;
    {
        Registry registry(deleted);
        loadAd(registry, network("admob") + network("iad") + network("flurry") + network("admob"));
        EXPECT_NE(registry.find(7), nullptr);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 3);
}
