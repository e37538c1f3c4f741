#pragma once
// One of the edition's gameplay settings files, held for as long as the object lives: the XML
// resource that the gameplay map (gPuzzleServices) names under a key, taken from the repository
// with a reference and given back by the destructor. A key the map lacks, or a file that is
// missing or does not parse, ends the program with the message "gameplay." and the key.
#include <pugixml.hpp>

#include <string>

class gcGameplayFile {
public:
    explicit gcGameplayFile(const std::string& key);
    ~gcGameplayFile();
    gcGameplayFile(const gcGameplayFile&) = delete;
    gcGameplayFile& operator=(const gcGameplayFile&) = delete;

    // The document's first element, whatever its name.
    pugi::xml_node root() const;

private:
    pugi::xml_document* m_document = nullptr;
};
