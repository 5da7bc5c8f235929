#include "document/script_segments.h"

#include "document/bracket_pairing.h"
#include "document/replace_range.h"

#include <algorithm>
#include <string_view>

namespace {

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

    // Goes on within `old`, which begins at line `start`, after `edit`:
    // false at a class header, with `old` to be read whole.
    bool follow(Segment& old, int start, const SegmentEdit& edit)
    {
        m_start = start;
        m_old = &old;
        m_edit = edit;
        m_shift = edit.newCount - edit.oldCount;
        const std::vector<SegmentCheckpoint>& checkpoints = old.checkpoints;
        // Those at or above the first line read again stand as they were.
        const auto kept = std::size_t(std::upper_bound(checkpoints.begin(), checkpoints.end(), edit.rereadFirst,
                                                       [](int line, const SegmentCheckpoint& c) {
                                                           return line < c.line;
                                                       })
                                      - checkpoints.begin());
        m_segment.header = old.header;
        m_segment.items.clear();
        m_segment.faults.clear();
        m_segment.checkpoints.clear();
        const int from = kept > 0 ? checkpoints[kept - 1].line : 0;
        restore(kept > 0 ? checkpoints[kept - 1].state : SegmentState{});
        m_base = kept > 0 ? checkpoints[kept - 1].items : 0;
        m_lastCheckpoint = from;
        // What was open there closes again in the reading, or at its end;
        // where it closed before is kept for the meeting.
        m_reopened.clear();
        const auto reopen = [&](int index) {
            if (index < 0)
                return;
            SegmentItem& i = item(index);
            m_reopened.push_back({index, i});
            i.closed = false;
        };
        for (const OpenBracket& o : m_pairing.openBrackets())
            reopen(o.item);
        reopen(m_comment);
        // The class's body, if it opens below, opens again in the reading.
        m_segment.cls = old.cls;
        if (old.cls.bodyLine >= from) {
            m_segment.cls.bodyLine = m_segment.cls.bodyColumn = -1;
            m_segment.cls.lastLine = 0;
            m_segment.cls.closed = false;
        } else if (m_classOpen) {
            m_segment.cls.closed = false;
        }

        enum class Outcome { End, Met, Header } outcome = Outcome::End;
        std::size_t met = kept; // the old checkpoint the reading meets
        const int lastLine = m_table.lineCount() - 1;
        m_table.forLines(start + from, lastLine, [&](int n, const LineRef& ref) {
            const int r = n - start;
            if (r > from && r > edit.rereadLast) {
                while (met < checkpoints.size() && checkpoints[met].line < r - m_shift)
                    ++met;
                if (met < checkpoints.size() && checkpoints[met].line == r - m_shift && sameState(checkpoints[met])) {
                    outcome = Outcome::Met;
                    return false;
                }
            }
            if (r > 0)
                checkpointBefore(n);
            const auto events = ref.events();
            std::size_t k = 0;
            if (r == 0 && old.header >= 0) {
                // The class's own header, unchanged: what stands before it is the segment's above.
                int headers = 0;
                while (k < events.size() && !(events[k].kind == LineEventKind::ClassHeader && headers++ == old.header))
                    ++k;
                if (k == events.size()) {
                    outcome = Outcome::Header;
                    return false;
                }
                classHeader(n, ref, events[k], int(k));
                ++k;
            } else {
                lineStart(n, ref);
            }
            for (; k < events.size(); ++k) {
                if (events[k].kind == LineEventKind::ClassHeader) {
                    outcome = Outcome::Header;
                    return false;
                }
                event(n, events[k], int(k));
            }
            lineEnd(n, ref);
            return true;
        });
        switch (outcome) {
        case Outcome::Header: return false;
        case Outcome::Met: meet(old, kept, met); return true;
        case Outcome::End: break;
        }
        // The edit's brackets changed the reading of every line below it.
        std::vector<Fault> faults = faultsBefore(old, kept);
        faults.insert(faults.end(), m_segment.faults.begin(), m_segment.faults.end());
        m_segment.faults = std::move(faults);
        std::vector<SegmentItem> items = std::move(old.items);
        items.resize(std::size_t(m_base));
        items.insert(items.end(), m_segment.items.begin(), m_segment.items.end());
        m_segment.items = std::move(items);
        std::vector<SegmentCheckpoint> keptCheckpoints = std::move(old.checkpoints);
        keptCheckpoints.resize(kept);
        keptCheckpoints.insert(keptCheckpoints.end(), std::make_move_iterator(m_segment.checkpoints.begin()),
                     std::make_move_iterator(m_segment.checkpoints.end()));
        m_segment.checkpoints = std::move(keptCheckpoints);
        m_base = 0;
        m_old = nullptr;
        old = finish(lastLine, false);
        return true;
    }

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

private:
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

