#include "platform/command_target.h"

#include <QtGlobal>
#include <algorithm>

const CommandHandler* CommandTarget::commandHandler(int id) const
{
    const auto it = std::ranges::lower_bound(m_commands, id, {}, &CommandHandler::id);
    return it != m_commands.end() && it->id == id ? &*it : nullptr;
}

void CommandTarget::declareCommands(std::vector<CommandHandler> commands)
{
    std::ranges::sort(commands, {}, &CommandHandler::id);
    // Two rows for one id: the second would never run.
    Q_ASSERT(std::ranges::adjacent_find(commands, {}, &CommandHandler::id) == commands.end());
    m_commands = std::move(commands);
}
