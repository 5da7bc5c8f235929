#pragma once
// What the typing aids do, decided from line texts and positions alone; the
// view only applies the result (editor/typing_aids_view.cpp). Indentation is
// tab characters, nothing else. Positions and lengths are UTF-16 code units.
#include "document/code_part.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace typing_aids {

// The text of a line by its number, without its line break.
using LineSource = std::function<std::u16string(int line)>;

// The run of tabs at the start of the line.
int leadingTabs(std::u16string_view line);
bool isBlank(std::u16string_view line);
// Up to the first "//", wherever it stands.
using ::codePart;
// The last character of the code part that is not a tab, CR, LF or space; 0 when none.
char16_t lastCodeChar(std::u16string_view line);

// The nearest line above fromLine holding an open that no close between it
// and fromLine matches; close 0 finds the nearest open. -1 when none.
int findOpeningLine(const LineSource& lines, int fromLine, char16_t close, char16_t open);

// Does a character or string literal stay open at the end of the line?
bool endsInsideQuote(std::u16string_view line);

// Where the caret stands when the key arrives.
struct Caret {
    int line = 0;
    int column = 0;
    bool selection = false;
};

// A change inside one line, in offsets from its start. Afterwards the caret
// goes to caretColumn of that line, or stays where it is when that is -1.
struct LineEdit {
    int line = 0;
    int from = 0;
    int to = 0;
    std::u16string text;
    int caretColumn = -1;

    // False when the replacement equals what it replaces.
    bool changes(std::u16string_view lineText) const;
    int growth() const { return int(text.size()) - (to - from); }
};

// Tab or Shift+Tab over lines firstLine..lastLine: one edit per changed line,
// bottom line first, never on lastLine. Nothing when the lines are one.
std::optional<std::vector<LineEdit>> indentLines(const LineSource& lines, int firstLine, int lastLine, bool outdent);

// Enter: how many tabs the new line gets, from the text of the caret's line.
// Nothing when Enter gets no aid (a selection, or the very start of the text).
std::optional<int> newLineTabs(std::u16string_view lineText, Caret caret);

// findOpeningLine's answer, from wherever the caller keeps it.
using OpeningFinder = std::function<int(int fromLine, char16_t close, char16_t open)>;

// The edit of the caret's line before "{", a closing bracket or ":" goes in.
std::optional<LineEdit> openingBraceEdit(const LineSource& lines, const OpeningFinder& openingLine, Caret caret);
std::optional<LineEdit> closingBracketEdit(const LineSource& lines, const OpeningFinder& openingLine, Caret caret,
                                           char16_t bracket);
std::optional<LineEdit> colonEdit(const LineSource& lines, const OpeningFinder& openingLine, Caret caret);

struct Selection {
    int anchor = 0;
    int position = 0;
};

// Home, with or without Shift, on the line starting at lineStart; [start, end) is the selection.
Selection smartHome(std::u16string_view lineText, int lineStart, int start, int end, bool shift);

// The bracket Ctrl+] takes at a caret with nothing selected: the character
// after the caret when it is one of ( ) [ ] { }, else the one before it.
// Its position, or nothing. A line's text gives the same answer as the
// whole text, since a line break is no bracket.
std::optional<int> bracketAtCaret(std::u16string_view text, int caret);

// Ctrl+] over the whole text with the selection [start, end). caret: where
// the caret goes, if it moves; handled: a matching bracket was found.
struct BracketJump {
    std::optional<int> caret;
    bool handled = false;
};
BracketJump matchingBracket(std::u16string_view text, int start, int end);

} // namespace typing_aids
