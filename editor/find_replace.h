#pragma once
// Plain substring search over the editing control's text, where a line break
// is one position, so an index is a control position. Case folding maps each
// code unit to one code unit (wide_ctype::toLower): positions never move.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace find_replace {

inline constexpr std::size_t npos = std::u16string_view::npos;

char16_t fold(char16_t c);
std::u16string folded(std::u16string_view text);
// Equal as whole strings, optionally after folding both.
bool sameText(std::u16string_view a, std::u16string_view b, bool matchCase);

// Finds one pattern in one text again and again; without match case the
// text is folded piece by piece as the search goes, never copied whole.
class Finder {
public:
    Finder(std::u16string_view text, std::u16string_view pattern, bool matchCase);

    // The first occurrence that begins at `from` or later; npos when none.
    std::size_t next(std::size_t from);
    // The last occurrence that begins before `before`; npos when none.
    std::size_t previous(std::size_t before);

private:
    void foldWindow(std::size_t base);

    std::u16string_view m_text;
    std::u16string m_pattern; // folded unless matching case
    bool m_matchCase;
    std::vector<char16_t> m_window; // folded text from m_windowBase on
    std::size_t m_windowBase = npos;
};

// The hit of a search for a selection starting at `start`: forward, the first
// occurrence beginning at start + 1 or later (the one at the selection itself
// is skipped); backward, the last one beginning before start. Overlapping
// occurrences count; there is no wrap. An empty pattern finds nothing.
std::optional<std::size_t> findText(std::u16string_view text, std::u16string_view pattern, std::size_t start,
                                    bool matchCase, bool searchDown);

// The number of occurrences Replace All replaces: from the start, each
// search beginning after the last hit.
std::size_t countAll(std::u16string_view text, std::u16string_view pattern, bool matchCase);

// Replace All from the start of the text, each search beginning after the
// text just inserted, computed in one pass. The result is handed out as
// changes in increasing order, in positions of the old text: [from, to)
// becomes `text`. The hits of one line make one change, and what a change
// would put back as it was (a common start or end) is left out of it, so
// an editor edits as little as it can.
struct ReplaceAllResult {
    std::size_t count = 0;     // occurrences replaced; 0: none found, nothing changed
    std::size_t caret = 0;     // after the last replacement, in the new text
    std::size_t firstHit = 0;  // the changed range of the old text
    std::size_t lastHitEnd = 0;
};
using ChangeSink = std::function<void(std::size_t from, std::size_t to, std::u16string_view text)>;
ReplaceAllResult replaceAll(std::u16string_view text, std::u16string_view pattern, std::u16string_view replacement,
                            bool matchCase, const ChangeSink& sink);

} // namespace find_replace
