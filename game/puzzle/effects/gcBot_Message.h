#pragma once
// A behaviour that runs a command string of the game (a tutorial step's script): when its start
// delay has passed, and again when it is finished from outside. It leaves its list at its first
// tick after the start. The command goes to the game's command dispatch (gPuzzleServices).
#include <string>

#include "engine/graphics/behaviours/second_generation/ZCBot.h"

class gcBot_Message : public ZCBot {
public:
    gcBot_Message(std::string command, float delay) : ZCBot(delay), command(std::move(command)) {}

    void onStart() override;
    int tick(float step) override;
    void finishNow() override;

    std::string command;
};
