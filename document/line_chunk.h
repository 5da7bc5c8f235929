#pragma once
// A run of consecutive lines with their events, words and kept text, stored
// flat: one array of each for all its lines, so that reading a large text
// allocates per chunk, not per line, and an edit moves only its chunk's
// share of them.
#include "document/line_events.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class LineChunk {
public:
    int lineCount() const { return int(m_lines.size()); }
    const LineRecord& record(int line) const { return m_lines[std::size_t(line)]; }
    void setStartsInComment(int line, bool starts) { m_lines[std::size_t(line)].setStartsInComment(starts); }

    // The events of the reading that counts for the line.
    std::span<const LineEvent> events(int line) const
    {
        const LineRecord& r = record(line);
        if (!r.startsInComment())
            return {m_events.data() + r.eventBegin, r.fromStartEvents};
        const std::size_t from = r.eventBegin + r.fromStartEvents;
        return {m_events.data() + from, eventEnd(line) - from};
    }
    const LineWord& word(int line, std::uint32_t word) const { return m_words[record(line).wordBegin + word]; }
    std::u16string_view wordText(int line, std::uint32_t word) const
    {
        const LineWord& w = this->word(line, word);
        return std::u16string_view(m_text).substr(w.offset, std::size_t(w.length));
    }

    // Appending a line, for the reader: its events and words as found, the
    // line's two readings, then the line.
    std::uint32_t addWord(std::u16string_view lineText, int column, int length);
    void addEvent(const LineEvent& event) { m_events.push_back(event); }
    // Events [first, middle) and [middle, end), each in column order, become one run in column order.
    void mergeEvents(std::size_t first, std::size_t middle);
    std::size_t eventCount() const { return m_events.size(); }
    void endReading(LineReading reading, bool afterComment);
    void endLine(bool closesComment);

    // Lines [first, first + count) become the lines of `with`.
    void splice(int first, int count, const LineChunk& with);
    // Appends lines [first, first + count) of `from`.
    void append(const LineChunk& from, int first, int count);
    // Drops the lines from `count` on.
    void truncate(int count);

    // Room for about as much as `like` holds.
    void reserveLike(const LineChunk& like);

private:
    struct Ends {
        std::size_t events, words, text;
    };
    Ends begins(int line) const;
    std::size_t eventEnd(int line) const
    {
        return line + 1 < lineCount() ? record(line + 1).eventBegin : m_events.size();
    }
    // The line to append next starts where the arrays end.
    void restartNext();

    std::vector<LineRecord> m_lines;
    std::vector<LineEvent> m_events;
    std::vector<LineWord> m_words;
    std::u16string m_text;
    // The line being appended.
    LineRecord m_next;
};
