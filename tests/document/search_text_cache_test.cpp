#include "document/search_text_cache.h"

#include "document/line_change_tracker.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

namespace {

struct Edit {
    const char* name;
    std::function<void(QTextCursor&)> apply;
};

// Qt reports changes only of a document that has a layout, as the editor's has.
void giveLayout(QTextDocument& document)
{
    document.documentLayout();
}

void replaceRange(QTextCursor& cursor, int from, int to, const QString& text)
{
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

// After every edit of a run, the cached text is the control's own, whether
// the change was read back in part or the whole text again.
TEST(SearchTextCache, FollowsEveryKindOfEdit)
{
    const Edit edits[] = {
        {"type at the start", [](QTextCursor& c) { replaceRange(c, 0, 0, QStringLiteral("x")); }},
        {"type at the end", [](QTextCursor& c) { c.movePosition(QTextCursor::End); c.insertText(QStringLiteral("yz")); }},
        {"split a line", [](QTextCursor& c) { replaceRange(c, 5, 5, QStringLiteral("\n")); }},
        {"join lines", [](QTextCursor& c) { replaceRange(c, 3, 9, QString()); }},
        {"replace the same length", [](QTextCursor& c) { replaceRange(c, 2, 4, QStringLiteral("QQ")); }},
        {"a change too large to read in part", [](QTextCursor& c) { replaceRange(c, 1, 1, QString(5000, u'w')); }},
        {"delete most of it", [](QTextCursor& c) { replaceRange(c, 1, 4990, QString()); }},
        {"an edit block over lines", [](QTextCursor& c) {
             c.beginEditBlock();
             replaceRange(c, 0, 0, QStringLiteral("a\nb"));
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("\nc"));
             c.endEditBlock();
         }},
        {"undo", [](QTextCursor& c) { c.document()->undo(); }},
        {"remove everything", [](QTextCursor& c) { c.select(QTextCursor::Document); c.removeSelectedText(); }},
    };

    for (bool searchEveryTime : {true, false}) {
        QTextDocument document;
        document.setPlainText(QStringLiteral("class Ferry\n{\n\thandler talk() {}\n}"));
        giveLayout(document);
        LineChangeTracker tracker(&document);
        SearchTextCache cache(&document);
        QObject::connect(&tracker, &LineChangeTracker::linesChanged,
                         [&cache](const LineChange& change) { cache.followChange(change); });
        ASSERT_EQ(cache.text(), document.toRawText());
        QTextCursor cursor(&document);
        for (const Edit& edit : edits) {
            edit.apply(cursor);
            if (searchEveryTime) {
                EXPECT_EQ(cache.text(), document.toRawText()) << edit.name;
            }
        }
        EXPECT_EQ(cache.text(), document.toRawText()) << "searched only at the end";
    }
}

TEST(SearchTextCache, TakeHandsOverTheTextAndClearRereadsAnUnreportedChange)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("one\ntwo"));
    giveLayout(document);
    LineChangeTracker tracker(&document);
    SearchTextCache cache(&document);
    QObject::connect(&tracker, &LineChangeTracker::linesChanged,
                     [&cache](const LineChange& change) { cache.followChange(change); });

    EXPECT_EQ(cache.take(), document.toRawText());
    QTextCursor(&document).insertText(QStringLiteral(">"));
    EXPECT_EQ(cache.text(), document.toRawText());

    // A load replaces the text without a report, here with one of the same
    // length: only clear() keeps the old copy from being taken for it.
    tracker.setSuspended(true);
    document.setPlainText(QStringLiteral("ONE\nTWO!"));
    tracker.setSuspended(false);
    cache.clear();
    EXPECT_EQ(cache.text(), QStringLiteral("ONE\u2029TWO!"));
}

// Shown in a widget, a copy that a search would have to read whole is read
// just after the widget paints the change, so the next search only looks.
TEST(SearchTextCache, ReadsTheWholeTextAfterThePaintThatShowsIt)
{
    QPlainTextEdit edit;
    QTextDocument& document = *edit.document();
    LineChangeTracker tracker(&document);
    SearchTextCache cache(&document);
    cache.readAfterPaintsOf(edit.viewport());
    QObject::connect(&tracker, &LineChangeTracker::linesChanged,
                     [&cache](const LineChange& change) { cache.followChange(change); });
    edit.resize(300, 200);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));

    const struct {
        const char* name;
        std::function<void()> change;
        bool readAfterPaint;
    } cases[] = {
        {"a new text", [&] { edit.setPlainText(QString(3000, u'a') + u'\n' + QString(3000, u'b')); }, true},
        {"a typed character", [&] { QTextCursor(&document).insertText(QStringLiteral("x")); }, false},
        {"a large paste", [&] { QTextCursor(&document).insertText(QString(5000, u'p')); }, true},
        {"a load the cache is told of", [&] {
             tracker.setSuspended(true);
             edit.setPlainText(QStringLiteral("short\nload"));
             tracker.setSuspended(false);
             cache.clear();
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(cache.needsWholeRead(), c.readAfterPaint);
        edit.viewport()->repaint();
        QCoreApplication::processEvents();
        EXPECT_FALSE(cache.needsWholeRead());
        EXPECT_EQ(cache.text(), document.toRawText());
    }
}

} // namespace
