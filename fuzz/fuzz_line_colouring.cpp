// Feeds arbitrary lines to the tokenizer, the line colourer (whole and after
// an edit) and the block-comment index, and stops on any broken invariant.
//
// Input: the first byte's low bit is startsInComment; the remaining bytes are
// UTF-16 code units, little-endian (an odd last byte is dropped).
#include "document/block_comment_index.h"
#include "document/tokenizer.h"
#include "editor/colorizer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void checkTokens(std::u16string_view text)
{
    const int length = int(text.size());
    int pos = 0;
    while (pos < length) {
        const Token t = GetNextToken(text, pos);
        require(!t.empty());
        require(t.start == pos);
        require(t.end <= length); // at most one past the line
        pos = t.end + 1;
    }
    require(GetNextToken(text, length).empty());
}

void checkColouring(const CSyntaxColorizer& colorizer, std::u16string_view text, bool startsInComment)
{
    const int length = int(text.size());
    const LineColouring colouring = colorizer.ColourLine(text, startsInComment);
    const auto& spans = colouring.spans;
    if (spans.empty()) {
        require(length == 0 && !startsInComment && !colouring.endsInComment);
        return;
    }
    int pos = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const ColouredSpan& s = spans[i];
        require(s.start == pos); // in order, no gap, no overlap
        require(s.start < s.end);
        require(s.start <= length);
        require(s.end <= length + 2);
        if (i + 1 < spans.size())
            require(s.end <= length);
        pos = s.end;
    }
    require(pos >= length);
    const ColouredSpan& last = spans.back();
    require(colouring.endsInComment == (last.tokenClass == TokenClass::Comment && last.end > length));
}

int lastPair(std::u16string_view line, char16_t first, char16_t second)
{
    for (int i = int(line.size()) - 2; i >= 0; --i)
        if (line[std::size_t(i)] == first && line[std::size_t(i) + 1] == second)
            return i;
    return -1;
}

// The input split at LF as a text: the index must agree with the nearest
// marked line above, worked out here in one pass downwards.
void checkCommentIndex(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    for (std::size_t from = 0;;) {
        const auto at = text.find(u'\n', from);
        lines.push_back(text.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from));
        if (at == std::u16string_view::npos)
            break;
        from = at + 1;
    }
    BlockCommentIndex index;
    for (std::size_t i = 0; i < lines.size(); ++i)
        index.setLine(int(i), lines[i]);
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        require(index.startsInComment(int(i)) == inside);
        const int open = lastPair(lines[i], u'/', u'*');
        const int close = lastPair(lines[i], u'*', u'/');
        if (open >= 0)
            inside = close < open;
        else if (close >= 0)
            inside = false;
    }
    require(index.startsInComment(int(lines.size())) == inside);
}

const CSyntaxColorizer& colorizer()
{
    static const WordSet items{u"@sword", u"@a'b"};
    static const WordSet npcs{u"@Guard"};
    static const WordSet pages{u"\"shop.htm\""};
    static const CSyntaxColorizer c = [] {
        CSyntaxColorizer made;
        made.SetNameSets(items, npcs, pages);
        return made;
    }();
    return c;
}

bool sameColouring(const LineColouring& a, const LineColouring& b)
{
    return a.spans == b.spans && a.endsInComment == b.endsInComment;
}

// A stretch cut out of the line, and put back: recolouring either way from
// the other text's colouring must give the whole colouring.
void checkRecolouring(const CSyntaxColorizer& colorizer, std::u16string_view text, std::uint8_t seed, bool startsInComment)
{
    if (text.empty())
        return;
    const std::size_t at = (std::size_t(seed) * 7) % (text.size() + 1);
    std::u16string edited(text);
    edited.erase(at, std::size_t(seed >> 5) + 1);
    const LineColouring whole = colorizer.ColourLine(text, startsInComment);
    const LineColouring editedWhole = colorizer.ColourLine(edited, startsInComment);
    require(sameColouring(colorizer.RecolourLine(text, whole, edited, startsInComment), editedWhole));
    require(sameColouring(colorizer.RecolourLine(edited, editedWhole, text, startsInComment), whole));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool startsInComment = size > 0 && (data[0] & 1) != 0;
    std::u16string text;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        text.push_back(char16_t(data[i] | data[i + 1] << 8));

    checkTokens(text);
    checkColouring(colorizer(), text, startsInComment);
    checkRecolouring(colorizer(), text, size > 0 ? data[0] : 0, startsInComment);
    checkCommentIndex(text);
    return 0;
}
