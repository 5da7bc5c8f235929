#include "platform/command_router.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

CommandRouter::CommandRouter(QWidget* window) : QObject(window), m_window(window) {}

QAction* CommandRouter::addCommand(const CommandSpec& command)
{
    auto* action = new QAction(command.text, m_window);
    action->setShortcuts(command.shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setStatusTip(command.prompt);
    if (!command.tip.isEmpty())
        action->setToolTip(command.tip);
    action->setEnabled(false);
    action->setData(command.id);
    const int id = command.id;
    connect(action, &QAction::triggered, this, [this, id] {
        execute(id);
        scheduleUpdate();
    });
    m_window->addAction(action);
    m_actions[id] = action;
    return action;
}

QAction* CommandRouter::action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CommandRouter::setChain(std::function<std::vector<CommandTarget*>()> chain)
{
    m_chain = std::move(chain);
    scheduleUpdate();
}

const CommandHandler* CommandRouter::handlerOf(int id) const
{
    if (!m_chain)
        return nullptr;
    for (const CommandTarget* target : m_chain())
        if (const CommandHandler* handler = target ? target->commandHandler(id) : nullptr)
            return handler;
    return nullptr;
}

bool CommandRouter::execute(int id)
{
    const CommandHandler* handler = handlerOf(id);
    if (!handler || !handler->currentState().enabled)
        return false;
    handler->run();
    return true;
}

CommandState CommandRouter::stateOf(int id) const
{
    const CommandHandler* handler = handlerOf(id);
    return handler ? handler->currentState() : CommandState{}; // nobody handles it: disabled
}

void CommandRouter::updateStates()
{
    m_updatePending = false;
    for (const auto& [id, action] : m_actions) {
        const CommandState state = stateOf(id);
        action->setEnabled(state.enabled);
        action->setCheckable(state.checked.has_value());
        if (state.checked)
            action->setChecked(*state.checked);
        if (state.text)
            action->setText(*state.text);
    }
}

void CommandRouter::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, &CommandRouter::updateStates);
}

QList<QKeySequence> CommandRouter::shortcuts() const
{
    QList<QKeySequence> all;
    for (const auto& [id, action] : m_actions)
        all += action->shortcuts();
    return all;
}
