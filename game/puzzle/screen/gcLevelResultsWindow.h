#pragma once
// A window that shows the results of a won level (the finish windows). The puzzle screen's host
// finds the loaded window by name and, when it is one of these, hands it the screen's results
// block before the window is queued; the block stays the screen's.
struct gcLevelResult;

class gcLevelResultsWindow {
public:
    virtual ~gcLevelResultsWindow() = default;
    virtual void setResults(const gcLevelResult* results) = 0;
};
