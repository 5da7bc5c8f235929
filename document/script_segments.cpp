#include "document/script_segments.h"

#include "document/bracket_pairing.h"

#include <algorithm>
#include <string_view>

namespace {

enum class Role : std::uint8_t { Other, ClassBody, HandlerBody, ListBody };

struct OpenBracket {
    std::uint8_t bracket;
    Role role = Role::Other;
    bool inClass = false; // a brace inside the class body
    int line = 0;         // relative
    int column = 0;
    int item = -1; // the item its block belongs to
};

// A header waiting for its "{": on its own line right after it, or as the
// first code of the next line that has any.
struct Pending {
    enum Kind : std::uint8_t { None, Class, Handler, List, ListOrParameter } kind = None;
    bool nextLine = false;
    int line = 0;
    int event = 0;
};

class SegmentBuilder {
public:
    SegmentBuilder(const LineTable& table, ClassNames& names) : m_table(table), m_names(names) {}

    // Begins the next segment, keeping the room the last one took: a large
    // text has many small segments.
    void begin(SegmentStart start)
    {
        m_start = start.line;
        m_segment.header = start.header;
        m_segment.cls = {};
        m_segment.items.clear();
        m_segment.faults.clear();
        m_pairing.clear();
        m_pending = {};
        m_classOpen = false;
        m_bracesInClass = 0;
        m_section = kNoSection;
        m_comment = -1;
    }

    int firstLine() const { return m_start; }

    void classHeader(int line, const LineRef& ref, const LineEvent& e, int index)
    {
        m_segment.cls.event = index;
        m_segment.cls.name = m_names.addDefinition(ref.wordText(e.word));
        if (const std::u16string_view parent = ref.wordText(e.word + 1); !parent.empty())
            m_segment.cls.parent = m_names.addDerived(parent);
        if (Follow(e.detail) != Follow::Other)
            m_pending = {Pending::Class, Follow(e.detail) == Follow::LineEnd, rel(line), index};
    }

    void lineStart(int line, const LineRef& ref)
    {
        const LineRecord& record = ref.record();
        if (record.startsInComment() && record.closesComment() && m_comment >= 0) {
            close(item(m_comment), rel(line));
            m_comment = -1;
        }
        if (m_pending.kind != Pending::None && m_pending.nextLine && record.hasCode()) {
            const auto events = ref.events();
            const bool brace = !events.empty() && events[0].kind == LineEventKind::Open
                               && events[0].detail == kBrace && events[0].leading;
            if (!brace)
                dropPending();
        }
    }

    void event(int line, const LineEvent& e, int index)
    {
        m_line = rel(line);
        m_column = e.column;
        switch (e.kind) {
        case LineEventKind::Open: open(e); break;
        case LineEventKind::Close:
            m_bracket = e.detail;
            m_pairing.close(e.detail, *this);
            break;
        case LineEventKind::HandlerHeader:
            if (atClassLevel() && Follow(e.detail) != Follow::Other)
                m_pending = {Pending::Handler, Follow(e.detail) == Follow::LineEnd, m_line, index};
            break;
        case LineEventKind::Declaration:
            if (!atClassLevel())
                break;
            if (Follow(e.detail) == Follow::Brace)
                m_pending = {Pending::List, false, m_line, index};
            else if (Follow(e.detail) == Follow::LineEnd)
                m_pending = {Pending::ListOrParameter, true, m_line, index};
            else
                m_segment.items.push_back(member(ItemKind::Parameter, m_line, index));
            break;
        case LineEventKind::Label:
            if (atClassLevel()) {
                m_section = e.detail;
                SegmentItem label{ItemKind::Section};
                label.section = e.detail;
                label.line = m_line;
                m_segment.items.push_back(label);
            }
            break;
        case LineEventKind::OpenString:
            m_segment.faults.push_back({FaultKind::OpenString, 0, 0, m_line, e.column, 1, 0});
            break;
        case LineEventKind::ClassHeader:
        case LineEventKind::Name:
        case LineEventKind::CommentOpen: break;
        }
    }

    void lineEnd(int line, const LineRef& ref)
    {
        if (m_pending.kind != Pending::None && !m_pending.nextLine && m_pending.line == rel(line))
            dropPending();
        const LineRecord& record = ref.record();
        if (record.opensComment()) {
            SegmentItem comment{ItemKind::Comment};
            comment.line = rel(line);
            m_comment = int(m_segment.items.size());
            m_segment.items.push_back(comment);
        }
    }

