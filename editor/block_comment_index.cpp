#include "editor/block_comment_index.h"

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

bool BlockCommentIndex::startsInComment(int line) const
{
    const auto* above = m_marks.lastBefore(line);
    return above && above->second;
}
