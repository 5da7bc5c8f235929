#pragma once
// A link in the chain a command travels: the active view, the document, the
// frame, the application. Each target declares the commands it handles once,
// as rows; the first target in the chain with a row for an id runs it and
// decides its state.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct CommandState {
    bool enabled = false;
    std::optional<bool> checked; // set by targets that show a check mark
    std::optional<QString> text;

    static CommandState enabledIf(bool on) { return {on, std::nullopt, std::nullopt}; }
    // Enabled, with its check mark set while `on`.
    static CommandState checkedIf(bool on) { return {true, on, std::nullopt}; }
};

// How one target handles one command.
struct CommandHandler {
    int id;
    std::function<void()> run;
    // Empty for a command that is always enabled and shows no check mark.
    std::function<CommandState()> state = {};

    CommandState currentState() const { return state ? state() : CommandState::enabledIf(true); }
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // This target's row for `id`, or null when it does not handle it.
    const CommandHandler* commandHandler(int id) const;

protected:
    // Once, as the target is made: one row per id.
    void declareCommands(std::vector<CommandHandler> commands);

private:
    std::vector<CommandHandler> m_commands; // by id
};
