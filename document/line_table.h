#pragma once
// Every line of a script with its events, in chunks of consecutive lines,
// and whether each starts inside a block comment. Replacing lines reads
// only the new ones: a block comment they open or close changes which of
// its two readings counts for each line below, up to the first line whose
// start does not change, without reading those lines again.
#include "document/line_chunk.h"
#include "document/line_reading.h"
#include "document/text_lines.h"

#include <span>
#include <string_view>
#include <vector>

// One line of the table, valid until the table changes.
class LineRef {
public:
    LineRef(const LineChunk& chunk, int index) : m_chunk(&chunk), m_index(index) {}
    const LineRecord& record() const { return m_chunk->record(m_index); }
    std::span<const LineEvent> events() const { return m_chunk->events(m_index); }
    const LineWord& word(std::uint32_t w) const { return m_chunk->word(m_index, w); }
    std::u16string_view wordText(std::uint32_t w) const { return m_chunk->wordText(m_index, w); }

private:
    const LineChunk* m_chunk;
    int m_index;
};

class LineTable {
public:
    // The empty text: one empty line.
    LineTable();
    // Reads a whole text, lines cut as forEachLine cuts them.
    static LineTable read(std::u16string_view text)
    {
        LineTable table;
        table.assign(text, [](int, const LineRef&) {});
        return table;
    }
    // The same in place, handing each line to afterLine(n, LineRef) as soon
    // as it is read, while the lines above it can be looked at too.
    template <typename F>
    void assign(std::u16string_view text, F&& afterLine)
    {
        clearForReading();
        forEachLine(text, [&](std::u16string_view line) {
            const int n = m_lineCount;
            afterLine(n, readLine(line));
        });
    }

    int lineCount() const { return m_lineCount; }
    LineRef line(int n) const;

    // Lines [first, first + oldCount) become `lines`. Gives the lines,
    // numbered as now, that were read or whose start changed: from `first`
    // to the last new line or the last line a comment change reached.
    struct Reread {
        int first = 0;
        int last = 0;
    };
    Reread replace(int first, int oldCount, std::span<const std::u16string_view> lines);

    // Calls f(n, LineRef) for lines first..last in order while f returns true.
    template <typename F>
    void forLines(int first, int last, F&& f) const
    {
        for (auto [c, i] = locate(first); c < m_chunks.size() && first <= last; ++c, i = 0)
            for (const LineChunk& chunk = m_chunks[c]; i < chunk.lineCount() && first <= last; ++i, ++first)
                if (!f(first, LineRef(chunk, i)))
                    return;
    }

private:
    struct Place {
        std::size_t chunk;
        int index;
    };
    Place locate(int line) const;
    void clearForReading();
    LineRef readLine(std::u16string_view text);
    void renumberFrom(std::size_t chunk);
    bool settleChunk(std::size_t chunk); // whether chunks were cut or dropped
    int followComments(int first, int newCount);

    std::vector<LineChunk> m_chunks;
    std::vector<int> m_firstLines; // of each chunk
    int m_lineCount = 0;
    LineReader m_reader;
};
