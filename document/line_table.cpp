#include "document/line_table.h"

#include "document/text_lines.h"

#include <algorithm>

namespace {

// Small enough that an edit moves little, large enough that the chunks of
// a large text are few.
constexpr int kChunkLines = 128;

} // namespace

LineTable::LineTable()
{
    clearForReading();
    readLine(u"");
}

void LineTable::clearForReading()
{
    m_chunks.clear();
    m_firstLines.clear();
    m_chunks.emplace_back();
    m_firstLines.push_back(0);
    m_lineCount = 0;
}

LineRef LineTable::readLine(std::u16string_view text)
{
    if (m_chunks.back().lineCount() == kChunkLines) {
        LineChunk next;
        next.reserveLike(m_chunks.back());
        m_chunks.push_back(std::move(next));
        m_firstLines.push_back(m_lineCount);
    }
    LineChunk& chunk = m_chunks.back();
    const int index = chunk.lineCount();
    bool inComment = false;
    if (index > 0) {
        inComment = chunk.record(index - 1).endsInComment();
    } else if (m_chunks.size() > 1) {
        const LineChunk& above = m_chunks[m_chunks.size() - 2];
        inComment = above.record(above.lineCount() - 1).endsInComment();
    }
    m_reader.read(text, chunk);
    chunk.setStartsInComment(index, inComment);
    ++m_lineCount;
    return LineRef(chunk, index);
}

LineTable::Place LineTable::locate(int line) const
{
    const auto after = std::upper_bound(m_firstLines.begin(), m_firstLines.end(), line);
    const auto chunk = std::size_t(std::max<std::ptrdiff_t>(after - m_firstLines.begin() - 1, 0));
    return {chunk, line - m_firstLines[chunk]};
}

LineRef LineTable::line(int n) const
{
    const Place at = locate(n);
    return LineRef(m_chunks[at.chunk], at.index);
}

void LineTable::renumberFrom(std::size_t chunk)
{
    m_firstLines[0] = 0;
    for (std::size_t c = std::max<std::size_t>(chunk, 1); c < m_chunks.size(); ++c)
        m_firstLines[c] = m_firstLines[c - 1] + m_chunks[c - 1].lineCount();
    m_lineCount = m_firstLines.back() + m_chunks.back().lineCount();
}

// Keeps the chunk that an edit changed within bounds: a paste of many lines
// is cut into chunks of the usual size, and an emptied chunk goes.
bool LineTable::settleChunk(std::size_t c)
{
    LineChunk& chunk = m_chunks[c];
    if (chunk.lineCount() == 0 && m_chunks.size() > 1) {
        m_chunks.erase(m_chunks.begin() + std::ptrdiff_t(c));
        m_firstLines.erase(m_firstLines.begin() + std::ptrdiff_t(c));
        return true;
    }
    if (chunk.lineCount() <= 2 * kChunkLines)
        return false;
    std::vector<LineChunk> pieces;
    for (int from = kChunkLines; from < chunk.lineCount(); from += kChunkLines) {
        pieces.emplace_back();
        pieces.back().append(chunk, from, std::min(kChunkLines, chunk.lineCount() - from));
    }
    chunk.truncate(kChunkLines);
    m_chunks.insert(m_chunks.begin() + std::ptrdiff_t(c + 1), std::make_move_iterator(pieces.begin()),
                    std::make_move_iterator(pieces.end()));
    m_firstLines.insert(m_firstLines.begin() + std::ptrdiff_t(c + 1), pieces.size(), 0);
    return true;
}

LineTable::Reread LineTable::replace(int first, int oldCount, std::span<const std::u16string_view> lines)
{
    first = std::clamp(first, 0, m_lineCount);
    oldCount = std::clamp(oldCount, 0, m_lineCount - first);
    LineChunk fresh;
    for (std::u16string_view text : lines)
        m_reader.read(text, fresh);
    // A text keeps at least one line.
    if (fresh.lineCount() == 0 && oldCount == m_lineCount)
        m_reader.read(u"", fresh);
    const int newCount = fresh.lineCount();

    const Place from = locate(first);
    LineChunk& chunk = m_chunks[from.chunk];
    bool chunksChanged = false;
    if (from.index + oldCount <= chunk.lineCount()) {
        chunk.splice(from.index, oldCount, fresh);
    } else {
        chunksChanged = true;
        // The old lines reach into later chunks: what follows them in the
        // last of those joins the first, and the chunks between go.
        const Place to = locate(first + oldCount - 1);
        const LineChunk& last = m_chunks[to.chunk];
        fresh.append(last, to.index + 1, last.lineCount() - to.index - 1);
        chunk.splice(from.index, chunk.lineCount() - from.index, fresh);
        const auto gone = [&](auto& v) {
            v.erase(v.begin() + std::ptrdiff_t(from.chunk + 1), v.begin() + std::ptrdiff_t(to.chunk + 1));
        };
        gone(m_chunks);
        gone(m_firstLines);
    }
    chunksChanged = settleChunk(from.chunk) || chunksChanged;
    // Typing within a line moves no line. Chunks taken apart and cut again
    // may be as many as before, with other first lines.
    if (newCount != oldCount || chunksChanged)
        renumberFrom(from.chunk);

    const int reached = followComments(first, newCount);
    const int top = std::min(first, m_lineCount - 1);
    return {top, std::max({top, first + newCount - 1, reached})};
}

// Sets where each line from `first` on starts, through the new lines and
// on while that changes; the last line set.
int LineTable::followComments(int first, int newCount)
{
    if (first >= m_lineCount)
        return first - 1;
    bool inComment = first > 0 && line(first - 1).record().endsInComment();
    int n = first;
    for (auto [c, i] = locate(first); c < m_chunks.size(); ++c, i = 0) {
        LineChunk& chunk = m_chunks[c];
        for (; i < chunk.lineCount(); ++i, ++n) {
            if (n >= first + newCount && chunk.record(i).startsInComment() == inComment)
                return n - 1;
            chunk.setStartsInComment(i, inComment);
            inComment = chunk.record(i).endsInComment();
        }
    }
    return n - 1;
}
