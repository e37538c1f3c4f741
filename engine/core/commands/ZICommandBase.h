#pragma once
// An undoable command kept by ZCCommandHistory: it executes itself, undoes itself and tells
// whether it has completed (only completed commands may be undone).
#include <string>

class ZICommandBase {
public:
    virtual ~ZICommandBase() = default;
    // True when the command took effect; the history keeps it only then.
    virtual bool execute() = 0;
    virtual void undo() = 0;
    virtual bool isDone() = 0;

    std::string name;  // set by derived commands when they want one
};
