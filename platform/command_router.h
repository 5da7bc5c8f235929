#pragma once
// One QAction per command id, routed along the chain of command targets.
// States are refreshed when a menu opens and, coalesced, once the event loop
// is idle after anything that may change them.
#include "platform/command_target.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QWidget;

struct CommandSpec {
    int id;
    QString text;                  // menu text with "&" mnemonic and "\t" shortcut text
    QList<QKeySequence> shortcuts;
    QString prompt;                // status bar
    QString tip;                   // toolbar
};

class CommandRouter : public QObject {
    Q_OBJECT
public:
    // Actions are added to `window`, so their shortcuts work anywhere in it.
    explicit CommandRouter(QWidget* window);

    QAction* addCommand(const CommandSpec& command);
    QAction* action(int id) const;

    // The chain, asked anew each time: the active view first.
    void setChain(std::function<std::vector<CommandTarget*>()> chain);

    bool execute(int id);
    CommandState stateOf(int id) const;
    void updateStates();
    void scheduleUpdate();

    // Every shortcut of every command, for views that must let them through.
    QList<QKeySequence> shortcuts() const;

private:
    // The row of the first target in the chain that handles `id`.
    const CommandHandler* handlerOf(int id) const;

    QWidget* m_window;
    std::map<int, QAction*> m_actions;
    std::function<std::vector<CommandTarget*>()> m_chain;
    bool m_updatePending = false;
};
