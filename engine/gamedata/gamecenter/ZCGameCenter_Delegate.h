#pragma once
// What an outside game service (leaderboards, achievements) tells the game once it has answered
// the game's sign-in. No back-end of such a service exists, so nothing calls these; the game
// waits for one of them before it asks for ads.
class ZCGameCenter_Delegate {
public:
    virtual ~ZCGameCenter_Delegate() = default;
    virtual void onGameCenterAnswer() {}
    virtual void onGameCenterAnswer2() {}
};
