// The script file format, byte for byte, through the real document and editor.
#include "support/window_fixture.h"
#include "support/window_text.h"

#include "document/script_file_format.h"
#include "editor/colour_table.h"
#include "platform/control_text.h"

#include <QTextCursor>
#include <functional>

inline QString qs(const char16_t* text) { return QString::fromUtf16(text); }

namespace {

class ScriptFile : public WindowFixture {
protected:
    QByteArray saveText(const QString& text)
    {
        editor().setPlainText(text);
        m_prompts.fileAnswers.push_back(path(QStringLiteral("out.txt")));
        EXPECT_TRUE(document().fileSaveAs());
        return readFile(path(QStringLiteral("out.txt")));
    }
};

} // namespace

TEST_F(ScriptFile, SavedBytesAreTheMarkAndTheTextWithCrLf)
{
    const struct {
        const char* name;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"empty editor", QString(), QByteArray("\xFF\xFE", 2)},
        {"abc", QStringLiteral("abc"), QByteArray("\xFF\xFE" "a\0b\0c\0", 8)},
        {"two lines", QStringLiteral("a\nb"), QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0", 10)},
        {"no-break space", qs(u"a\u00A0b"), QByteArray("\xFF\xFE" "a\0\xA0\0b\0", 8)},
        {"unpaired surrogates", qs(u"\xD800x\xDFFF"), QByteArray("\xFF\xFE" "\x00\xD8x\0\xFF\xDF", 8)},
        {"Hangul", qs(u"한"), QByteArray("\xFF\xFE" "\x5C\xD5", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saveText(c.text).toHex(' '), c.bytes.toHex(' '));
        EXPECT_FALSE(document().isModified());
    }
}

// Several megabytes go out in pieces, the first ones on their way to disk
// before the last is made: none may be lost, doubled or cut at a break.
TEST_F(ScriptFile, ALargeScriptIsSavedByteForByte)
{
    QString text;
    for (int line = 0; text.size() < 3 * 1024 * 1024; ++line)
        text += QString(line % 23, QChar(u'a' + line % 26)) + u'\n';
    text += QStringLiteral("last");
    EXPECT_EQ(saveText(text), scriptBytes(QString(text).replace(u'\n', QStringLiteral("\r\n"))));
}

// A save reads back only what changed since the text was last read; every
// kind of change must reach the file.
TEST_F(ScriptFile, EachSaveHoldsTheEditsSinceTheLastOne)
{
    QString lines;
    for (int i = 0; i < 2000; ++i)
        lines += QStringLiteral("\tline %1;\n").arg(i);
    const QString file = writeFile(QStringLiteral("edits.txt"), scriptBytes(lines));
    ASSERT_TRUE(document().openDocumentFile(file));
    const auto edit = [this](int at, int removed, const QString& text) {
        QTextCursor cursor(editor().document());
        cursor.setPosition(at);
        cursor.setPosition(at + removed, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    };
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"nothing", [] {}},
        {"a character typed at the start", [&] { edit(0, 0, QStringLiteral("x")); }},
        {"a line joined in the middle", [&] { edit(editor().textLength() / 2, 1, QString()); }},
        {"the start and the end changed", [&] {
             edit(0, 1, QStringLiteral("y"));
             edit(editor().textLength(), 0, QStringLiteral("\nend"));
         }},
        {"a large paste", [&] { edit(100, 0, QString(6000, u'p') + u'\n'); }},
        {"undo", [&] { editor().undo(); }},
        {"everything replaced", [&] { editor().setPlainText(QStringLiteral("new\ntext")); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        document().setModifiedFlag(true);
        ASSERT_TRUE(document().fileSave());
        EXPECT_EQ(readFile(file), scriptBytes(qtext::toWindowText(editor().document()->toRawText())));
    }
}

TEST_F(ScriptFile, LoadTable)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;      // the editor afterwards, lines joined with CR LF
        bool refused;
        QString note;      // the message of a load that was not refused
    } cases[] = {
        {"mark only", QByteArray("\xFF\xFE", 2), QString(), false, {}},
        {"odd length drops the last byte", QByteArray("\xFF\xFE" "a\0b\0c", 7), QStringLiteral("ab"), false, {}},
        {"big-endian mark", QByteArray("\xFE\xFF\0a", 4), QString(), true, {}},
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF" "abc", 6), QString(), true, {}},
        {"no mark", QByteArray("plain text"), QString(), true, {}},
        {"one byte", QByteArray("\xFF", 1), QString(), true, {}},
        {"no bytes", QByteArray(), QString(), true, {}},
        {"zero unit inside", QByteArray("\xFF\xFE" "a\0\0\0b\0", 8), QStringLiteral("a"), false,
         QStringLiteral("in.txt holds a zero character on line 1; the text after it is not shown.")},
        {"zero unit on the third line", scriptBytes(QStringLiteral("a\r\nb\nc") + QChar(u'\0') + QStringLiteral("\r\nd")),
         QStringLiteral("a\r\nb\r\nc"), false,
         QStringLiteral("in.txt holds a zero character on line 3; the text after it is not shown.")},
        {"zero unit first", scriptBytes(QChar(u'\0') + QStringLiteral("abc")), QString(), false,
         QStringLiteral("in.txt holds a zero character on line 1; the text after it is not shown.")},
        {"CR LF lines", scriptBytes(QStringLiteral("x\r\ny\r\n")), QStringLiteral("x\r\ny\r\n"), false, {}},
        {"LF lines", scriptBytes(QStringLiteral("x\ny")), QStringLiteral("x\r\ny"), false, {}},
        {"lone CR", scriptBytes(QStringLiteral("x\ry")), QStringLiteral("x\r\ny"), false, {}},
        {"line separator", scriptBytes(qs(u"x\u2028y")), QStringLiteral("x\r\ny"), false, {}},
        {"CR then line separator: two breaks", scriptBytes(qs(u"x\r\u2028y")), QStringLiteral("x\r\n\r\ny"), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.messages.clear();
        editor().setPlainText(QStringLiteral("old text"));
        document().setModifiedFlag(false);
        const QString file = writeFile(QStringLiteral("in.txt"), c.bytes);
        ASSERT_TRUE(document().openDocumentFile(file));
        EXPECT_EQ(windowText(editor()), c.text);
        EXPECT_EQ(editor().textCursor().position(), 0);
        EXPECT_FALSE(editor().textCursor().hasSelection());
        EXPECT_FALSE(editor().document()->isUndoAvailable()) << "the load is no undo step";
        EXPECT_FALSE(document().isModified());
        if (c.refused) {
            EXPECT_EQ(m_prompts.messages, QStringList{QStringLiteral("in.txt is not a Unicode Text File!!!")});
            EXPECT_EQ(document().title(), QStringLiteral("ai_script.txt"));
            EXPECT_TRUE(document().pathName().isEmpty());
        } else {
            EXPECT_EQ(m_prompts.messages, c.note.isEmpty() ? QStringList() : QStringList{c.note});
            EXPECT_EQ(document().title(), QStringLiteral("in.txt"));
            EXPECT_EQ(document().pathName(), file);
        }
    }
}

// The screen shows the same lines before and after the load, yet the new
// ones are coloured at the next tick.
TEST_F(ScriptFile, TheLoadedTextIsColouredAtTheNextTick)
{
    editor().setColorizing(true);
    editor().setPlainText(QStringLiteral("old text"));
    editor().OnTimer();
    ASSERT_TRUE(document().openDocumentFile(writeFile(QStringLiteral("in.txt"), scriptBytes(QStringLiteral("int x")))));
    editor().OnTimer();
    EXPECT_EQ(editor().colourAt(0).foreground, coloursOf(TokenClass::Keyword).foreground);
}

TEST_F(ScriptFile, StructureMarksBecomeReplacementCharactersWithAMessage)
{
    const QString file = writeFile(QStringLiteral("odd.txt"), scriptBytes(qs(u"a\uFDD0b\uFDD1")));
    ASSERT_TRUE(document().openDocumentFile(file));
    EXPECT_EQ(windowText(editor()), qs(u"a\uFFFDb\uFFFD"));
    EXPECT_EQ(editor().lineCount(), 1);
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_TRUE(m_prompts.messages.front().startsWith(QStringLiteral("odd.txt ")));
}

TEST_F(ScriptFile, AFileOverTheLimitIsRefusedNotCut)
{
    // One position more than the limit; CR LF counts once, so this file of
    // many CR LF lines has more units than positions.
    const int lines = 1 << 20;
    const int lineLength = CRichEditorView::kTextLimit / lines - 1; // with its break
    QString text;
    text.reserve(qsizetype(lines) * (lineLength + 2) + 2);
    const QString line = QString(lineLength, u'x') + QStringLiteral("\r\n");
    for (int i = 0; i < lines; ++i)
        text += line;
    ASSERT_EQ(qtext::positionCount(text), CRichEditorView::kTextLimit);
    const QString fits = writeFile(QStringLiteral("fits.txt"), scriptBytes(text));
    ASSERT_TRUE(document().openDocumentFile(fits));
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(m_prompts.messages.isEmpty());
    EXPECT_EQ(editor().textLength(), CRichEditorView::kTextLimit);

    const QString big = writeFile(QStringLiteral("big.txt"), scriptBytes(text + u'y'));
    ASSERT_TRUE(document().openDocumentFile(big));
    EXPECT_EQ(m_prompts.messages,
              QStringList{QStringLiteral("big.txt is too large: at most 10,485,760 characters can be edited.")});
    EXPECT_EQ(editor().textLength(), 0);
    EXPECT_TRUE(document().pathName().isEmpty()) << "a later Save cannot overwrite it";
}

TEST_F(ScriptFile, TypedScriptRoundTripsByteForByte)
{
    m_profile.writeInt(QStringLiteral("OPTION"), QStringLiteral("AutoIndent"), 0); // the keys as typed
    window().show();
    type(QStringLiteral("class guard\n{\nint x = 10; // note"));
    m_prompts.fileAnswers.push_back(path(QStringLiteral("typed.txt")));
    ASSERT_TRUE(document().fileSave());
    const QByteArray saved = readFile(path(QStringLiteral("typed.txt")));
    ASSERT_TRUE(document().openDocumentFile(path(QStringLiteral("typed.txt"))));
    m_prompts.fileAnswers.push_back(path(QStringLiteral("again.txt")));
    ASSERT_TRUE(document().fileSaveAs());
    EXPECT_EQ(readFile(path(QStringLiteral("again.txt"))), saved);
    EXPECT_EQ(saved, scriptBytes(QStringLiteral("class guard\r\n{\r\nint x = 10; // note")));
}
