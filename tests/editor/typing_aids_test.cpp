// The typing aids through real key events on the shown view. Texts mark the
// caret with "|" and, when there is a selection, its anchor with "«"; "\t"
// and "\n" are a tab and a line break.
#include "support/editor_fixture.h"

#include "editor/colour_table.h"
#include "editor/editor_ids.h"
#include "platform/standard_ids.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace {

constexpr QChar kCaret = u'|';
constexpr QChar kAnchor = u'«';

struct Key {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    char typed = 0; // a character instead of a key
};

Key typed(char c)
{
    return {Qt::Key_unknown, Qt::NoModifier, c};
}

const Key kEnter{Qt::Key_Return};
const Key kShiftEnter{Qt::Key_Return, Qt::ShiftModifier};
const Key kTab{Qt::Key_Tab};
const Key kShiftTab{Qt::Key_Backtab, Qt::ShiftModifier}; // as Qt delivers it
const Key kHome{Qt::Key_Home};
const Key kShiftHome{Qt::Key_Home, Qt::ShiftModifier};
const Key kCtrlHome{Qt::Key_Home, Qt::ControlModifier};
const Key kMatch{Qt::Key_BracketRight, Qt::ControlModifier};

// Tabs and breaks visible, so that a failing row reads on one line.
std::string shown(const QString& text)
{
    QString out = text;
    out.replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n"));
    out.replace(QChar(0x2028), QStringLiteral("<U+2028>"));
    return out.toStdString();
}

class TypingAids : public EditorFixture {
protected:
    void setMarked(const QString& marked)
    {
        const int caretAt = int(marked.indexOf(kCaret));
        const int anchorAt = int(marked.indexOf(kAnchor));
        const int caret = anchorAt >= 0 && anchorAt < caretAt ? caretAt - 1 : caretAt;
        const int anchor = anchorAt < 0 ? caret : anchorAt > caretAt ? anchorAt - 1 : anchorAt;
        QString text = marked;
        text.remove(kCaret).remove(kAnchor);
        setText(text);
        QTextCursor cursor = view().textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        view().setTextCursor(cursor);
    }

    // The text with the caret and anchor marked; a line separator inside a
    // line would show as such.
    QString marked()
    {
        QString text = view().document()->toRawText();
        text.replace(QChar(0x2029), u'\n');
        const QTextCursor cursor = view().textCursor();
        const int position = cursor.position();
        const int anchor = cursor.anchor();
        if (anchor == position)
            return text.insert(position, kCaret);
        const int later = std::max(anchor, position);
        const int earlier = std::min(anchor, position);
        text.insert(later, later == position ? kCaret : kAnchor);
        text.insert(earlier, earlier == position ? kCaret : kAnchor);
        return text;
    }

    void press(const Key& key)
    {
        if (key.typed)
            QTest::keyClick(&view(), key.typed, key.modifiers);
        else
            QTest::keyClick(&view(), key.key, key.modifiers);
    }
};

struct Row {
    const char* name;
    QString before;
    std::vector<Key> keys;
    QString after;
    bool autoIndent = true;
};

} // namespace

