#pragma once
// Splits one line of a script into the tokens that colouring classifies.
#include <array>
#include <string_view>

struct Token {
    int start = 0; // index of the first character
    int end = -1;  // index of the last character, inclusive; may be one past
                   // the line when a string ends in a lone backslash
    bool empty() const { return end < start; }
    int length() const { return end - start + 1; }
};

// The token that begins at `pos`; an empty token at the end of the line.
Token GetNextToken(std::u16string_view lineText, int pos);

// Which of GetNextToken's rules a token that begins with `c` falls under,
// in the order they are tried. A Punctuation token is `c` alone.
enum class TokenLead : unsigned char { Space, Quote, Square, Slash, At, Letter, Digit, Punctuation, Other };
TokenLead LeadOfNonAscii(char16_t c);
extern const std::array<TokenLead, 128> kAsciiTokenLeads;
inline TokenLead LeadOf(char16_t c)
{
    return c < 128 ? kAsciiTokenLeads[c] : LeadOfNonAscii(c);
}

// Whether a token that starts with a quote runs to the end of its line
// without its closing quote (an escaped quote closes nothing).
bool IsUnclosedString(std::u16string_view lineText, Token token);
