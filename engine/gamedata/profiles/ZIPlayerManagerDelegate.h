#pragma once
// What the player manager tells its owner (the game object): the current player changed, and
// the list of players has been read (also when there was no file to read).
class ZCPlayer;
class ZCPlayerManager;

class ZIPlayerManagerDelegate {
public:
    virtual void currentPlayerChanged(ZCPlayerManager* manager, ZCPlayer* player) = 0;
    virtual void playersLoaded(ZCPlayerManager* manager) = 0;

protected:
    ~ZIPlayerManagerDelegate() = default;
};