TEST_F(TypingAids, KeysGiveTheirTextAndCaret)
{
    const Row rows[] = {
        // Enter
        {"enter after an opening brace", "\tif (x) {|", {kEnter}, "\tif (x) {\n\t\t|"},
        {"enter after a bracket behind a comment", "\tfoo(a, // (|", {kEnter}, "\tfoo(a, // (\n\t|"},
        {"enter after an opening parenthesis", "\tcall(|", {kEnter}, "\tcall(\n\t\t|"},
        {"enter after an opening square bracket", "\tx = [|", {kEnter}, "\tx = [\n\t\t|"},
        {"enter on a line indented with spaces", "    x = 1;|", {kEnter}, "    x = 1;\n|"},
        {"enter between braces", "\tif (x) {|}", {kEnter}, "\tif (x) {\n\t\t|}"},
        {"enter in the indentation", "\t\t|\tx", {kEnter}, "\t\t\n\t\t|\tx"},
        {"enter with a selection", "\t\tab«cd|ef", {kEnter}, "\t\tab\n|ef"},
        {"enter at the start of the text", "|\tx", {kEnter}, "\n|\tx"},
        {"enter at the start of a later line", "\ta\n|\tb", {kEnter}, "\ta\n\n|\tb"},
        {"shift+enter breaks the line as enter does", "\tif (x) {|", {kShiftEnter}, "\tif (x) {\n\t\t|"},
        {"ctrl+enter, which breaks nothing, adds no tabs", "\tif (x) {|", {{Qt::Key_Return, Qt::ControlModifier}}, "\tif (x) {|"},

        // Closing brackets on blank lines
        {"} on a blank line inside a block", "\tif (x) {\n\t\ty();\n\t\t|", {typed('}')}, "\tif (x) {\n\t\ty();\n\t}|"},
        {"} with the caret amid the blanks", "\tif (x) {\n\t \t|  ", {typed('}')}, "\tif (x) {\n\t}|"},
        {"} skips a closed inner block", "{\n\tif (a) {\n\t\tb();\n\t}\n\t|", {typed('}')}, "{\n\tif (a) {\n\t\tb();\n\t}\n}|"},
        {"} on a line with text", "\tif (x) {\n\t\ty();|", {typed('}')}, "\tif (x) {\n\t\ty();}|"},
        {"} with no { above", "x();\n\t|", {typed('}')}, "x();\n\t}|"},
        {") ignores brackets after //", "\tf(a, // )\n\t\t|", {typed(')')}, "\tf(a, // )\n\t)|"},
        {"] on a blank line", "\t\tx = [\n\t\t\t1,\n\t\t\t|", {typed(']')}, "\t\tx = [\n\t\t\t1,\n\t\t]|"},
        {"} with a selection", "{\n\t«\t|", {typed('}')}, "{\n\t}|"},

        // Opening braces on blank lines
        {"{ right after a closed block", "\tif (a) {\n\t\tb();\n\t}\n|", {typed('{')}, "\tif (a) {\n\t\tb();\n\t}\n\t{|"},
        {"{ inside an open block", "void f() {\n\tx();\n  |", {typed('{')}, "void f() {\n\tx();\n\t{|"},
        {"{ with nothing above", "x();\n \t |", {typed('{')}, "x();\n{|"},
        {"{ on a line with text", "\tif (x) |", {typed('{')}, "\tif (x) {|"},

        // Colon at the end of a line
        {": aligns with the last colon line", "switch (x) {\n\tcase 1:\n\t\tf();\n\t\t\tcase 2|", {typed(':')},
         "switch (x) {\n\tcase 1:\n\t\tf();\n\tcase 2:|"},
        {": aligns with a nearer enclosing brace", "a:\nvoid f() {\n\t\t\tlabel|", {typed(':')}, "a:\nvoid f() {\nlabel:|"},
        {": keeps spaces after the tabs", "\ta:\n  b|", {typed(':')}, "\ta:\n\t  b:|"},
        {": after a closed string", "a:\n\t\tcase \"x\"|", {typed(':')}, "a:\ncase \"x\":|"},
        {": inside a string", "a:\n\t\tx = \"b|", {typed(':')}, "a:\n\t\tx = \"b:|"},
        {": inside a character literal", "a:\n\t\tx = '\\'|", {typed(':')}, "a:\n\t\tx = '\\':|"},
        {": on a line with //", "a:\n\t\tcase 2 // two|", {typed(':')}, "a:\n\t\tcase 2 // two:|"},
        {": in the middle of a line", "a:\n\t\tcase| 2", {typed(':')}, "a:\n\t\tcase:| 2"},
        {": with nothing above", "\t\tcase 1|", {typed(':')}, "\t\tcase 1:|"},

        // Tab over several lines
        {"tab over three lines", "one\ntwo\nth«ree\n\tfour\nfi|ve", {kTab}, "one\ntwo\n«\tthree\n\t\tfour\n|five"},
        {"tab over a backward selection", "one\ntwo\nth|ree\n\tfour\nfi«ve", {kTab}, "one\ntwo\n«\tthree\n\t\tfour\n|five"},
        {"shift+tab over three lines", "one\n\ttwo\n\tth«ree\nfour\n\tfi|ve", {kShiftTab}, "one\n\ttwo\n«three\nfour\n|\tfive"},
        {"tab with shift over three lines", "\t\ta«\n\tb\n\tc|", {{Qt::Key_Tab, Qt::ShiftModifier}}, "«\ta\nb\n|\tc"},
        {"tab on a selection within a line", "a«bc|d", {kTab}, "a\t|d"},
        {"tab without a selection", "a|b", {kTab}, "a\t|b"},
        {"shift+tab without a selection types a tab", "a|b", {kShiftTab, typed('c')}, "a\tc|b"},
        {"shift+tab on a selection within a line", "a«bc|d", {kShiftTab}, "a\t|d"},
        {"tab with shift on one line", "a|b", {{Qt::Key_Tab, Qt::ShiftModifier}}, "a\t|b"},

        // Home
        {"home goes to the end of the tabs", "\t\tab|c", {kHome}, "\t\t|abc"},
        {"home twice goes to the line start", "\t\tab|c", {kHome, kHome}, "|\t\tabc"},
        {"home three times comes back", "\t\tab|c", {kHome, kHome, kHome}, "\t\t|abc"},
        {"home on a line without tabs", "x\nab|c", {kHome, kHome}, "x\n|abc"},
        {"home stops at the first non-tab", "\t  a|b", {kHome}, "\t|  ab"},
        {"home with a selection", "\t\ta«b|c", {kHome}, "\t\t|abc"},
        {"shift+home selects to the end of the tabs", "\t\tab|c", {kShiftHome}, "\t\t|ab«c"},
        {"shift+home twice selects to the line start", "\t\tab|c", {kShiftHome, kShiftHome}, "|\t\tab«c"},
        {"ctrl+home goes to the start of the text", "x\n\t\tab|c", {kCtrlHome}, "|x\n\t\tabc"},

        // Ctrl+]
        {"ctrl+] before the first (", "|(a(b)c)", {kMatch}, "(a(b)c|)"},
        {"ctrl+] twice comes back", "|(a(b)c)", {kMatch, kMatch}, "|(a(b)c)"},
        {"ctrl+] after a closing bracket", "(a(b)|c)", {kMatch}, "(a|(b)c)"},
        {"ctrl+] across lines", "f(|\n\ta)", {kMatch}, "f(\n\ta|)"},
        {"ctrl+] counts brackets in strings", "|{ \"}\" }", {kMatch}, "{ \"|}\" }"},
        {"ctrl+] ignores other kinds of bracket", "|[(])", {kMatch}, "[(|])"},
        {"ctrl+] on a selected bracket", "a«(|b)", {kMatch}, "a(b|)"},
        {"ctrl+] on a selected letter collapses", "«a|(b)", {kMatch}, "|a(b)"},
        {"ctrl+] with a longer selection", "«a(|b)", {kMatch}, "«a(|b)"},
        {"ctrl+] with no match", "(|ab", {kMatch}, "(|ab"},
        {"ctrl+] before the text's first )", "|)a", {kMatch}, "|)a"},
        {"ctrl+] with no bracket at the caret", "a|b (c)", {kMatch}, "a|b (c)"},

        // AutoIndent off
        {"off: enter", "\tif (x) {|", {kEnter}, "\tif (x) {\n|", false},
        {"off: shift+enter", "ab|c", {kShiftEnter}, "ab\n|c", false},
        {"off: tab on lines", "one\nt«wo\nth|ree", {kTab}, "one\nt\t|ree", false},
        {"off: shift+tab on lines", "one\nt«wo\nth|ree", {kShiftTab}, "one\nt\t|ree", false},
        {"off: }", "{\n\t\t|", {typed('}')}, "{\n\t\t}|", false},
        {"off: )", "f(\n\t\t|", {typed(')')}, "f(\n\t\t)|", false},
        {"off: {", "\tif (a) {\n\t}\n\t\t|", {typed('{')}, "\tif (a) {\n\t}\n\t\t{|", false},
        {"off: :", "a:\n\t\tb|", {typed(':')}, "a:\n\t\tb:|", false},
        {"off: home", "\t\tab|c", {kHome, kHome}, "|\t\tabc", false},
        {"off: ctrl+]", "|(a)", {kMatch}, "(a|)", false},
    };
    for (const Row& row : rows) {
        // Config > Auto Indent, as the row has it.
        if (checked(ids::ID_CONFIG_AUTOINDENT) != row.autoIndent)
            runCommand(view(), ids::ID_CONFIG_AUTOINDENT);
        setMarked(row.before);
        ASSERT_TRUE(shown(marked()) == shown(row.before)) << row.name << ": the markers do not round-trip";
        for (const Key& key : row.keys)
            press(key);
        const std::string got = shown(marked());
        EXPECT_TRUE(got == shown(row.after)) << row.name << "\n  before:   " << shown(row.before)
                                             << "\n  expected: " << shown(row.after) << "\n  got:      " << got;
    }
}

