#pragma once
// Splits one line of a script into the tokens that colouring classifies.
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

// Whether a token that starts with a quote runs to the end of its line
// without its closing quote (an escaped quote closes nothing).
bool IsUnclosedString(std::u16string_view lineText, Token token);
