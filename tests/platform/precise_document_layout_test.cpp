// A block whose formats were set with its old rectangle kept is laid out
// once for the change notice, and a change of its height still reaches the
// whole viewport.
#include "platform/precise_document_layout.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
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

} // namespace