TEST_F(TypingAids, OneUndoTakesBackTheKeyAndItsAid)
{
    const struct {
        const char* name;
        QString before;
        std::vector<Key> keys;
    } rows[] = {
        {"enter and its tabs", "x\n\tif (x) {|", {kEnter}},
        {"shift+enter and its tabs", "x\n\tif (x) {|", {kShiftEnter}},
        {"} and its re-indentation", "\tif (x) {\n\t\ty();\n\t\t|", {typed('}')}},
        {"{ and its re-indentation", "void f() {\n\tx();\n  |", {typed('{')}},
        {"{ that takes the white space away", "x\n \t |", {typed('{')}},
        {": and its alignment", "a:\n\t\t\tb|", {typed(':')}},
        {"tab over lines", "one\ntwo\nth«ree\n\tfour\nfi|ve", {kTab}},
        {"shift+tab over lines", "\tone\n\ttwo\n\tth«ree\n\tfour\nfi|ve", {kShiftTab}},
        {"characters no aid touches", "\tif (x) {\n\t\t|", {typed('y'), typed('('), typed(')'), typed(';')}},
    };
    for (const auto& row : rows) {
        setMarked(row.before);
        const QString text = view().toPlainText();
        for (const Key& key : row.keys)
            press(key);
        ASSERT_TRUE(view().toPlainText() != text) << row.name << ": the key changed nothing";
        runCommand(view(), ids::ID_EDIT_UNDO);
        EXPECT_TRUE(view().toPlainText() == text) << row.name << "\n  expected: " << shown(text)
                                                   << "\n  got:      " << shown(view().toPlainText());
        EXPECT_FALSE(buffer().isModified()) << row.name << ": back to the saved text";
    }
}

