#pragma once
// A target's own command, run or asked for its state as the router does when
// that target is first in the chain; without a router, and whether or not
// the command is enabled.
#include "platform/command_target.h"

#include <optional>

// False when the target does not handle `id`.
inline bool runCommand(const CommandTarget& target, int id)
{
    const CommandHandler* handler = target.commandHandler(id);
    if (handler)
        handler->run();
    return handler != nullptr;
}

// Nothing when the target does not handle `id`.
inline std::optional<CommandState> commandStateOf(const CommandTarget& target, int id)
{
    const CommandHandler* handler = target.commandHandler(id);
    return handler ? std::optional(handler->currentState()) : std::nullopt;
}
