#pragma once
// What a writer of one file wrote to it last (saveXmlFile): the text's size and hash, so that a
// save of the same text can be told from a new one without keeping the text.
#include <cstddef>

struct ZSWrittenText {
    std::size_t size = 0;
    std::size_t hash = 0;
    bool known = false;  // nothing written yet
};
