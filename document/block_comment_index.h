#pragma once
// Answers "does this line start inside a /* comment?" without reading the
// lines above. The answer of the plain upward scan depends only on the nearest
// line above that holds "/*" or "*/", and on which of the two stands last on
// it, so that is all that is kept, per marked line.
#include "document/line_map.h"

#include <string_view>

enum class CommentMark { None, Opens, Closes };

// The mark a line leaves for the lines below it: Opens when its last "/*"
// stands after its last "*/" (or there is no "*/"). Strings and "//" are not
// looked at, and overlapping pairs count ("/*/" closes).
CommentMark commentMarkOf(std::u16string_view lineText);

class BlockCommentIndex {
public:
    void clear() { m_marks.clear(); }
    void setLine(int line, std::u16string_view text);
    void replaceLines(int first, int oldCount, int newCount) { m_marks.replaceLines(first, oldCount, newCount); }
    // Lines [first, first + oldCount) became the lines of `text` (its line
    // breaks those of the editing control): the index moves once, however
    // many lines came in.
    void replaceLines(int first, int oldCount, std::u16string_view text);

    bool startsInComment(int line) const;

    // Marks every line of a whole text in one pass.
    void rebuild(std::u16string_view text)
    {
        clear();
        replaceLines(0, 0, text);
    }

private:
    LineMap<bool> m_marks; // true: the line opens a comment
};
