#pragma once
// The reader of one segment from its lines' events, shared by a whole
// reading (script_segments.cpp) and an edit's (segment_follow.cpp); for
// those two files only.
#include "document/bracket_pairing.h"
#include "document/script_segments.h"

#include <algorithm>
#include <string_view>

class SegmentBuilder {
public:
    // Without names, a reading goes on in a segment whose class it keeps.
    SegmentBuilder(const LineTable& table, ClassNames* names) : m_table(table), m_names(names) {}

    // Begins the next segment, keeping the room the last one took: a large
    // text has many small segments.
    void begin(SegmentStart start)
    {
        m_start = start.line;
        m_segment.header = start.header;
        m_segment.cls = {};
        m_segment.items.clear();
        m_segment.faults.clear();
        m_segment.checkpoints.clear();
        restore({});
        m_base = 0;
        m_lastCheckpoint = 0;
    }

    // The state to keep at a checkpoint.
    SegmentState state() const
    {
        return {m_pairing.openBrackets(), m_pending, m_classOpen, m_bracesInClass, m_section, m_comment};
    }
    void restore(SegmentState state)
    {
        m_pairing.assign(std::move(state.open));
        m_pending = state.pending;
        m_classOpen = state.classOpen;
        m_bracesInClass = state.bracesInClass;
        m_section = state.section;
        m_comment = state.comment;
    }

    // Before line `line` is read: a checkpoint every kCheckpointLines lines.
    void checkpointBefore(int line)
    {
        if (rel(line) - m_lastCheckpoint < kCheckpointLines)
            return;
        m_lastCheckpoint = rel(line);
        m_segment.checkpoints.push_back({m_lastCheckpoint, nextItem(), state()});
    }

    int firstLine() const { return m_start; }

    void classHeader(int line, const LineRef& ref, const LineEvent& e, int index)
    {
        m_segment.cls.event = index;
        if (m_names) {
            m_segment.cls.name = m_names->addDefinition(ref.wordText(e.word));
            if (const std::u16string_view parent = ref.wordText(e.word + 1); !parent.empty())
                m_segment.cls.parent = m_names->addDerived(parent);
        }
        if (Follow(e.detail) != Follow::Other)
            m_pending = {PendingHeader::Class, Follow(e.detail) == Follow::LineEnd, rel(line), index};
    }

    void lineStart(int line, const LineRef& ref)
    {
        const LineRecord& record = ref.record();
        if (record.startsInComment() && record.closesComment() && m_comment >= 0) {
            close(item(m_comment), rel(line));
            m_comment = -1;
        }
        if (m_pending.kind != PendingHeader::None && m_pending.nextLine && record.hasCode()) {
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
                m_pending = {PendingHeader::Handler, Follow(e.detail) == Follow::LineEnd, m_line, index};
            break;
        case LineEventKind::Declaration:
            if (!atClassLevel())
                break;
            if (Follow(e.detail) == Follow::Brace)
                m_pending = {PendingHeader::List, false, m_line, index};
            else if (Follow(e.detail) == Follow::LineEnd)
                m_pending = {PendingHeader::ListOrParameter, true, m_line, index};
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
        if (m_pending.kind != PendingHeader::None && !m_pending.nextLine && m_pending.line == rel(line))
            dropPending();
        const LineRecord& record = ref.record();
        if (record.opensComment()) {
            SegmentItem comment{ItemKind::Comment};
            comment.line = rel(line);
            m_comment = nextItem();
            m_segment.items.push_back(comment);
        }
    }

    // Keeping the room its vectors took, or giving them up.
    Segment finish(int lastLine, bool keepRoom = true)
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
        markDuplicateHandlers(m_segment.items, m_segment.faults);
        sortFaults(m_segment.faults);
        m_segment.lastLine = last;
        if (!keepRoom)
            return std::move(m_segment);
        Segment done;
        done.header = m_segment.header;
        done.lastLine = last;
        done.cls = m_segment.cls;
        done.items.assign(m_segment.items.begin(), m_segment.items.end());
        done.faults.assign(m_segment.faults.begin(), m_segment.faults.end());
        done.checkpoints = std::move(m_segment.checkpoints);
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

protected:
    int rel(int line) const { return line - m_start; }
    // Items below m_base are the earlier segment's, read before the checkpoint gone on from.
    SegmentItem& item(int index)
    {
        return index < m_base ? m_old->items[std::size_t(index)] : m_segment.items[std::size_t(index - m_base)];
    }
    int nextItem() const { return m_base + int(m_segment.items.size()); }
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
            const bool takes = m_pending.kind != PendingHeader::None && waitedFor;
            if (takes) {
                const PendingHeader p = m_pending;
                m_pending = {};
                if (p.kind == PendingHeader::Class) {
                    o.role = BracketRole::ClassBody;
                    m_segment.cls.bodyLine = m_line;
                    m_segment.cls.bodyColumn = e.column;
                    m_classOpen = true;
                } else {
                    o.role = p.kind == PendingHeader::Handler ? BracketRole::HandlerBody : BracketRole::ListBody;
                    const ItemKind kind = p.kind == PendingHeader::Handler ? ItemKind::Handler : ItemKind::List;
                    SegmentItem m = member(kind, p.line, p.event);
                    m.bodyLine = m_line;
                    o.item = nextItem();
                    m_segment.items.push_back(m);
                }
            }
            if (o.role == BracketRole::Other) {
                SegmentItem block{ItemKind::Block};
                block.line = block.bodyLine = m_line;
                o.item = nextItem();
                m_segment.items.push_back(block);
            }
            if (o.role != BracketRole::ClassBody && m_classOpen) {
                o.inClass = true;
                ++m_bracesInClass;
            }
        }
        m_pairing.open(o);
    }

    void closeBlock(const OpenBracket& o)
    {
        if (o.role == BracketRole::ClassBody) {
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
        if (m_pending.kind == PendingHeader::ListOrParameter)
            m_segment.items.push_back(member(ItemKind::Parameter, m_pending.line, m_pending.event));
        m_pending = {};
    }

    static void sortFaults(std::vector<Fault>& faults)
    {
        std::sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
    }

    void markDuplicateHandlers(const std::vector<SegmentItem>& items, std::vector<Fault>& faults) const
    {
        struct Named {
            std::u16string_view name;
            const SegmentItem* item;
        };
        const auto count = std::count_if(items.begin(), items.end(),
                                         [](const SegmentItem& i) { return i.kind == ItemKind::Handler; });
        if (count < 2)
            return;
        std::vector<Named> handlers;
        for (const SegmentItem& i : items) {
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
            faults.push_back(
                {FaultKind::DuplicateHandler, 0, 0, again.line, name.column, name.length, handlers[first].item->line});
        }
    }

    const LineTable& m_table;
    ClassNames* m_names;
    int m_start = 0;
    Segment m_segment; // the one being read
    BracketPairing<OpenBracket> m_pairing;
    PendingHeader m_pending;
    bool m_classOpen = false;
    int m_bracesInClass = 0;
    std::uint8_t m_section = kNoSection;
    int m_comment = -1; // the item of the block comment open now
    int m_lastCheckpoint = 0;
    // Going on within an earlier reading of the segment: its items below m_base.
    Segment* m_old = nullptr;
    int m_base = 0;
    // The event at hand.
    int m_line = 0;
    int m_column = 0;
    std::uint8_t m_bracket = 0;
};
