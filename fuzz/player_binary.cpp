// The binary profile form: read into the game's profile class, written again and read back.
#include <cstdint>
#include <string>

#include "engine/gamedata/profiles/ZCBinaryStream.h"
#include "game/app/player/gcPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZCBinaryStream in(std::string(reinterpret_cast<const char*>(data), size));
    gcPlayer player;
    player.loadBinary(in);
    player.health.refresh();
    ZCBinaryStream out;
    player.saveBinary(out);
    ZCBinaryStream again(out.bytes());
    gcPlayer copy;
    copy.loadBinary(again);
    // What was written reads back whole.
    if (!again.ok || copy.health.pending != player.health.pending) __builtin_trap();
    return 0;
}
