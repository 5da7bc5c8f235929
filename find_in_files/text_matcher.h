#pragma once
// Finds a query's hits in the text of one file: code units compared as they
// are, or folded one to one without match case, or a regular expression.
// A whole word is what the script's tokens make a word: letters, digits and
// '_', and an '@' that begins a name belongs to it.
#include "find_in_files/find_in_files_options.h"

#include <QRegularExpression>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct TextHit {
    std::size_t offset = 0;
    std::size_t length = 0;
};

namespace word_rule {

bool isWordUnit(char16_t c);
// True when [offset, offset + length) neither continues nor is continued by
// a word: a hit that begins with a word unit or '@' follows no word unit and
// no '@'; one that ends with a word unit is followed by none, nor, inside an
// '@' name, by the apostrophe such names may hold.
bool isWholeWord(std::u16string_view text, std::size_t offset, std::size_t length);

} // namespace word_rule

class TextMatcher {
public:
    // Nothing, with the message to show in `error`, when the query cannot
    // be searched for: an empty text, or a regular expression that is not
    // valid (named with Qt's error and its offset in the pattern).
    static std::optional<TextMatcher> make(const TextQuery& query, QString* error);

    // Calls `sink` with each hit in order, hits never overlapping; a hit of
    // a regular expression may be empty. Returns false when it stopped
    // early: `cancel` was set (it is looked at often, also within a long
    // text without hits) or `sink` returned false. Not const: the matcher
    // keeps the buffer it folds texts into from one text to the next.
    bool findAll(std::u16string_view text, const std::atomic<bool>& cancel,
                 const std::function<bool(TextHit)>& sink);

    // A matcher of its own for another thread: Qt promises no more of a
    // regular expression than that distinct objects may match at once, and
    // copies share one object.
    TextMatcher copyForThread() const;

private:
    TextMatcher() = default;
    bool findPlain(std::u16string_view text, const std::atomic<bool>& cancel,
                   const std::function<bool(TextHit)>& sink);
    // In `haystack`, `text` folded or `text` itself; whole words by `text`.
    bool findFolded(std::u16string_view haystack, std::u16string_view text, const std::atomic<bool>& cancel,
                    const std::function<bool(TextHit)>& sink) const;
    bool findPattern(std::u16string_view text, const std::atomic<bool>& cancel,
                     const std::function<bool(TextHit)>& sink) const;

    std::u16string m_plain; // folded unless matching case
    bool m_matchCase = true;
    bool m_wholeWord = false;
    std::optional<QRegularExpression> m_pattern;
    std::u16string m_folded; // the last text searched without match case
};
