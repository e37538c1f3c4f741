#pragma once
// The text a writer's last save of one file meant to write (saveXmlFile), written or not: its size
// and hash, so that a save of other text (progress made since) can be told from one of the same
// without keeping the text.
#include <cstddef>

struct ZSWrittenText {
    std::size_t size = 0;
    std::size_t hash = 0;
    bool known = false;  // no save yet
    bool operator==(const ZSWrittenText&) const = default;
};
