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

void BlockCommentIndex::rebuild(std::u16string_view text)
{
    m_marks.clear();
    constexpr std::size_t none = std::u16string_view::npos;
    std::size_t open = none, close = none; // last starts on the current line
    int line = 0;
    auto endLine = [&] {
        if (open != none || close != none)
            m_marks.set(line, open != none && (close == none || close < open));
        open = close = none;
        ++line;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n' || c == u'\r' || c == 0x2029) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endLine();
            continue;
        }
        if (i + 1 < text.size()) {
            if (c == u'/' && text[i + 1] == u'*')
                open = i;
            else if (c == u'*' && text[i + 1] == u'/')
                close = i;
        }
    }
    endLine();
}

bool BlockCommentIndex::startsInComment(int line) const
{
    const auto* above = m_marks.lastBefore(line);
    return above && above->second;
}
