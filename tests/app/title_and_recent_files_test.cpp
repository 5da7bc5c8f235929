// What the window title and the recent-file menu show of a file's name:
// the name as it stands, and the modified marker only for a modified script.
#include "support/window_fixture.h"

#include "platform/standard_ids.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QWindow>

namespace {

class TitleAndRecentFiles : public WindowFixture {
protected:
    // The title as the window system gets it, marker placeholder resolved.
    QString shownTitle()
    {
        window().show();
        return window().windowHandle()->title();
    }

    // A menu entry's text as the menu draws it: "&&" is an ampersand, a
    // single "&" only underlines the character after it.
    static QString shownMenuText(const QString& text)
    {
        QString shown;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&' && i + 1 < text.size())
                ++i;
            shown += text.at(i);
        }
        return shown;
    }

    QAction* newestRecentEntry()
    {
        for (QAction* action : window().recentFilesMenu()->actions())
            if (action->isVisible() && action->data().toInt() == ids::ID_FILE_MRU_FILE1)
                return action;
        return nullptr;
    }
};

} // namespace

TEST_F(TitleAndRecentFiles, TheTitleShowsTheNameAndTheMarkerOnlyWhenModified)
{
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
        QString typed;
        QString title;
    } cases[] = {
        {"a script", QStringLiteral("s.txt"), scriptBytes(QStringLiteral("abc")), {}, QStringLiteral("s.txt - Tollivar")},
        {"a script edited", QStringLiteral("s.txt"), scriptBytes(QStringLiteral("abc")), QStringLiteral("!"),
         QStringLiteral("s.txt* - Tollivar")},
        {"an empty script", QStringLiteral("empty.txt"), scriptBytes(QString()), {}, QStringLiteral("empty.txt - Tollivar")},
        {"a refused file", QStringLiteral("ansi.txt"), QByteArray("no mark"), {}, QStringLiteral("ai_script.txt - Tollivar")},
        {"a refused file of one byte", QStringLiteral("one.txt"), QByteArray("x"), {},
         QStringLiteral("ai_script.txt - Tollivar")},
        {"a name holding the marker placeholder", QStringLiteral("x[*]y.txt"), scriptBytes(QStringLiteral("abc")), {},
         QStringLiteral("x[*]y.txt - Tollivar")},
        {"a name holding the placeholder, edited", QStringLiteral("x[*]y.txt"), scriptBytes(QStringLiteral("abc")),
         QStringLiteral("!"), QStringLiteral("x[*]y.txt* - Tollivar")},
        {"a name ending in the placeholder", QStringLiteral("z[*]"), scriptBytes(QStringLiteral("abc")), QStringLiteral("!"),
         QStringLiteral("z[*]* - Tollivar")},
        {"a name holding it twice over", QStringLiteral("[*][*]w"), scriptBytes(QStringLiteral("abc")), {},
         QStringLiteral("[*][*]w - Tollivar")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A modified script from the row before is let go.
        m_prompts.saveAnswers.push_back(SaveAnswer::No);
        ASSERT_TRUE(document().fileNew());
        m_prompts.saveAnswers.clear();
        m_prompts.messages.clear();
        ASSERT_TRUE(document().openDocumentFile(writeFile(c.file, c.bytes)));
        type(c.typed);
        EXPECT_EQ(shownTitle().toStdString(), c.title.toStdString());
        EXPECT_EQ(document().isModified(), !c.typed.isEmpty());
    }
}

TEST_F(TitleAndRecentFiles, RecentEntriesShowThePathAsItStands)
{
    for (const QString& name : {QStringLiteral("R&D notes.txt"), QStringLiteral("&&.txt"), QStringLiteral("x[*]y.txt")}) {
        SCOPED_TRACE(qPrintable(name));
        const QString file = writeFile(name, scriptBytes(QStringLiteral("a")));
        ASSERT_TRUE(document().openDocumentFile(file));
        QAction* entry = newestRecentEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(shownMenuText(entry->text()).toStdString(), ("1 " + QDir::toNativeSeparators(file)).toStdString());
        // The entry's number stays its mnemonic.
        EXPECT_EQ(QKeySequence::mnemonic(entry->text()), QKeySequence(Qt::ALT | Qt::Key_1));
    }
}
