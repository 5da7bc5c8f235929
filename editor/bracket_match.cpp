#include "editor/bracket_match.h"

namespace bracket_match {

namespace {

constexpr std::u16string_view kPairs = u"(){}[]";

// Walks one line from `from` (inclusive) in the search's direction with
// `depth` brackets like `bracket` still open; the partner's column, or the
// depth left at the line's edge.
struct Walk {
    std::optional<int> column;
    int depth = 0;
};

Walk walkLine(std::u16string_view text, int from, char16_t bracket, char16_t target, int step, int depth)
{
    for (int q = from; q >= 0 && q < int(text.size()); q += step) {
        const char16_t c = text[std::size_t(q)];
        if (c == bracket) {
            ++depth;
        } else if (c == target) {
            if (depth == 0)
                return {q, 0};
            --depth;
        }
    }
    return {std::nullopt, depth};
}

} // namespace

std::optional<Match> atCaret(const BracketIndex& index, const typing_aids::LineSource& lines, int line, int column)
{
    const std::u16string text = lines(line);
    const std::optional<int> found = typing_aids::bracketAtCaret(text, column);
    if (!found)
        return std::nullopt;
    const int at = *found;

    const char16_t bracket = text[std::size_t(at)];
    const std::size_t kind = kPairs.find(bracket);
    const bool forward = kind % 2 == 0;
    const char16_t target = kPairs[forward ? kind + 1 : kind - 1];
    const int step = forward ? 1 : -1;

    Match match{{line, at}, std::nullopt};
    const Walk own = walkLine(text, at + step, bracket, target, step, 0);
    if (own.column) {
        match.partner = Place{line, *own.column};
        return match;
    }
    const BracketIndex::Reach reach = index.findPartnerLine(line, bracket, own.depth);
    if (reach.line < 0)
        return match;
    const std::u16string other = lines(reach.line);
    const Walk there = walkLine(other, forward ? 0 : int(other.size()) - 1, bracket, target, step, reach.depth);
    if (there.column)
        match.partner = Place{reach.line, *there.column};
    return match;
}

} // namespace bracket_match
