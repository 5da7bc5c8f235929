#include "editor/name_tokens.h"

#include "document/name_words.h"

bool isUnknown(NameTokenKind kind)
{
    return kind == NameTokenKind::UnknownAtName || kind == NameTokenKind::UnknownPage;
}

std::vector<NameToken> nameTokens(const LineColouring& colouring, std::u16string_view text)
{
    std::vector<NameToken> out;
    const int length = int(text.size());
    for (const ColouredSpan& span : colouring.spans) {
        const int end = std::min(span.end, length);
        if (span.start >= end)
            continue;
        const std::u16string_view word = text.substr(std::size_t(span.start), std::size_t(end - span.start));
        switch (span.tokenClass) {
        case TokenClass::ItemName:
            out.push_back({span.start, end, NameTokenKind::Item});
            break;
        case TokenClass::NpcName:
            out.push_back({span.start, end, NameTokenKind::Npc});
            break;
        case TokenClass::HtmlName:
            out.push_back({span.start, end, NameTokenKind::Page});
            break;
        case TokenClass::Plain:
            if (name_words::isAtWord(word))
                out.push_back({span.start, end, NameTokenKind::UnknownAtName});
            break;
        case TokenClass::String:
            if (name_words::isQuotedPageName(word))
                out.push_back({span.start, end, NameTokenKind::UnknownPage});
            break;
        default:
            break;
        }
    }
    return out;
}

std::optional<NameToken> nameTokenAt(const std::vector<NameToken>& tokens, int offset)
{
    std::optional<NameToken> before;
    for (const NameToken& token : tokens) {
        if (token.start <= offset && offset < token.end)
            return token;
        if (token.end == offset)
            before = token;
    }
    return before;
}

std::vector<NameToken> unknownNames(const std::vector<NameToken>& tokens, bool atNamesLoaded, bool pagesLoaded)
{
    std::vector<NameToken> out;
    for (const NameToken& token : tokens) {
        if ((token.kind == NameTokenKind::UnknownAtName && atNamesLoaded)
            || (token.kind == NameTokenKind::UnknownPage && pagesLoaded))
            out.push_back(token);
    }
    return out;
}
