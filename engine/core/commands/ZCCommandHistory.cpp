#include "engine/core/commands/ZCCommandHistory.h"

ZCCommandHistory::~ZCCommandHistory() { clear(); }

void ZCCommandHistory::clear() {
    // Out of the list first, so a command's destructor never sees itself or an older one.
    std::vector<ZICommandBase*> commands;
    commands.swap(m_commands);
    for (ZICommandBase* command : commands) delete command;
}

bool ZCCommandHistory::execute(ZICommandBase* command) {
    if (command == nullptr) return false;
    if (!command->execute()) {
        delete command;
        return false;
    }
    m_commands.push_back(command);
    return true;
}

bool ZCCommandHistory::undo() {
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
        ZICommandBase* command = *it;
        if (!command->isDone()) continue;
        // Out of the list first, so an undo that reaches back into the history sees it gone.
        m_commands.erase(std::next(it).base());
        command->undo();
        delete command;
        return true;
    }
    return false;
}