TEST_F(TypingAids, AidsKeepTheTextWithinItsLimit)
{
    // Lines of 1023 characters and a break, then a block opened at the end,
    // one position short of the limit.
    const QString tail = QStringLiteral("\n\t\tif (x) {");
    const QString line = QString(1023, u'a') + u'\n';
    QString text;
    text.reserve(CRichEditorView::kTextLimit);
    while (text.size() + line.size() + tail.size() < CRichEditorView::kTextLimit - 1)
        text += line;
    text += QString(CRichEditorView::kTextLimit - 1 - tail.size() - text.size(), u'b');
    text += tail;
    setText(text);
    ASSERT_EQ(view().textLength(), CRichEditorView::kTextLimit - 1);
    CRichEditorView& v = view();
    auto lastLines = [&] { return v.toPlainText().right(20); };

    v.moveCursor(QTextCursor::End);
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_TRUE(lastLines().endsWith(QStringLiteral("\t\tif (x) {\n"))) << "the break fits, its tabs do not";
    EXPECT_EQ(m_prompts.beeps, 0);

    QTest::keyClick(&v, '}');
    EXPECT_EQ(m_prompts.beeps, 1) << "the character itself does not fit";
    EXPECT_EQ(v.textLength(), CRichEditorView::kTextLimit);

    QTextCursor first(v.document());
    first.deleteChar();
    v.moveCursor(QTextCursor::End);
    QTest::keyClick(&v, '{');
    EXPECT_TRUE(lastLines().endsWith(QStringLiteral("\t\tif (x) {\n{"))) << "the character fits, its tabs do not";
    EXPECT_EQ(m_prompts.beeps, 1);

    // Tab on the last three lines would add two tabs: refused, text and
    // selection kept.
    QTextCursor lines = v.textCursor();
    lines.setPosition(v.LineIndex(v.lineCount() - 3));
    lines.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    v.setTextCursor(lines);
    QTest::keyClick(&v, Qt::Key_Tab);
    EXPECT_EQ(m_prompts.beeps, 2);
    EXPECT_EQ(v.textLength(), CRichEditorView::kTextLimit);
    EXPECT_EQ(v.textCursor().selectionStart(), lines.selectionStart());
    EXPECT_EQ(v.textCursor().selectionEnd(), lines.selectionEnd());

    QTest::keyClick(&v, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(lastLines().endsWith(QStringLiteral("\n\tif (x) {\n{"))) << "an outdent makes room";
    EXPECT_EQ(m_prompts.beeps, 2);
}

TEST_F(TypingAids, AidedLinesAreColouredAsTheKeyGoesIn)
{
    writeSetting(QStringLiteral("Colorize"), 1);
    constexpr Colour kKeywordBlue = coloursOf(TokenClass::Keyword).foreground;

    setMarked("a:\n\t\t\treturn|");
    QTest::keyClick(&view(), ':');
    ASSERT_EQ(view().toPlainText(), QStringLiteral("a:\nreturn:"));
    EXPECT_EQ(view().colourAt(view().LineIndex(1)).foreground, kKeywordBlue) << "the aligned line";

    setMarked("\tif (x) {|return");
    QTest::keyClick(&view(), Qt::Key_Return);
    ASSERT_EQ(view().GetLineText(1), u"\t\treturn");
    EXPECT_EQ(view().colourAt(view().LineIndex(1) + 2).foreground, kKeywordBlue) << "the new line";
}

// The aids ask about the lines above from tables that follow the text: after
// typing, an edit inside a line, Undo, and an insertion of many lines at once.
TEST_F(TypingAids, ClosingBraceFollowsTheLinesAboveThroughEdits)
{
    CRichEditorView& v = view();
    auto typeCloseOnLastLine = [&] {
        QTextCursor end(v.document());
        end.movePosition(QTextCursor::End);
        v.setTextCursor(end);
        QTest::keyClick(&v, '}');
        return v.GetLineText(v.lineCount() - 1);
    };

    setText(QStringLiteral("\tif (a) {\n\tb;\n"));
    EXPECT_EQ(typeCloseOnLastLine(), u"\t}");
    v.undo();

    QTextCursor brace(v.document());
    brace.setPosition(int(QStringLiteral("\tif (a) ").size()));
    brace.deleteChar();
    EXPECT_EQ(typeCloseOnLastLine(), u"}") << "no open brace above";
    v.undo();
    v.undo();
    ASSERT_EQ(v.GetLineText(0), u"\tif (a) {");
    EXPECT_EQ(typeCloseOnLastLine(), u"\t}") << "the brace is back";
    v.undo();

    QString many;
    for (int i = 0; i < 300; ++i)
        many += QStringLiteral("\t\t\t{\n");
    QTextCursor(v.document()->findBlockByNumber(2)).insertText(many);
    EXPECT_EQ(typeCloseOnLastLine(), u"\t\t\t}") << "the last of the inserted lines";
}

// Enter on the last line in view scrolls to the new line. In a small font
// Qt's guess at the place of a line not yet laid out reaches past the view,
// so it looks where the line is: the tabs must be laid out by then.
TEST_F(TypingAids, EnterAtTheFootOfTheViewInASmallFont)
{
    CRichEditorView& v = view();
    v.OnInitialUpdate();
    v.zoomText(-20); // as small as it goes
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("\t\tif (x) {}\n");
    const int braces = int(QStringLiteral("\t\tif (x) {").size());
    for (const int fromFoot : {0, 1, 2}) {
        setText(text);
        const int line = v.LastVisibleLine() - fromFoot;
        caretAt(v.LineIndex(line) + braces);
        press(kEnter);
        EXPECT_EQ(v.GetLineText(line + 1), u"\t\t\t}") << fromFoot << " lines above the foot";
        EXPECT_EQ(v.textCursor().position(), v.LineIndex(line + 1) + 3) << fromFoot << " lines above the foot";
    }
}

// Deep nesting and long texts without a match: the aids answer and stop at
// the text's ends.
TEST_F(TypingAids, DeepNestingAndLongUnmatchedTexts)
{
    CRichEditorView& v = view();
    QString nested;
    for (int i = 0; i < 10000; ++i)
        nested += QStringLiteral("{\n");
    setMarked(nested + kCaret);
    press(typed('}'));
    EXPECT_EQ(v.GetLineText(10000), u"}") << "lines up with the innermost open brace";
    press(kEnter);
    EXPECT_EQ(v.GetLineText(10001), u"");

    setMarked(kCaret + QString(v.kTextLimit / 2, u'{')); // 10 MiB of text
    press(kMatch);
    EXPECT_EQ(v.textCursor().position(), 0) << "no match: the caret stays";

    setMarked(QStringLiteral("(") + QString(v.kTextLimit / 2, u'x') + kCaret + QStringLiteral(")"));
    press(kMatch);
    EXPECT_EQ(v.textCursor().position(), 0) << "the match at the very start";
}