    // An old line as now, for lines outside those the edit replaced.
    int mapLine(int line) const { return line < m_edit.first ? line : line + m_shift; }
    bool mapsExactly(int line) const { return line < m_edit.first || line >= m_edit.first + m_edit.oldCount; }
    // An old item's index as now, from the checkpoint met with `itemDelta` items more.
    int mapItem(int index, int itemDelta) const { return index < m_base ? index : index + itemDelta; }

    // Whether the reading stands where the old one stood at `c`, as now.
    bool sameState(const SegmentCheckpoint& c) const
    {
        const int itemDelta = nextItem() - c.items;
        const auto sameLine = [&](int old, int now) { return mapsExactly(old) && mapLine(old) == now; };
        const auto sameItem = [&](int old, int now) { return old < 0 ? now == old : mapItem(old, itemDelta) == now; };
        const SegmentState& s = c.state;
        const auto& open = m_pairing.openBrackets();
        if (s.open.size() != open.size() || s.pending.kind != m_pending.kind || s.classOpen != m_classOpen
            || s.bracesInClass != m_bracesInClass || s.section != m_section || !sameItem(s.comment, m_comment))
            return false;
        if (s.pending.kind != PendingHeader::None
            && (s.pending.nextLine != m_pending.nextLine || s.pending.event != m_pending.event
                || !sameLine(s.pending.line, m_pending.line)))
            return false;
        for (std::size_t k = 0; k < open.size(); ++k) {
            const OpenBracket& a = s.open[k];
            const OpenBracket& b = open[k];
            if (a.bracket != b.bracket || a.role != b.role || a.inClass != b.inClass || a.column != b.column
                || !sameLine(a.line, b.line) || !sameItem(a.item, b.item))
                return false;
        }
        return true;
    }

    // Whether a fault of the old reading came after the state kept at line `line`.
    static bool foundSince(const Fault& f, int line, const SegmentState& state)
    {
        if (f.line >= line)
            return true;
        // A bracket open there that a later "}" or the end left unclosed.
        return f.kind == FaultKind::UnclosedBracket
               && std::any_of(state.open.begin(), state.open.end(),
                              [&](const OpenBracket& o) { return o.line == f.line && o.column == f.column; });
    }

    // The old reading's faults found before the checkpoint gone on from.
    std::vector<Fault> faultsBefore(const Segment& old, std::size_t kept) const
    {
        std::vector<Fault> out;
        if (kept == 0)
            return out;
        const SegmentCheckpoint& c = old.checkpoints[kept - 1];
        for (const Fault& f : old.faults)
            if (f.kind != FaultKind::DuplicateHandler && !foundSince(f, c.line, c.state))
                out.push_back(f);
        return out;
    }

    Fault moved(Fault f) const
    {
        f.line = mapLine(f.line);
        if (f.kind == FaultKind::MismatchedBracket || f.kind == FaultKind::DuplicateHandler)
            f.otherLine = mapLine(f.otherLine);
        return f;
    }

    // The handlers read again are the old ones on the same lines, none of
    // them on a line the edit read again: the old handlers' duplicates hold.
    bool sameHandlers(const Segment& old, const SegmentCheckpoint& met) const
    {
        const auto isHandler = [](const SegmentItem& i) { return i.kind == ItemKind::Handler; };
        auto a = old.items.begin() + m_base, aEnd = old.items.begin() + met.items;
        auto b = m_segment.items.begin(), bEnd = m_segment.items.end();
        for (;;) {
            a = std::find_if(a, aEnd, isHandler);
            b = std::find_if(b, bEnd, isHandler);
            if (a == aEnd || b == bEnd)
                return a == aEnd && b == bEnd;
            if (!mapsExactly(a->line) || mapLine(a->line) != b->line || a->event != b->event
                || (b->line >= m_edit.rereadFirst && b->line <= m_edit.rereadLast))
                return false;
            ++a;
            ++b;
        }
    }

