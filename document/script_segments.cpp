#include "document/script_segments.h"

#include "document/segment_builder.h"

#include <algorithm>
#include <string_view>

struct SegmentReader::Builder : SegmentBuilder {
    using SegmentBuilder::SegmentBuilder;
};

SegmentReader::SegmentReader(const LineTable& table, ClassNames& names, SegmentStart from,
                             std::optional<SegmentStart> to, std::vector<int>& firstLines, Segments& segments)
    : m_builder(std::make_unique<Builder>(table, &names)), m_from(from), m_to(to), m_firstLines(firstLines),
      m_segments(segments)
{
    m_builder->begin(from);
    m_firstLines.push_back(from.line);
}

SegmentReader::~SegmentReader() = default;

bool SegmentReader::line(int n, const LineRef& ref)
{
    if (n > m_builder->firstLine())
        m_builder->checkpointBefore(n);
    const auto events = ref.events();
    std::size_t k = 0;
    int headers = 0;
    if (n == m_from.line && m_from.header >= 0) {
        // The events before the header belong to the segment before.
        while (k < events.size() && !(events[k].kind == LineEventKind::ClassHeader && headers++ == m_from.header))
            ++k;
    }
    if (k < events.size() && n == m_from.line && m_from.header >= 0) {
        m_builder->classHeader(n, ref, events[k], int(k));
        ++k;
    } else {
        k = 0;
        headers = 0;
        m_builder->lineStart(n, ref);
    }
    for (; k < events.size(); ++k) {
        const LineEvent& e = events[k];
        if (e.kind != LineEventKind::ClassHeader) {
            m_builder->event(n, e, int(k));
            continue;
        }
        const SegmentStart next{n, headers++};
        // Whatever stands before the header on its line, or a comment that
        // ends there, is the segment's last.
        const bool reaches = k > 0 || ref.record().startsInComment();
        const int last = std::max(reaches ? n : n - 1, m_builder->firstLine());
        m_segments.push_back(std::make_unique<Segment>(m_builder->finish(last)));
        if (m_to && next.line == m_to->line && next.header == m_to->header) {
            m_done = true;
            return false;
        }
        m_firstLines.push_back(next.line);
        m_builder->begin(next);
        m_builder->classHeader(n, ref, e, int(k));
    }
    m_builder->lineEnd(n, ref);
    return true;
}

void SegmentReader::finish(int lastLine)
{
    if (!m_done)
        m_segments.push_back(std::make_unique<Segment>(m_builder->finish(lastLine)));
    m_done = true;
}

void readSegments(const LineTable& table, ClassNames& names, SegmentStart from, std::optional<SegmentStart> to,
                  std::vector<int>& firstLines, Segments& segments)
{
    const int lastLine = to ? to->line : table.lineCount() - 1;
    SegmentReader reader(table, names, from, to, firstLines, segments);
    table.forLines(from.line, lastLine, [&](int n, const LineRef& ref) { return reader.line(n, ref); });
    reader.finish(lastLine);
}
