#include "document/block_comment_index.h"

#include "document/control_lines.h"

#include <vector>

CommentMark commentMarkOf(std::u16string_view text)
{
    const auto open = text.rfind(u"/*");
    const auto close = text.rfind(u"*/");
    constexpr auto none = std::u16string_view::npos;
    if (open == none)
        return close == none ? CommentMark::None : CommentMark::Closes;
    return close == none || close < open ? CommentMark::Opens : CommentMark::Closes;
}

void BlockCommentIndex::setLine(int line, std::u16string_view text)
{
    const CommentMark mark = commentMarkOf(text);
    if (mark == CommentMark::None)
        m_marks.erase(line);
    else
        m_marks.set(line, mark == CommentMark::Opens);
}

void BlockCommentIndex::replaceLines(int first, int oldCount, std::u16string_view text)
{
    std::vector<LineMap<bool>::Entry> marks;
    int line = first;
    const int count = forEachControlLine(text, [&](std::u16string_view lineText) {
        if (const CommentMark mark = commentMarkOf(lineText); mark != CommentMark::None)
            marks.emplace_back(line, mark == CommentMark::Opens);
        ++line;
    });
    m_marks.replaceLines(first, oldCount, count, std::move(marks));
}

bool BlockCommentIndex::startsInComment(int line) const
{
    const auto* above = m_marks.lastBefore(line);
    return above && above->second;
}
