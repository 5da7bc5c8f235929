#pragma once
// A link in the chain a command travels: the active view, the document, the
// frame, the application. The first target that handles an id runs it and
// decides its state.
#include <QString>
#include <optional>

struct CommandState {
    bool enabled = false;
    std::optional<bool> checked; // set by targets that show a check mark
    std::optional<QString> text;
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs the command; false when this target does not handle it.
    virtual bool handleCommand(int id) = 0;
    // Fills the command's state; false when this target does not handle it.
    virtual bool updateCommand(int id, CommandState& state) = 0;
};
