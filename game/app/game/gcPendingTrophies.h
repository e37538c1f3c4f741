#pragma once
// The window that announces earned trophies ("Trophy_Get") takes them through this: the game
// pushes every trophy it awards, then queues the window, which shows the newest one pending at
// each show. The window class lives with the screens; the game finds it by name and reaches it
// only through this interface.
namespace ZEM {
class G_TROPHY;
}

class gcPendingTrophies {
public:
    // `trophy` is the trophy list's (not owned).
    virtual void pushPendingTrophy(ZEM::G_TROPHY* trophy) = 0;

protected:
    ~gcPendingTrophies() = default;
};
