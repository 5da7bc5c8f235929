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

bool CommandRouter::execute(int id)
{
    if (!m_chain || !stateOf(id).enabled)
        return false;
    for (CommandTarget* target : m_chain())
        if (target && target->handleCommand(id))
            return true;
    return false;
}

CommandState CommandRouter::stateOf(int id) const
{
    CommandState state;
    if (!m_chain)
        return state;
    for (CommandTarget* target : m_chain())
        if (target && target->updateCommand(id, state))
            return state;
    return CommandState{}; // nobody handles it: disabled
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
