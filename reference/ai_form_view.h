#pragma once
// The reference pane beside the editor. For now it only takes part in
// command routing; the lists come later.
#include "platform/command_target.h"

#include <QWidget>

class CAIFormView : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    explicit CAIFormView(QWidget* parent = nullptr);

    // The data location choosers of the Config menu.
    void SelectItemDataFile();
    void SelectNpcDataFile();
    void SelectHtmlFolder();

    bool handleCommand(int id) override;
    bool updateCommand(int id, CommandState& state) override;
};