    // The reading met the old one at checkpoint `met`: what follows is the
    // old reading's, moved by the lines the edit added.
    void meet(Segment& old, std::size_t kept, std::size_t met)
    {
        const SegmentCheckpoint& at = old.checkpoints[met];
        const int itemDelta = nextItem() - at.items;
        // What stays open across the meeting closes where it did.
        const auto carryClose = [&](int now, int was) {
            if (now < 0)
                return;
            SegmentItem from = old.items[std::size_t(was)];
            for (const auto& [index, before] : m_reopened)
                if (index == was)
                    from = before;
            SegmentItem& to = item(now);
            to.lastLine = mapLine(from.lastLine);
            to.closed = from.closed;
        };
        const auto& open = m_pairing.openBrackets();
        for (std::size_t k = 0; k < open.size(); ++k)
            carryClose(open[k].item, at.state.open[k].item);
        carryClose(m_comment, at.state.comment);
        SegmentClass& cls = m_segment.cls;
        if (old.cls.bodyLine >= at.line) {
            cls.bodyLine = mapLine(old.cls.bodyLine);
            cls.bodyColumn = old.cls.bodyColumn;
        }
        if (old.cls.bodyLine >= at.line || m_classOpen) {
            cls.lastLine = mapLine(old.cls.lastLine);
            cls.closed = old.cls.closed;
        }

        const bool handlersHold = sameHandlers(old, at);
        std::vector<Fault> faults = faultsBefore(old, kept);
        faults.insert(faults.end(), m_segment.faults.begin(), m_segment.faults.end());
        for (const Fault& f : old.faults)
            if (f.kind == FaultKind::DuplicateHandler ? handlersHold : foundSince(f, at.line, at.state))
                faults.push_back(moved(f));

        const std::size_t readItems = m_segment.items.size();
        replaceRange(old.items, std::size_t(m_base), std::size_t(at.items), std::move(m_segment.items));
        if (m_shift != 0) {
            for (std::size_t i = std::size_t(m_base) + readItems; i < old.items.size(); ++i) {
                SegmentItem& item = old.items[i];
                item.line += m_shift;
                if (item.kind == ItemKind::Handler || item.kind == ItemKind::List || item.kind == ItemKind::Block)
                    item.bodyLine += m_shift;
                if (item.kind != ItemKind::Section)
                    item.lastLine += m_shift;
            }
        }
        if (!handlersHold)
            markDuplicateHandlers(old.items, faults);
        sortFaults(faults);
        old.faults = std::move(faults);

        std::vector<SegmentCheckpoint> later(std::make_move_iterator(old.checkpoints.begin() + std::ptrdiff_t(met)),
                                             std::make_move_iterator(old.checkpoints.end()));
        for (SegmentCheckpoint& c : later) {
            c.line += m_shift;
            c.items += itemDelta;
            for (OpenBracket& o : c.state.open) {
                o.line = mapLine(o.line);
                if (o.item >= 0)
                    o.item = mapItem(o.item, itemDelta);
            }
            if (c.state.pending.kind != PendingHeader::None)
                c.state.pending.line = mapLine(c.state.pending.line);
            if (c.state.comment >= 0)
                c.state.comment = mapItem(c.state.comment, itemDelta);
        }
        old.checkpoints.resize(kept);
        old.checkpoints.insert(old.checkpoints.end(), std::make_move_iterator(m_segment.checkpoints.begin()),
                               std::make_move_iterator(m_segment.checkpoints.end()));
        old.checkpoints.insert(old.checkpoints.end(), std::make_move_iterator(later.begin()),
                               std::make_move_iterator(later.end()));
        old.cls = cls;
        old.lastLine += m_shift;
        m_old = nullptr;
        m_base = 0;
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
    SegmentEdit m_edit;
    int m_shift = 0;
    std::vector<std::pair<int, SegmentItem>> m_reopened; // as they were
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

bool followEdit(const LineTable& table, int start, Segment& segment, const SegmentEdit& edit)
{
    SegmentBuilder builder(table, nullptr);
    return builder.follow(segment, start, edit);
}
