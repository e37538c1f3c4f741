#include "engine/core/commands/ZCCommandHistory.h"

ZCCommandHistory::~ZCCommandHistory() {
    for (ZICommandBase* command : mCommands) delete command;
}

bool ZCCommandHistory::execute(ZICommandBase* command) {
    if (command == nullptr) return false;
    if (!command->execute()) {
        delete command;
        return false;
    }
    mCommands.push_back(command);
    return true;
}

bool ZCCommandHistory::undo() {
    for (auto it = mCommands.rbegin(); it != mCommands.rend(); ++it) {
        ZICommandBase* command = *it;
        if (!command->isDone()) continue;
        // Out of the list first, so an undo that reaches back into the history sees it gone.
        mCommands.erase(std::next(it).base());
        command->undo();
        delete command;
        return true;
    }
    return false;
}
