#pragma once
// What the game needs of a level finish window ("GP_Finish", "Tutorial_Finish"): the window
// classes of the game's screens derive from it besides ZCWindow, and the game hands them the
// puzzle screen's results before they show.
struct gcLevelResult;

class gcLevelResultsWindow {
public:
    virtual ~gcLevelResultsWindow() = default;
    // The running level's results; the block is the puzzle screen's own and stays valid while
    // the game lives.
    virtual void setResults(const gcLevelResult* results) = 0;
};
