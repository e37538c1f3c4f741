#pragma once
// The game's leaderboard names and their ids at an outside leaderboard service. Nothing sends
// scores anywhere; the map is only loaded and looked up. The file:
//   <leaderboards> <board name="Score" leaderboard_id="..."/> ... </leaderboards>
// Children lacking either attribute are skipped; of two entries of one name the first stays.
#include <map>
#include <string>

#include <pugixml.hpp>

class ZCLeaderboardIds {
public:
    // Reads the file `resourceName` from the repository; true. A file that is missing or does
    // not parse is fatal (fatalLoadError).
    bool load(const std::string& resourceName);
    // Adds the entries of the root element's children.
    void loadRoot(const pugi::xml_node& root);
    // The id of `name`; empty when the name has no entry.
    std::string idFor(const std::string& name) const;

    std::map<std::string, std::string> ids;
};
