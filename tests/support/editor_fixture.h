#pragma once
// A shown editor view of a buffer of its own, with its own profile in a
// temporary folder and prompts that never wait.
#include "document/script_buffer.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "support/run_command.h"
#include "support/selection.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class EditorFixture : public ::testing::Test {
protected:
    QString profilePath() const { return m_dir.filePath(QStringLiteral("tollivar.ini")); }

    // Settings to be in place before the view reads them.
    void writeSetting(const QString& key, int value)
    {
        m_profile.writeInt(QStringLiteral("OPTION"), key, value);
    }

    CRichEditorView& view()
    {
        if (!m_view) {
            m_view = std::make_unique<CRichEditorView>(m_buffer, m_profile, m_prompts);
            m_view->resize(600, 400);
            m_view->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
            m_view->colorizeTimer().stop(); // tests run the ticks themselves
        }
        return *m_view;
    }
    ScriptBuffer& buffer()
    {
        view();
        return m_buffer;
    }

public:
    void select(int anchor, int caret) { ::select(view(), anchor, caret); }
    void caretAt(int position) { ::caretAt(view(), position); }

protected:
    // A command's state as its menu entry shows it.
    CommandState commandState(int id)
    {
        const std::optional<CommandState> state = commandStateOf(view(), id);
        EXPECT_TRUE(state) << "the view does not handle " << id;
        return state.value_or(CommandState{});
    }
    bool enabled(int id) { return commandState(id).enabled; }
    bool checked(int id) { return commandState(id).checked == true; }

    // Replaces the text the way a fresh document has it: unmodified, no undo.
    void setText(const QString& text)
    {
        view().setPlainText(text);
        m_buffer.setModified(false);
    }

    QTemporaryDir m_dir;
    Profile m_profile{profilePath()};
    ScriptedPrompts m_prompts;
    ScriptBuffer m_buffer; // outlives the view
    std::unique_ptr<CRichEditorView> m_view;
};

inline QString qs(const char16_t* text)
{
    return QString::fromUtf16(text);
}
