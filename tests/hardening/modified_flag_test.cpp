// Every way of changing the text marks the document modified, and the ways
// that change only the look, the caret or the selection do not.
#include "support/reference_pane_driver.h"
#include "support/run_command.h"
#include "support/selection.h"
#include "support/window_fixture.h"
#include "support/window_text.h"

#include "editor/colour_table.h"
#include "editor/find_dialog.h"
#include "platform/standard_ids.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextCursor>
#include <functional>
#include <memory>

namespace {

class ModifiedFlag : public WindowFixture {
protected:
    void select(int anchor, int caret) { ::select(editor(), anchor, caret); }
    void caretAt(int position) { ::caretAt(editor(), position); }

    // A drop of the selection's own data inside the editor, as a drag ends.
    void dropSelectionAt(int position)
    {
        runCommand(editor(), ids::ID_EDIT_COPY); // the view's own drag data
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        ASSERT_TRUE(copied && copied->hasText());
        QMimeData dragged;
        dragged.setText(copied->text());
        QTextCursor at(editor().document());
        at.setPosition(position);
        const QPointF point = editor().cursorRect(at).center();
        QWidget* target = editor().viewport();
        QDragEnterEvent enter(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &drop);
    }

    void replaceThrough(unsigned button, const QString& find, const QString& with)
    {
        editor().ShowFindReplaceDialog(false);
        ASSERT_NE(editor().findDialog(), nullptr);
        // Replace finds the first hit, the second press replaces it.
        editor().OnFindReplace(button | FR_MATCHCASE | FR_DOWN, find, with);
        if (button == FR_REPLACE)
            editor().OnFindReplace(button | FR_MATCHCASE | FR_DOWN, find, with);
        editor().findDialog()->close();
    }
};

} // namespace

TEST_F(ModifiedFlag, EveryEditMarksTheDocumentAndNothingElseDoes)
{
    const QString items = writeFile(QStringLiteral("ItemData.txt"),
                                    scriptBytes(QStringLiteral("item_begin\tweapon\t9\t[sword]\tprice=900")));
    m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), items);

    const struct {
        const char* name;
        bool marks;
        std::function<void()> act;
    } cases[] = {
        {"typing", true, [&] { QTest::keyClicks(&editor(), QStringLiteral("x")); }},
        {"Backspace", true, [&] { caretAt(3); QTest::keyClick(&editor(), Qt::Key_Backspace); }},
        {"Delete", true, [&] { caretAt(0); QTest::keyClick(&editor(), Qt::Key_Delete); }},
        {"Cut", true, [&] { select(0, 2); runCommand(editor(), ids::ID_EDIT_CUT); }},
        {"Paste", true, [&] {
             QApplication::clipboard()->setText(QStringLiteral("pasted"));
             runCommand(editor(), ids::ID_EDIT_PASTE);
         }},
        {"Undo after a save", true, [&] {
             QTest::keyClicks(&editor(), QStringLiteral("z"));
             ASSERT_TRUE(document().fileSave());
             ASSERT_FALSE(document().isModified());
             runCommand(editor(), ids::ID_EDIT_UNDO);
         }},
        {"Replace", true, [&] { replaceThrough(FR_REPLACE, QStringLiteral("b"), QStringLiteral("B")); }},
        {"Replace All", true, [&] { replaceThrough(FR_REPLACEALL, QStringLiteral("b"), QStringLiteral("B")); }},
        {"insertion from the reference pane", true, [&] {
             const ReferencePaneDriver refs(*window().GetReferencePane());
             ASSERT_EQ(refs.rowCount(), 1);
             refs.doubleClickRow(0);
         }},
        {"Enter after an opening brace", true, [&] {
             caretAt(editor().textLength());
             QTest::keyClicks(&editor(), QStringLiteral("{"));
             ASSERT_TRUE(document().fileSave());
             QTest::keyClick(&editor(), Qt::Key_Return);
         }},
        {"drag and drop inside the editor", true, [&] { select(0, 2); dropSelectionAt(editor().textLength()); }},
        {"input-method commit", true, [&] {
             QInputMethodEvent committed;
             committed.setCommitString(QStringLiteral("k"));
             QCoreApplication::sendEvent(&editor(), &committed);
         }},
        {"Escape", false, [&] { QTest::keyClick(&editor(), Qt::Key_Escape); }},
        {"arrow keys and a selection", false, [&] {
             for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_End, Qt::Key_Home})
                 QTest::keyClick(&editor(), key);
             QTest::keyClick(&editor(), Qt::Key_Right, Qt::ShiftModifier);
         }},
        {"Copy", false, [&] { select(0, 3); runCommand(editor(), ids::ID_EDIT_COPY); }},
        {"colour changes", false, [&] {
             editor().SetRangeColor(kWhite, kBlack, 0, 3);
             editor().setColorizing(true);
             editor().OnTimer();
             editor().colorizeCaretLine();
         }},
        {"a font change", false, [&] { editor().ApplyFont(QStringLiteral("Monospace"), 0, 300, 0x31); }},
        {"a composition not yet committed", false, [&] {
             QInputMethodEvent composing(QStringLiteral("h"), {});
             QCoreApplication::sendEvent(&editor(), &composing);
             QInputMethodEvent cancelled;
             QCoreApplication::sendEvent(&editor(), &cancelled);
         }},
    };
    const QString script = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("abc\r\nbcd\r\n")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("abc\r\nbcd\r\n")));
        m_prompts.saveAnswers.push_back(SaveAnswer::No);
        ASSERT_TRUE(document().openDocumentFile(script));
        ASSERT_FALSE(document().isModified());
        caretAt(0);
        const QString before = windowText(editor());
        c.act();
        EXPECT_EQ(document().isModified(), c.marks);
        EXPECT_EQ(window().isWindowModified(), c.marks) << "the title's marker follows";
        if (!c.marks) {
            EXPECT_EQ(windowText(editor()), before);
        }
        m_prompts.saveAnswers.clear();
    }
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << qPrintable(m_prompts.messages.join(u'\n'));
}