    Segment finish(int lastLine)
    {
        const int last = std::max(rel(lastLine), 0);
        m_line = last;
        m_pairing.finish(*this);
        for (SegmentItem& i : m_segment.items)
            if (!i.closed && i.kind != ItemKind::Section && i.kind != ItemKind::Parameter)
                i.lastLine = last;
        if (m_segment.cls.bodyLine >= 0 && !m_segment.cls.closed)
            m_segment.cls.lastLine = last;
        dropPending();
        markDuplicateHandlers();
        std::sort(m_segment.faults.begin(), m_segment.faults.end(), [](const Fault& a, const Fault& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        m_segment.lastLine = last;
        Segment done;
        done.header = m_segment.header;
        done.lastLine = last;
        done.cls = m_segment.cls;
        done.items.assign(m_segment.items.begin(), m_segment.items.end());
        done.faults.assign(m_segment.faults.begin(), m_segment.faults.end());
        return done;
    }

    // How closing brackets turn out (BracketPairing's listener).
    void paired(const OpenBracket& o)
    {
        if (o.bracket == kBrace)
            closeBlock(o);
    }
    void unclosed(const OpenBracket& o)
    {
        m_segment.faults.push_back({FaultKind::UnclosedBracket, kOpenBrackets[o.bracket], 0, o.line, o.column, 1, 0});
        if (o.bracket == kBrace && o.inClass)
            --m_bracesInClass;
    }
    void stray()
    {
        m_segment.faults.push_back(
            {FaultKind::StrayBracket, kCloseBrackets[m_bracket], 0, m_line, m_column, 1, 0});
    }
    void mismatched(const OpenBracket& o)
    {
        m_segment.faults.push_back({FaultKind::MismatchedBracket, kCloseBrackets[m_bracket], kOpenBrackets[o.bracket],
                                    m_line, m_column, 1, o.line});
    }

private:
    int rel(int line) const { return line - m_start; }
    SegmentItem& item(int index) { return m_segment.items[std::size_t(index)]; }
    bool atClassLevel() const { return m_classOpen && m_bracesInClass == 0; }

    SegmentItem member(ItemKind kind, int line, int event) const
    {
        SegmentItem m{kind};
        m.section = m_section;
        m.line = line;
        m.event = event;
        m.lastLine = line;
        return m;
    }

    static void close(SegmentItem& i, int line)
    {
        i.lastLine = line;
        i.closed = true;
    }

    void open(const LineEvent& e)
    {
        OpenBracket o{e.detail};
        o.line = m_line;
        o.column = e.column;
        if (e.detail == kBrace) {
            const bool waitedFor = m_pending.nextLine ? m_line > m_pending.line && e.leading : m_line == m_pending.line;
            const bool takes = m_pending.kind != Pending::None && waitedFor;
            if (takes) {
                const Pending p = m_pending;
                m_pending = {};
                if (p.kind == Pending::Class) {
                    o.role = Role::ClassBody;
                    m_segment.cls.bodyLine = m_line;
                    m_segment.cls.bodyColumn = e.column;
                    m_classOpen = true;
                } else {
                    o.role = p.kind == Pending::Handler ? Role::HandlerBody : Role::ListBody;
                    const ItemKind kind = p.kind == Pending::Handler ? ItemKind::Handler : ItemKind::List;
                    SegmentItem m = member(kind, p.line, p.event);
                    m.bodyLine = m_line;
                    o.item = int(m_segment.items.size());
                    m_segment.items.push_back(m);
                }
            }
            if (o.role == Role::Other) {
                SegmentItem block{ItemKind::Block};
                block.line = block.bodyLine = m_line;
                o.item = int(m_segment.items.size());
                m_segment.items.push_back(block);
            }
            if (o.role != Role::ClassBody && m_classOpen) {
                o.inClass = true;
                ++m_bracesInClass;
            }
        }
        m_pairing.open(o);
    }

    void closeBlock(const OpenBracket& o)
    {
        if (o.role == Role::ClassBody) {
            m_segment.cls.lastLine = m_line;
            m_segment.cls.closed = true;
            m_classOpen = false;
            return;
        }
        if (o.inClass)
            --m_bracesInClass;
        close(item(o.item), m_line);
    }

    void dropPending()
    {
        if (m_pending.kind == Pending::ListOrParameter)
            m_segment.items.push_back(member(ItemKind::Parameter, m_pending.line, m_pending.event));
        m_pending = {};
    }

    void markDuplicateHandlers()
    {
        struct Named {
            std::u16string_view name;
            const SegmentItem* item;
        };
        const auto count = std::count_if(m_segment.items.begin(), m_segment.items.end(),
                                         [](const SegmentItem& i) { return i.kind == ItemKind::Handler; });
        if (count < 2)
            return;
        std::vector<Named> handlers;
        for (const SegmentItem& i : m_segment.items) {
            if (i.kind != ItemKind::Handler)
                continue;
            const LineRef ref = m_table.line(m_start + i.line);
            handlers.push_back({ref.wordText(ref.events()[std::size_t(i.event)].word), &i});
        }
        if (handlers.size() < 2)
            return;
        std::stable_sort(handlers.begin(), handlers.end(),
                         [](const Named& a, const Named& b) { return a.name < b.name; });
        for (std::size_t k = 1; k < handlers.size(); ++k) {
            if (handlers[k].name != handlers[k - 1].name)
                continue;
            std::size_t first = k - 1;
            while (first > 0 && handlers[first - 1].name == handlers[k].name)
                --first;
            const SegmentItem& again = *handlers[k].item;
            const LineRef ref = m_table.line(m_start + again.line);
            const LineWord& name = ref.word(ref.events()[std::size_t(again.event)].word);
            m_segment.faults.push_back(
                {FaultKind::DuplicateHandler, 0, 0, again.line, name.column, name.length, handlers[first].item->line});
        }
    }

    const LineTable& m_table;
    ClassNames& m_names;
    int m_start = 0;
    Segment m_segment; // the one being read
    BracketPairing<OpenBracket> m_pairing;
    Pending m_pending;
    bool m_classOpen = false;
    int m_bracesInClass = 0;
    std::uint8_t m_section = kNoSection;
    int m_comment = -1; // the item of the block comment open now
    // The event at hand.
    int m_line = 0;
    int m_column = 0;
    std::uint8_t m_bracket = 0;
};

} // namespace

struct SegmentReader::Builder : SegmentBuilder {
    using SegmentBuilder::SegmentBuilder;
};

SegmentReader::SegmentReader(const LineTable& table, ClassNames& names, SegmentStart from,
                             std::optional<SegmentStart> to, std::vector<int>& firstLines, Segments& segments)
    : m_builder(std::make_unique<Builder>(table, names)), m_from(from), m_to(to), m_firstLines(firstLines),
      m_segments(segments)
{
    m_builder->begin(from);
    m_firstLines.push_back(from.line);
}

SegmentReader::~SegmentReader() = default;

bool SegmentReader::line(int n, const LineRef& ref)
{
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
