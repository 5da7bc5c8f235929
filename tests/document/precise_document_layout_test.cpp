// A block whose formats were set with its old rectangle kept is laid out
// once for the change notice, and a change of its height still reaches the
// whole viewport.
#include "document/precise_document_layout.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    qreal pointSize; // 0: the format changes the colour only
    bool wholeViewport;
};

TEST(PreciseDocumentLayout, AKeptRectangleStillTellsAHeightChangeFromNone)
{
    for (const Case& row : {Case{"colour", 0, false}, Case{"taller font", 40, true}}) {
        SCOPED_TRACE(row.name);
        QPlainTextEdit edit;
        auto* layout = new PreciseDocumentLayout(edit.document());
        edit.document()->setDocumentLayout(layout);
        edit.setPlainText(QStringLiteral("one\ntwo\nthree"));
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        const QTextBlock block = edit.document()->findBlockByNumber(1);
        const qreal before = layout->blockBoundingRect(block).height();

        QTextCharFormat format;
        format.setForeground(Qt::blue);
        if (row.pointSize > 0)
            format.setFontPointSize(row.pointSize);
        QSignalSpy whole(layout, &QAbstractTextDocumentLayout::update);
        QSignalSpy one(layout, &QAbstractTextDocumentLayout::updateBlock);
        layout->keepRectBeforeFormats(block);
        block.layout()->setFormats({{0, 3, format}});
        EXPECT_EQ(block.layout()->lineCount(), 0) << "setting formats throws the lines away";
        edit.document()->markContentsDirty(block.position(), block.length());

        const qreal after = layout->blockBoundingRect(block).height();
        EXPECT_EQ(after > before, row.wholeViewport);
        EXPECT_EQ(whole.count() > 0, row.wholeViewport);
        EXPECT_EQ(one.count() > 0, !row.wholeViewport);
    }
}

// Lines laid out for another text than they hold: a caret shown past their
// end makes Qt read a line that is not there.
int linesLaidOutForOtherText(QTextDocument& document)
{
    int stale = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        int laidOut = 0;
        for (int i = 0; i < layout->lineCount(); ++i)
            laidOut += layout->lineAt(i).textLength();
        if (layout->lineCount() > 0 && laidOut != block.length() - 1)
            ++stale;
    }
    return stale;
}

// Every range of a small text with empty lines, typed over, deleted or
// pasted over, then undone and redone twice, every line laid out in between
// as a paint would.
TEST(PreciseDocumentLayout, EveryLineIsLaidOutForItsOwnTextAfterUndoAndRedo)
{
    const QString text = QStringLiteral("x\nabc\n\n\nlong line here\nend\n");
    QPlainTextEdit edit;
    edit.document()->setDocumentLayout(new PreciseDocumentLayout(edit.document()));
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QTextDocument& document = *edit.document();
    const auto layAllOut = [&] {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            document.documentLayout()->blockBoundingRect(block);
    };
    const std::function<void()> edits[] = {
        [&] { QTest::keyClick(&edit, 'y'); },
        [&] { QTest::keyClick(&edit, Qt::Key_Delete); },
        [&] { edit.insertPlainText(QStringLiteral("p\n\nq")); },
    };
    QStringList stale;
    for (std::size_t e = 0; e < std::size(edits); ++e) {
        for (int from = 0; from <= text.size(); ++from) {
            for (int to = from; to <= text.size(); ++to) {
                edit.setPlainText(text);
                layAllOut();
                QTextCursor range(&document);
                range.setPosition(from);
                range.setPosition(to, QTextCursor::KeepAnchor);
                edit.setTextCursor(range);
                edits[e]();
                for (int round = 0; round < 4; ++round) {
                    layAllOut();
                    round % 2 == 0 ? edit.undo() : edit.redo();
                    if (linesLaidOutForOtherText(document) > 0)
                        stale << QStringLiteral("edit %1 of [%2, %3), round %4").arg(e).arg(from).arg(to).arg(round);
                }
            }
        }
    }
    EXPECT_TRUE(stale.isEmpty()) << stale.size() << " cases, the first: " << qPrintable(stale.value(0));
}

} // namespace
