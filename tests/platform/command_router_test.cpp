// The routing of commands along a chain of targets that each declare the
// commands they handle.
#include "platform/command_router.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class Target : public CommandTarget {
public:
    explicit Target(std::vector<CommandHandler> commands) { declareCommands(std::move(commands)); }
};

class Routing : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int id : {1, 2, 3, 4, 5})
            m_router.addCommand({id, QStringLiteral("Command %1").arg(id), {}, {}, {}});
        m_router.setChain([this] { return std::vector<CommandTarget*>{m_active, nullptr, &m_frame, &m_app}; });
    }

    // Runs as `who`, enabled while `enabled` says so.
    CommandHandler handler(int id, const char* who, const bool* enabled = nullptr)
    {
        return {id, [this, who] { m_ran << QString::fromLatin1(who); },
                [enabled] { return CommandState::enabledIf(!enabled || *enabled); }};
    }

    QWidget m_window;
    CommandRouter m_router{&m_window};
    QStringList m_ran;
    bool m_frameEnabled = false;
    Target m_view{{handler(1, "view")}};
    Target m_otherPane{{}};
    Target m_frame{{handler(1, "frame"), handler(2, "frame"), handler(3, "frame", &m_frameEnabled)}};
    Target m_app{{handler(2, "app"), {4, [this] { m_ran << QStringLiteral("app"); },
                                      [] { return CommandState{true, false, QStringLiteral("Fourth")}; }}}};
    CommandTarget* m_active = &m_view;
};

} // namespace

TEST_F(Routing, TheFirstTargetThatHandlesACommandRunsItAndDecidesItsState)
{
    const struct {
        int id;
        const char* ranBy; // empty: nothing ran
    } rows[] = {
        {1, "view"},
        {2, "frame"}, // the application comes after the frame
        {3, ""},      // the frame has it disabled
        {4, "app"},
        {5, ""},      // nobody handles it
    };
    for (const auto& row : rows) {
        m_ran.clear();
        EXPECT_EQ(m_router.execute(row.id), *row.ranBy != '\0') << row.id;
        EXPECT_EQ(m_ran.join(u',').toStdString(), row.ranBy) << row.id;
    }

    m_router.updateStates();
    const QAction* fourth = m_router.action(4);
    EXPECT_TRUE(fourth->isEnabled());
    EXPECT_TRUE(fourth->isCheckable());
    EXPECT_FALSE(fourth->isChecked());
    EXPECT_EQ(fourth->text(), QStringLiteral("Fourth"));
    EXPECT_FALSE(m_router.action(3)->isEnabled());
    EXPECT_FALSE(m_router.action(5)->isEnabled());

    // The chain is asked anew each time.
    m_frameEnabled = true;
    m_active = &m_otherPane; // handles nothing: the view's command goes on to the frame
    m_ran.clear();
    EXPECT_TRUE(m_router.execute(3));
    EXPECT_TRUE(m_router.execute(1));
    EXPECT_EQ(m_ran, (QStringList{QStringLiteral("frame"), QStringLiteral("frame")}));
}

TEST_F(Routing, AScheduledRefreshComesOnceTheEventLoopIsIdle)
{
    m_router.updateStates();
    QAction* third = m_router.action(3);
    ASSERT_FALSE(third->isEnabled());
    m_frameEnabled = true;
    m_router.scheduleUpdate();
    EXPECT_FALSE(third->isEnabled()) << "not before the loop runs";
    EXPECT_TRUE(QTest::qWaitFor([third] { return third->isEnabled(); }));
}
