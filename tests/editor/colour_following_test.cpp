// Colours belong to their characters: edits move them along, and text that
// comes in takes the colour of the position before it.
#include "support/editor_fixture.h"

#include "platform/colour.h"
#include "editor/colour_table.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <functional>
#include <vector>

namespace {

// Every position of the text, line breaks included, with the colour it should have.
struct Cell {
    QChar ch;
    Colour colour;
};

Colour uniqueColour(int i)
{
    return rgb(unsigned(i * 7 % 251), unsigned(i * 13 % 241), unsigned(i % 200 + 1));
}

struct Edit {
    const char* name;
    QString text;
    int caret;       // where the edit happens
    int selectTo;    // -1: no selection
    std::function<void(CRichEditorView&)> act;
    QString inserted; // what the edit inserts at the caret (after removing the selection)
    int removedBefore; // characters removed before the caret (Backspace)
};

class ColourFollowing : public EditorFixture, public ::testing::WithParamInterface<int> {};

const std::vector<Edit>& edits()
{
    static const std::vector<Edit> table = {
        {"type mid-line", "abc\ndef", 2, -1, [](CRichEditorView& v) { QTest::keyClick(&v, Qt::Key_Z); }, "z", 0},
        {"type at start of text", "abc\ndef", 0, -1, [](CRichEditorView& v) { QTest::keyClick(&v, Qt::Key_Z); }, "z", 0},
        {"type at start of line 2", "abc\ndef", 4, -1, [](CRichEditorView& v) { QTest::keyClick(&v, Qt::Key_Z); }, "z", 0},
        {"enter splits a line", "abcdef\nxy", 3, -1, [](CRichEditorView& v) { QTest::keyClick(&v, Qt::Key_Return); }, "\n", 0},
        {"enter at end of line", "abc\ndef", 3, -1, [](CRichEditorView& v) { QTest::keyClick(&v, Qt::Key_Return); }, "\n", 0},
        {"backspace joins lines", "abc\ndef", 4, -1, [](CRichEditorView& v) { QTest::keyClick(&v, Qt::Key_Backspace); }, "", 1},
        {"delete removes a char", "abc\ndef", 1, -1, [](CRichEditorView& v) { QTest::keyClick(&v, Qt::Key_Delete); }, "", 0},
        {"typing over a selection across lines", "abc\ndef\nghi", 2, 9, [](CRichEditorView& v) { QTest::keyClick(&v, Qt::Key_Q); }, "q", 0},
        {"multi-line insertion", "abc\ndef", 5, -1, [](CRichEditorView& v) { v.ReplaceSel(QStringLiteral("1\n2\n3")); }, "1\n2\n3", 0},
        {"deleting a selection of whole lines", "ab\ncd\nef\ngh", 3, 9, [](CRichEditorView& v) { QTest::keyClick(&v, Qt::Key_Delete); }, "", 0},
    };
    return table;
}

} // namespace

TEST_P(ColourFollowing, EachCharacterKeepsItsColour)
{
    const Edit& edit = edits()[std::size_t(GetParam())];
    SCOPED_TRACE(edit.name);
    setText(edit.text);
    CRichEditorView& v = view();

    // Every position gets a colour of its own, the last line's break too.
    std::vector<Cell> model;
    for (int i = 0; i <= edit.text.size(); ++i) {
        const QChar ch = i < edit.text.size() ? edit.text.at(i) : QChar(u'\n');
        model.push_back({ch, uniqueColour(i)});
        v.SetRangeColor(uniqueColour(i), kWhite, i, i + 1);
    }

    QTextCursor cursor = v.textCursor();
    cursor.setPosition(edit.caret);
    if (edit.selectTo >= 0)
        cursor.setPosition(edit.selectTo, QTextCursor::KeepAnchor);
    v.setTextCursor(cursor);
    edit.act(v);

    int at = edit.caret;
    if (edit.selectTo >= 0)
        model.erase(model.begin() + edit.caret, model.begin() + edit.selectTo);
    else if (edit.inserted.isEmpty() && edit.removedBefore == 0)
        model.erase(model.begin() + edit.caret); // Delete
    if (edit.removedBefore > 0) {
        at -= edit.removedBefore;
        model.erase(model.begin() + at, model.begin() + edit.caret);
    }
    const Colour before = at > 0 ? model[std::size_t(at - 1)].colour : model[std::size_t(at)].colour;
    for (int i = 0; i < edit.inserted.size(); ++i)
        model.insert(model.begin() + at + i, Cell{edit.inserted.at(i), before});

    ASSERT_EQ(v.textLength() + 1, int(model.size())) << qPrintable(v.toPlainText());
    for (int i = 0; i < int(model.size()); ++i)
        EXPECT_EQ(v.colourAt(i).foreground, model[std::size_t(i)].colour) << "position " << i;
}

INSTANTIATE_TEST_SUITE_P(Edits, ColourFollowing, ::testing::Range(0, int(edits().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = edits()[std::size_t(info.param)].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

class ColourLayerView : public EditorFixture {};

TEST_F(ColourLayerView, ColoursAreShownAsTheLinesFormats)
{
    setText(QStringLiteral("int x\nreturn"));
    view().SetRangeColor(rgb(0, 0, 255), kWhite, 0, 3);
    const QTextBlock block = view().document()->firstBlock();
    const auto formats = block.layout()->formats();
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats[0].start, 0);
    EXPECT_EQ(formats[0].length, 3);
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(0, 0, 255));
}

TEST_F(ColourLayerView, AVeryLongLineShowsItsColoursAroundTheCaret)
{
    // Every other word is a keyword, so every stretch of the line has colours.
    QString line;
    while (line.size() < 40000)
        line += QStringLiteral("int abc ");
    setText(line + QStringLiteral("\nint"));
    view().setColorizing(true);
    view().OnTimer();
    const QTextBlock block = view().document()->firstBlock();
    // The span of the line that Qt is given colours for.
    auto shown = [&] {
        QCoreApplication::processEvents();
        int from = INT_MAX, to = -1;
        for (const auto& range : block.layout()->formats()) {
            from = std::min(from, range.start);
            to = std::max(to, range.start + range.length);
        }
        return std::pair(from, to);
    };
    const int around = 4096; // columns each side of the caret
    auto near = [&](int column) {
        const auto [from, to] = shown();
        EXPECT_LE(std::max(0, column - around), from + 8) << "shown from " << from << " for column " << column;
        EXPECT_GE(from, column - around);
        EXPECT_LE(to, column + around);
        EXPECT_GE(to, column + around - 8);
    };

    caretAt(0);
    near(0);
    caretAt(30000);
    near(30000);
    caretAt(30100);
    EXPECT_EQ(shown().first, 30000 - around) << "a small move shows the same part";
    QTest::keyClick(&view(), Qt::Key_X); // laid out again around the caret as it was
    near(30100);
    EXPECT_EQ(view().colourAt(0).foreground, coloursOf(TokenClass::Keyword).foreground)
        << "the layer keeps the colours the line does not show";

    // A short line shows all of its colours whatever the caret does.
    caretAt(view().document()->lastBlock().position());
    const auto last = view().document()->lastBlock().layout()->formats();
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last[0].start, 0);
}
