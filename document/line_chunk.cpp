#include "document/line_chunk.h"

#include <algorithm>

namespace {

// Elements [from, to) of `v` become the whole of `with`, moving the tail once.
template <typename Container>
void replaceRange(Container& v, std::size_t from, std::size_t to, const Container& with)
{
    const std::size_t old = to - from;
    const std::size_t now = with.size();
    if (now > old)
        v.insert(v.begin() + std::ptrdiff_t(to), with.begin() + std::ptrdiff_t(old), with.end());
    else if (now < old)
        v.erase(v.begin() + std::ptrdiff_t(from + now), v.begin() + std::ptrdiff_t(to));
    std::copy(with.begin(), with.begin() + std::ptrdiff_t(std::min(old, now)), v.begin() + std::ptrdiff_t(from));
}

} // namespace

std::span<const LineEvent> LineChunk::events(int line) const
{
    const LineRecord& r = record(line);
    if (!r.startsInComment)
        return {m_events.data() + r.eventBegin, r.fromStart.eventCount};
    return {m_events.data() + r.eventBegin + r.fromStart.eventCount, r.afterComment.eventCount};
}

const LineWord& LineChunk::word(int line, std::uint32_t word) const
{
    return m_words[record(line).wordBegin + word];
}

std::u16string_view LineChunk::wordText(int line, std::uint32_t word) const
{
    const LineRecord& r = record(line);
    const LineWord& w = m_words[r.wordBegin + word];
    return std::u16string_view(m_text).substr(r.textBegin + w.offset, std::size_t(w.length));
}

std::uint32_t LineChunk::addWord(std::u16string_view lineText, int column, int length)
{
    const auto index = std::uint32_t(m_words.size() - m_next.wordBegin);
    m_words.push_back({column, length, std::uint32_t(m_text.size() - m_next.textBegin)});
    m_text.append(lineText.substr(std::size_t(column), std::size_t(length)));
    return index;
}

void LineChunk::endReading(LineReading reading, bool afterComment)
{
    const auto events = std::uint32_t(m_events.size() - m_next.eventBegin);
    if (afterComment) {
        reading.eventCount = events - m_next.fromStart.eventCount;
        m_next.afterComment = reading;
    } else {
        reading.eventCount = events;
        m_next.fromStart = reading;
    }
}

void LineChunk::endLine(int commentClose)
{
    m_next.commentClose = commentClose;
    m_lines.push_back(m_next);
    restartNext();
}

void LineChunk::restartNext()
{
    m_next = LineRecord{};
    m_next.eventBegin = std::uint32_t(m_events.size());
    m_next.wordBegin = std::uint32_t(m_words.size());
    m_next.textBegin = std::uint32_t(m_text.size());
}

LineChunk::Ends LineChunk::begins(int line) const
{
    if (line < lineCount()) {
        const LineRecord& r = record(line);
        return {r.eventBegin, r.wordBegin, r.textBegin};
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
        r.textBegin += std::uint32_t(from.text);
    }
    replaceRange(m_lines, std::size_t(first), std::size_t(first + count), lines);
    // Unsigned arithmetic: a shrinking share wraps round to the same sums.
    const auto events = std::uint32_t(with.m_events.size() - (to.events - from.events));
    const auto words = std::uint32_t(with.m_words.size() - (to.words - from.words));
    const auto text = std::uint32_t(with.m_text.size() - (to.text - from.text));
    for (std::size_t i = std::size_t(first) + with.m_lines.size(); i < m_lines.size(); ++i) {
        m_lines[i].eventBegin += events;
        m_lines[i].wordBegin += words;
        m_lines[i].textBegin += text;
    }
    restartNext();
}

void LineChunk::append(const LineChunk& from, int first, int count)
{
    const Ends start = from.begins(first);
    const Ends end = from.begins(first + count);
    const Ends here = begins(lineCount());
    m_events.insert(m_events.end(), from.m_events.begin() + std::ptrdiff_t(start.events),
                    from.m_events.begin() + std::ptrdiff_t(end.events));
    m_words.insert(m_words.end(), from.m_words.begin() + std::ptrdiff_t(start.words),
                   from.m_words.begin() + std::ptrdiff_t(end.words));
    m_text.append(from.m_text, start.text, end.text - start.text);
    for (int i = first; i < first + count; ++i) {
        LineRecord r = from.record(i);
        r.eventBegin = std::uint32_t(r.eventBegin - start.events + here.events);
        r.wordBegin = std::uint32_t(r.wordBegin - start.words + here.words);
        r.textBegin = std::uint32_t(r.textBegin - start.text + here.text);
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

void LineChunk::reserveLike(const LineChunk& like)
{
    m_lines.reserve(like.m_lines.size());
    m_events.reserve(like.m_events.size());
    m_words.reserve(like.m_words.size());
    m_text.reserve(like.m_text.size());
}
