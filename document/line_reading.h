#pragma once
// Reads one line of a script into its events, from the tokens the colouring
// takes (GetNextToken) and by the colouring's comment rules: "//" ends the
// line's code, "/*" runs to the next "*/" (its own asterisk may serve, so
// "/*/" is whole), and a line that starts inside a comment is code only
// after its first "*/". The line is read both ways it may start, so that a
// comment opened or closed above it later needs no second reading.
#include "document/line_chunk.h"

#include <string_view>
#include <vector>

class LineReader {
public:
    // Appends the line to `into`.
    void read(std::u16string_view text, LineChunk& into);

    enum class TokenType : std::uint8_t { Word, Number, At, String, OpenString, Punct, Other };
    struct CodeToken {
        int start;
        int end; // exclusive
        TokenType type;
    };

private:
    LineReading readFrom(std::u16string_view text, int from, LineChunk& into);
    std::size_t statementAt(std::u16string_view text, std::size_t i, LineChunk& into);
    Follow followAfter(std::u16string_view text, std::size_t last) const;
    std::u16string_view tokenText(std::u16string_view text, std::size_t i) const;
    bool isPunct(std::u16string_view text, std::size_t i, char16_t c) const;
    bool isWord(std::size_t i) const { return i < m_tokens.size() && m_tokens[i].type == TokenType::Word; }

    std::vector<CodeToken> m_tokens;       // of the reading at hand, comments left out
    std::vector<std::size_t> m_statements; // its words that begin a statement
};
