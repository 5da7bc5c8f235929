#include "find_in_files/text_matcher.h"

#include "platform/text_units.h"
#include "platform/wide_ctype.h"

#include <QCoreApplication>
#include <QRegularExpressionMatchIterator>
#include <algorithm>
#include <vector>

namespace word_rule {

bool isWordUnit(char16_t c)
{
    return wide_ctype::isAlpha(c) || wide_ctype::isDigit(c) || c == u'_';
}

bool isWholeWord(std::u16string_view text, std::size_t offset, std::size_t length)
{
    if (length == 0)
        return true;
    const char16_t first = text[offset];
    const char16_t last = text[offset + length - 1];
    const bool name = first == u'@';
    if ((name || isWordUnit(first)) && offset > 0) {
        const char16_t before = text[offset - 1];
        if (isWordUnit(before) || before == u'@')
            return false;
    }
    const std::size_t end = offset + length;
    if (isWordUnit(last) && end < text.size()) {
        const char16_t after = text[end];
        if (isWordUnit(after) || (name && after == u'\''))
            return false;
    }
    return true;
}

} // namespace word_rule

namespace {

// A search without hits looks at the cancel flag after this many units.
constexpr std::size_t kWindow = std::size_t(1) << 18;

// The C library's one-to-one lower-casing, looked up rather than asked for
// each unit of every file.
const std::vector<char16_t>& foldTable()
{
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000);
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = wide_ctype::toLower(char16_t(c));
        return t;
    }();
    return table;
}

void fold(std::u16string_view text, std::u16string& out)
{
    const std::vector<char16_t>& table = foldTable();
    out.resize(text.size());
    std::transform(text.begin(), text.end(), out.begin(), [&table](char16_t c) { return table[c]; });
}

// A buffer kept for the next text, unless it grew past what scripts need.
void release(std::u16string& buffer)
{
    constexpr std::size_t kKept = std::size_t(4) << 20;
    if (buffer.capacity() > kKept)
        std::u16string().swap(buffer);
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The expression engine refuses a text with a lone surrogate half, and would
// find nothing in the whole file; U+FFFD in its place keeps every position.
std::optional<std::u16string> withoutLoneSurrogates(std::u16string_view text)
{
    std::optional<std::u16string> repaired;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        if (!isHighSurrogate(c) && !isLowSurrogate(c))
            continue;
        if (!repaired)
            repaired.emplace(text);
        (*repaired)[i] = u'\uFFFD';
    }
    return repaired;
}

// Lines end at CR, LF or CR LF for '^', '$' and '.', as the script's do.
const QString kLineBreakVerb = QStringLiteral("(*ANYCRLF)");

// Lookarounds that give an expression the whole-word rule of word_rule.
QString wholeWordExpression(const QString& pattern)
{
    const QString word = QStringLiteral("[\\p{L}\\p{Nd}_]");
    const QString wordOrAt = QStringLiteral("[\\p{L}\\p{Nd}_@]");
    // The \E ends a \Q the pattern may leave open, so the group still closes.
    return QStringLiteral("(?:(?!%2)|(?<!%2))(?:%3\\E)(?:(?<!%1)|(?!%1))").arg(word, wordOrAt, pattern);
}

QString invalidExpressionMessage(const QString& pattern, const QRegularExpression& expression, qsizetype shift)
{
    // One arg() call: a second would read a '%' in the pattern as its own.
    return QCoreApplication::translate("text_matcher", "\"%1\" is not a valid regular expression: %2 at offset %3.")
        .arg(pattern, expression.errorString(),
             QString::number(std::max<qsizetype>(0, expression.patternErrorOffset() - shift)));
}

} // namespace

std::optional<TextMatcher> TextMatcher::make(const TextQuery& query, QString* error)
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (query.findWhat.isEmpty())
        return fail(QCoreApplication::translate("text_matcher", "There is nothing to find."));
    TextMatcher matcher;
    matcher.m_matchCase = query.matchCase;
    matcher.m_wholeWord = query.wholeWord;
    if (!query.regularExpression) {
        const std::u16string_view units = qtext::units(query.findWhat);
        if (query.matchCase)
            matcher.m_plain = units;
        else
            fold(units, matcher.m_plain);
        return matcher;
    }
    QRegularExpression::PatternOptions options =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!query.matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    // The author's pattern alone first, so that an error's offset is one
    // in what was typed.
    const QRegularExpression typed(query.findWhat, options);
    if (!typed.isValid())
        return fail(invalidExpressionMessage(query.findWhat, typed, 0));
    const QString body = query.wholeWord ? wholeWordExpression(query.findWhat) : query.findWhat;
    QRegularExpression expression(kLineBreakVerb + body, options);
    if (!expression.isValid())
        return fail(invalidExpressionMessage(query.findWhat, expression, kLineBreakVerb.size()));
    // Compiled here, once, rather than by the first thread that matches.
    expression.optimize();
    matcher.m_pattern = std::move(expression);
    return matcher;
}

TextMatcher TextMatcher::copyForThread() const
{
    TextMatcher copy = *this;
    if (m_pattern) {
        copy.m_pattern.emplace(m_pattern->pattern(), m_pattern->patternOptions());
        copy.m_pattern->optimize();
    }
    return copy;
}

bool TextMatcher::findAll(std::u16string_view text, const std::atomic<bool>& cancel,
                          const std::function<bool(TextHit)>& sink)
{
    return m_pattern ? findPattern(text, cancel, sink) : findPlain(text, cancel, sink);
}

bool TextMatcher::findPlain(std::u16string_view text, const std::atomic<bool>& cancel,
                            const std::function<bool(TextHit)>& sink)
{
    if (!m_matchCase)
        fold(text, m_folded);
    const bool whole = findFolded(m_matchCase ? text : std::u16string_view(m_folded), text, cancel, sink);
    release(m_folded);
    return whole;
}

bool TextMatcher::findFolded(std::u16string_view haystack, std::u16string_view text, const std::atomic<bool>& cancel,
                             const std::function<bool(TextHit)>& sink) const
{
    const std::size_t m = m_plain.size();
    std::size_t from = 0;
    while (from + m <= haystack.size()) {
        if (cancel)
            return false;
        const std::size_t windowEnd = std::min(haystack.size(), from + kWindow + m - 1);
        const std::size_t at = haystack.substr(0, windowEnd).find(m_plain, from);
        if (at == std::u16string_view::npos) {
            from = windowEnd - m + 1;
            continue;
        }
        if (m_wholeWord && !word_rule::isWholeWord(text, at, m)) {
            from = at + 1;
            continue;
        }
        if (!sink({at, m}))
            return false;
        from = at + m;
    }
    return true;
}

bool TextMatcher::findPattern(std::u16string_view text, const std::atomic<bool>& cancel,
                              const std::function<bool(TextHit)>& sink) const
{
    const std::optional<std::u16string> repaired = withoutLoneSurrogates(text);
    const std::u16string_view subject = repaired ? std::u16string_view(*repaired) : text;
    QRegularExpressionMatchIterator matches =
        m_pattern->globalMatch(QStringView(subject.data(), qsizetype(subject.size())), 0,
                               QRegularExpression::NormalMatch,
                               QRegularExpression::DontCheckSubjectStringMatchOption);
    while (matches.hasNext()) {
        if (cancel)
            return false;
        const QRegularExpressionMatch match = matches.next();
        if (!sink({std::size_t(match.capturedStart()), std::size_t(match.capturedLength())}))
            return false;
    }
    return !cancel;
}
