#pragma once
// The undo list: executes commands, keeps the ones that took effect (oldest first, owned) and
// undoes the newest one that has completed. Commands still running stay where they are.
#include <cstddef>
#include <vector>

#include "engine/core/commands/ZICommandBase.h"

class ZCCommandHistory {
public:
    ZCCommandHistory() = default;
    ZCCommandHistory(const ZCCommandHistory&) = delete;
    ZCCommandHistory& operator=(const ZCCommandHistory&) = delete;
    // Deletes every command, oldest first.
    ~ZCCommandHistory();

    // Takes ownership of `command` and executes it: kept and true on success; deleted at once
    // and false when it fails. A null command gives false.
    bool execute(ZICommandBase* command);
    // Undoes and deletes the newest completed command; false when there is none.
    bool undo();
    // Deletes every command, oldest first, without undoing it (a level that is thrown away).
    void clear();

    std::size_t size() const { return m_commands.size(); }
    const std::vector<ZICommandBase*>& commands() const { return m_commands; }

private:
    std::vector<ZICommandBase*> m_commands;
};
