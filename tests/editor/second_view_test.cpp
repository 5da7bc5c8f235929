// A second view of the same script buffer: what is typed in one shows in
// the other with its colours, each keeps its own caret and caret line, and
// either closes first without harm to the other or to the text, even in
// the middle of a Replace All that goes in by parts.
#include "support/editor_fixture.h"
#include "support/shown_view.h"
#include "support/window_text.h"

#include "editor/find_dialog.h"

#include <QSignalSpy>
#include <memory>

namespace {

constexpr int kSignWait = 30'000; // ms; only a machine that hangs waits this long
constexpr QRgb kCurrentLine = 0xEEF3FC;
constexpr QRgb kItemName = 0xFFFFDD;
constexpr QRgb kNpcName = 0xFFDDFF;

const WordSet kItems{u"@ferry_token"};
const WordSet kNpcs{u"@ferryman"};
const WordSet kPages;

class SecondView : public EditorFixture {
protected:
    // Another window's paint comes when its events are served: waited for.
    static bool shows(CRichEditorView& view, QRgb background, int line)
    {
        return QTest::qWaitFor([&] { return lineShowing(view, background) == line; }, kSignWait);
    }
    static bool showsAt(CRichEditorView& view, int position, QRgb background)
    {
        return QTest::qWaitFor([&] { return shownBackground(view, position) == background; }, kSignWait);
    }
    // A shown view of `text`, colouring, as the frame's is.
    std::unique_ptr<CRichEditorView> openView(ScriptBuffer& text)
    {
        auto view = std::make_unique<CRichEditorView>(text, m_profile, m_prompts);
        view->colorizeTimer().stop();
        view->setNameSets(kItems, kNpcs, kPages);
        view->setColorizing(true);
        view->resize(600, 400);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view;
    }
};

TEST_F(SecondView, ShowsWhatTheOtherTypesWithItsColoursAndKeepsItsOwnCaretLine)
{
    setText(QStringLiteral("one\ntwo\nthree"));
    view().setNameSets(kItems, kNpcs, kPages);
    view().setColorizing(true);
    const std::unique_ptr<CRichEditorView> second = openView(buffer());
    ::caretAt(*second, 13); // the end of "three"
    caretAt(0);
    EXPECT_TRUE(shows(*second, kCurrentLine, 2));

    QTest::keyClicks(&view(), QStringLiteral("give @ferry_token;"));
    QTest::keyClick(&view(), Qt::Key_Return);
    EXPECT_EQ(second->GetLineText(0), u"give @ferry_token;");
    EXPECT_EQ(second->GetLineText(3), u"three");
    EXPECT_TRUE(showsAt(*second, 7, kItemName)) << "the colours the first view laid down as it typed";
    // The second view's caret stays with its character, its caret line with it.
    EXPECT_EQ(second->textCursor().position(), 13 + 19);
    EXPECT_TRUE(shows(*second, kCurrentLine, 3));
    EXPECT_TRUE(shows(view(), kCurrentLine, 1));

    QTest::keyClicks(second.get(), QStringLiteral(" @ferryman;"));
    EXPECT_EQ(view().GetLineText(3), u"three @ferryman;");
    EXPECT_TRUE(showsAt(view(), view().LineIndex(3) + 8, kNpcName)) << "and the other way round";
    EXPECT_TRUE(shows(view(), kCurrentLine, 1));
    EXPECT_EQ(windowText(buffer()), QStringLiteral("give @ferry_token;\r\none\r\ntwo\r\nthree @ferryman;"));
}

TEST_F(SecondView, EitherViewClosesFirstWithoutHarmToTheOtherOrToTheText)
{
    for (const bool askingViewCloses : {true, false}) {
        SCOPED_TRACE(askingViewCloses ? "the view that asked for the Replace All closes first"
                                      : "the other view closes first");
        ScriptBuffer text;
        std::unique_ptr<CRichEditorView> asking = openView(text);
        std::unique_ptr<CRichEditorView> other = openView(text);
        // Enough hits to go in by parts, two parts at most each step.
        QString lines;
        for (int i = 0; i < 6000; ++i)
            lines += QStringLiteral("x;\n");
        asking->setPlainText(lines + QStringLiteral("@ferry_token;"));
        text.setStepSize({.replaceChanges = 3000});
        asking->ShowFindReplaceDialog(false);
        QSignalSpy ended(&text, &ScriptBuffer::partsEnded);
        asking->OnFindReplace(FR_REPLACEALL | FR_MATCHCASE, QStringLiteral("x"), QStringLiteral("yy"));
        ASSERT_TRUE(text.isLoading());
        ASSERT_TRUE(other->isReadOnly()) << "both views wait for the parts";

        std::unique_ptr<CRichEditorView>& closing = askingViewCloses ? asking : other;
        std::unique_ptr<CRichEditorView>& staying = askingViewCloses ? other : asking;
        closing.reset();
        ASSERT_TRUE(ended.wait(60000));
        EXPECT_FALSE(staying->isReadOnly());
        EXPECT_EQ(text.lineText(0), u"yy;");
        EXPECT_EQ(text.lineText(5999), u"yy;");

        // The view left goes on as if it had been the only one: it types,
        // colours what it types and lays out its lines for its own width.
        staying->resize(700, 300);
        ::caretAt(*staying, text.textLength());
        QTest::keyClick(staying.get(), Qt::Key_Return);
        QTest::keyClicks(staying.get(), QStringLiteral("@ferryman;"));
        EXPECT_EQ(text.lineText(6001), u"@ferryman;");
        staying->OnTimer();
        EXPECT_TRUE(showsAt(*staying, text.lineStart(6000) + 1, kItemName));
        EXPECT_TRUE(showsAt(*staying, text.lineStart(6001) + 1, kNpcName));

        staying.reset();
        EXPECT_EQ(text.lineText(6001), u"@ferryman;") << "the text outlives its views";
        EXPECT_TRUE(openView(text)->GetLineText(6000) == u"@ferry_token;") << "and a new view shows it";
    }
}

} // namespace
