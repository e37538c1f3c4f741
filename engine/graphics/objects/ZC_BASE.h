#pragma once
// Base of every engine object that takes part in a frame through messages rather than being a
// widget or a window: behaviours, paged items, cell timers and effects. Objects are run by a
// ZCObjectList, which ticks, draws and messages them and deletes them when they are finished.

#include <cstdint>
#include <string>

#include "engine/graphics/objects/ZE_MESSAGE.h"

namespace ZEM {

// A four-character object id packed into a word whose bytes are the characters in memory
// order, so that the word compares like the text.
constexpr uint32_t makeObjectId(const char (&tag)[5]) {
    return uint32_t(uint8_t(tag[0])) | uint32_t(uint8_t(tag[1])) << 8 |
           uint32_t(uint8_t(tag[2])) << 16 | uint32_t(uint8_t(tag[3])) << 24;
}

class ZC_BASE {
public:
    static constexpr uint32_t DEFAULT_ID = makeObjectId("noid");

    ZC_BASE() = default;
    virtual ~ZC_BASE() = default;
    ZC_BASE(const ZC_BASE&) = delete;
    ZC_BASE& operator=(const ZC_BASE&) = delete;

    // The one operation through which an object is driven; see ZE_MESSAGE for the protocol.
    virtual int handleMessage(int message, float a, float b, float c, void* argument) = 0;

    std::wstring name = L"nonamed";
    std::wstring secondName = L"nolastname";
    uint32_t id = DEFAULT_ID;  // ZCObjectList::sendMessage can address objects by it
    int userValue = 0;
    float priority = 0.0f;     // a list keeps its objects in descending priority
    int listWord = 0;          // cleared when the object is detached from its list
    uint8_t group = 1;         // compared with the list's group level when ticking
    uint8_t layer = 1;         // compared with the list's layer level when drawing
};

}  // namespace ZEM
