// The control's raw text turned into the CR LF text a file holds, in pieces.
#include "platform/control_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

std::u16string piecesJoined(std::u16string_view raw, std::size_t* count = nullptr)
{
    std::u16string out;
    std::size_t pieces = 0;
    EXPECT_TRUE(qtext::toWindowTextPieces(raw, [&](std::u16string_view piece) {
        EXPECT_FALSE(piece.empty());
        EXPECT_LE(piece.size(), qtext::kWindowTextPiece);
        out.append(piece);
        ++pieces;
        return true;
    }));
    if (count)
        *count = pieces;
    return out;
}

// Every break replaced one by one: what the pieces must add up to.
std::u16string crLf(std::u16string_view raw)
{
    std::u16string out;
    for (char16_t c : raw) {
        if (c == qtext::kParagraphSeparator)
            out += u"\r\n";
        else
            out += c;
    }
    return out;
}

// Lines of every length from 0 to 20, so that breaks fall at every offset
// within the eight units copied at once, and a run of breaks.
std::u16string mixedLines(std::size_t units)
{
    std::u16string text;
    for (std::size_t line = 0; text.size() < units; ++line) {
        text.append(line % 21, char16_t(u'a' + line % 26));
        text += qtext::kParagraphSeparator;
        if (line % 97 == 0)
            text.append(9, qtext::kParagraphSeparator);
    }
    text.resize(units);
    return text;
}

} // namespace

TEST(WindowTextPieces, AddUpToTheTextWithEachBreakAsCrLf)
{
    const std::u16string sep(1, qtext::kParagraphSeparator);
    const std::size_t half = qtext::kWindowTextPiece / 2;
    const struct {
        const char* name;
        std::u16string raw;
    } cases[] = {
        {"one short line", u"abc"},
        {"only breaks", sep + sep + sep},
        {"break first and last", sep + u"abcdefghij" + sep},
        {"a break at each of the first 16 offsets", mixedLines(40)},
        {"non-BMP and no-break space kept", u"\xD83D\xDE00\x00A0\xFFFD" + sep + u"x"},
        {"a break just before a piece ends", std::u16string(half - 1, u'x') + sep + u"yz"},
        {"a break as the last unit of a piece", std::u16string(half - 1, u'x') + sep},
        {"a break as the first unit of a piece", std::u16string(half, u'x') + sep + u"y"},
        {"many pieces of mixed lines", mixedLines(5 * half + 13)},
        {"many pieces of breaks only", std::u16string(3 * half + 5, qtext::kParagraphSeparator)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(piecesJoined(c.raw), crLf(c.raw));
    }
    std::size_t count = 1;
    EXPECT_EQ(piecesJoined(u"", &count), u"");
    EXPECT_EQ(count, 0u) << "an empty text hands out nothing";
}

TEST(WindowTextPieces, StopWhenTheSinkFails)
{
    const std::u16string raw(3 * qtext::kWindowTextPiece, u'x');
    int calls = 0;
    EXPECT_FALSE(qtext::toWindowTextPieces(raw, [&](std::u16string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST(ControlTextScans, LinesMarksAndTheControlsOwnBreaks)
{
    const struct {
        const char16_t* text;
        qsizetype lines;
        bool marks;
    } rows[] = {
        {u"", 1, false},
        {u"a\r\nb", 2, false},
        {u"a\rb\nc", 3, false},
        {u"a\r", 2, false},
        {u"\r\r\n\n", 4, false},
        {u"a\u2028b\u2029c", 3, false},
        {u"\u000c\u000e\u2027\u202a", 1, false}, // next to the breaks, not breaks
        {u"x\uFDD0", 1, true},
        {u"\uFDD1y", 1, true},
        {u"\uFDCF\uFDD2\uFDD3", 1, false},
    };
    for (const auto& row : rows) {
        const QString text = QString::fromUtf16(row.text);
        EXPECT_EQ(qtext::lineCount(text), row.lines) << text.toStdString();
        EXPECT_EQ(qtext::survey(text).structureMarks, row.marks) << text.toStdString();
        // The control's text: U+2028 becomes a paragraph break, the marks U+FFFD.
        QString control = text;
        control.replace(QChar(0x2028), QChar(0x2029)).replace(QChar(0xFDD0), QChar(0xFFFD)).replace(QChar(0xFDD1), QChar(0xFFFD));
        EXPECT_EQ(qtext::toControlText(text), control) << text.toStdString();
    }
}

// The scans go eight units at a time: every rare unit, a CR LF across two
// blocks and a zero at each place, against a count one unit at a time.
TEST(ControlTextScans, TheWholeTextSurveyedAgreesWithOneUnitAtATime)
{
    const char16_t alphabet[] = {u'a', u'\t', u'\r', u'\n', u'\0', 0x2027, 0x2028, 0x2029, 0xFDCF, 0xFDD0, 0xFDD1, 0xAC00};
    std::mt19937 random(17);
    for (int round = 0; round < 4000; ++round) {
        // Every other text only of letters, tabs, CRs and LFs: their blocks
        // take the fast path.
        const std::size_t kinds = round % 4 < 2 ? 4 : std::size(alphabet);
        std::u16string text(std::size_t(random() % 40), u'a');
        for (char16_t& c : text)
            c = random() % 3 == 0 ? alphabet[random() % kinds] : u'a';
        if (round % 2 == 0)
            text.erase(std::remove(text.begin(), text.end(), u'\0'), text.end());

        qsizetype end = 0, breaks = 0, pairs = 0;
        bool marks = false, lineSeparators = false;
        for (; end < qsizetype(text.size()) && text[std::size_t(end)] != u'\0'; ++end) {
            const char16_t c = text[std::size_t(end)];
            const bool afterCr = end > 0 && text[std::size_t(end) - 1] == u'\r';
            if (c == u'\n' && afterCr)
                ++pairs;
            else if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029)
                ++breaks;
            marks |= c == 0xFDD0 || c == 0xFDD1;
            lineSeparators |= c == 0x2028;
        }
        const QString whole = QString::fromStdU16String(text);
        const qtext::TextSurvey found = qtext::survey(whole);
        const std::string shown = whole.toUtf8().toHex().toStdString();
        EXPECT_EQ(found.unitsBeforeZero, end) << shown;
        EXPECT_EQ(found.positions, end - pairs) << shown;
        EXPECT_EQ(found.lines, 1 + breaks) << shown;
        EXPECT_EQ(found.structureMarks, marks) << shown;
        EXPECT_EQ(found.lineSeparators, lineSeparators) << shown;
        if (end == qsizetype(text.size())) {
            EXPECT_EQ(qtext::lineCount(whole), 1 + breaks) << shown;
            EXPECT_EQ(qtext::positionCount(whole), end - pairs) << shown;
            QString control = whole;
            control.replace(QChar(0x2028), QChar(0x2029)).replace(QChar(0xFDD0), QChar(0xFFFD)).replace(QChar(0xFDD1), QChar(0xFFFD));
            EXPECT_EQ(qtext::toControlText(whole), control) << shown;
        }
    }
}
