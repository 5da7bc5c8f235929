#include "document/line_chunk.h"

#include "document/replace_range.h"

#include "platform/control_text.h"

#include <algorithm>

static_assert(qtext::kTextLimit <= kMostEventsOnALine);


std::uint32_t LineChunk::addWord(std::u16string_view lineText, int column, int length)
{
    const auto index = std::uint32_t(m_words.size() - m_next.wordBegin);
    m_words.push_back({column, length, std::uint32_t(m_text.size())});
    m_text.append(lineText.substr(std::size_t(column), std::size_t(length)));
    return index;
}

void LineChunk::mergeEvents(std::size_t first, std::size_t middle)
{
    if (middle == m_events.size() || middle == first)
        return;
    std::inplace_merge(m_events.begin() + std::ptrdiff_t(first), m_events.begin() + std::ptrdiff_t(middle),
                       m_events.end(), [](const LineEvent& a, const LineEvent& b) { return a.column < b.column; });
}

void LineChunk::endReading(LineReading reading, bool afterComment)
{
    if (!afterComment)
        m_next.fromStartEvents = std::uint32_t(m_events.size() - m_next.eventBegin);
    m_next.setReading(reading, afterComment);
}

void LineChunk::endLine(bool closesComment)
{
    m_next.setClosesComment(closesComment);
    m_lines.push_back(m_next);
    restartNext();
}

void LineChunk::restartNext()
{
    m_next = LineRecord{};
    m_next.eventBegin = std::uint32_t(m_events.size());
    m_next.wordBegin = std::uint32_t(m_words.size());
}

LineChunk::Ends LineChunk::begins(int line) const
{
    if (line < lineCount()) {
        const LineRecord& r = record(line);
        return {r.eventBegin, r.wordBegin, r.wordBegin < m_words.size() ? m_words[r.wordBegin].offset : m_text.size()};
    }
    return {m_events.size(), m_words.size(), m_text.size()};
}

void LineChunk::splice(int first, int count, const LineChunk& with)
{
    const Ends from = begins(first);
    const Ends to = begins(first + count);
    replaceRange(m_events, from.events, to.events, with.m_events);
    replaceRange(m_words, from.words, to.words, with.m_words);
    replaceRange(m_text, from.text, to.text, with.m_text);

    std::vector<LineRecord> lines = with.m_lines;
    for (LineRecord& r : lines) {
        r.eventBegin += std::uint32_t(from.events);
        r.wordBegin += std::uint32_t(from.words);
    }
    replaceRange(m_lines, std::size_t(first), std::size_t(first + count), lines);
    // Unsigned arithmetic: a share that shrank wraps round to the same sums.
    const auto events = std::uint32_t(with.m_events.size() - (to.events - from.events));
    const auto words = std::uint32_t(with.m_words.size() - (to.words - from.words));
    const auto text = std::uint32_t(with.m_text.size() - (to.text - from.text));
    for (std::size_t i = std::size_t(first) + with.m_lines.size(); i < m_lines.size(); ++i) {
        m_lines[i].eventBegin += events;
        m_lines[i].wordBegin += words;
    }
    for (std::size_t w = from.words; w < from.words + with.m_words.size(); ++w)
        m_words[w].offset += std::uint32_t(from.text);
    for (std::size_t w = from.words + with.m_words.size(); w < m_words.size(); ++w)
        m_words[w].offset += text;
    restartNext();
}

void LineChunk::append(const LineChunk& from, int first, int count)
{
    const Ends start = from.begins(first);
    const Ends end = from.begins(first + count);
    const Ends here = begins(lineCount());
    m_events.insert(m_events.end(), from.m_events.begin() + std::ptrdiff_t(start.events),
                    from.m_events.begin() + std::ptrdiff_t(end.events));
    for (std::size_t w = start.words; w < end.words; ++w) {
        LineWord word = from.m_words[w];
        word.offset = std::uint32_t(word.offset - start.text + here.text);
        m_words.push_back(word);
    }
    m_text.append(from.m_text, start.text, end.text - start.text);
    for (int i = first; i < first + count; ++i) {
        LineRecord r = from.record(i);
        r.eventBegin = std::uint32_t(r.eventBegin - start.events + here.events);
        r.wordBegin = std::uint32_t(r.wordBegin - start.words + here.words);
        m_lines.push_back(r);
    }
    restartNext();
}

void LineChunk::truncate(int count)
{
    const Ends end = begins(count);
    m_events.resize(end.events);
    m_words.resize(end.words);
    m_text.resize(end.text);
    m_lines.resize(std::size_t(count));
    restartNext();
}

// With some room over: a chunk that needs a little more than the last one
// would otherwise take twice as much.
void LineChunk::reserveLike(const LineChunk& like)
{
    const auto roomy = [](std::size_t n) { return n + n / 8 + 16; };
    m_lines.reserve(like.m_lines.size());
    m_events.reserve(roomy(like.m_events.size()));
    m_words.reserve(roomy(like.m_words.size()));
    m_text.reserve(roomy(like.m_text.size()));
}
