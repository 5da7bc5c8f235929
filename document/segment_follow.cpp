// An edit followed within one segment: the reading goes on from the
// checkpoint above the edit until it meets an old checkpoint again.
#include "document/replace_range.h"
#include "document/segment_builder.h"

#include <utility>

namespace {

class SegmentFollower : public SegmentBuilder {
public:
    using SegmentBuilder::SegmentBuilder;

    // Goes on within `old`, which begins at line `start`, after `edit`, up
    // to `next` (none: the text's end): false at any other class header,
    // with `old` to be read whole.
    bool follow(Segment& old, int start, std::optional<SegmentStart> next, const SegmentEdit& edit)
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
        const auto reopen = [&](int index) {
            if (index < 0)
                return SegmentItem{ItemKind::Block};
            SegmentItem& i = item(index);
            const SegmentItem was = i;
            i.closed = false;
            return was;
        };
        m_reopened.clear();
        for (const OpenBracket& o : m_pairing.openBrackets())
            m_reopened.push_back(reopen(o.item));
        m_reopenedComment = reopen(m_comment);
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
        int lastLine = next ? next->line : m_table.lineCount() - 1;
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
            int headers = 0;
            if (r == 0 && old.header >= 0) {
                // The class's own header, unchanged: what stands before it is the segment's above.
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
                    const int ordinal = headers++;
                    if (!next || n != next->line || ordinal != next->header) {
                        outcome = Outcome::Header;
                        return false;
                    }
                    // The next class: what stands before it on its line, or a comment that ends there, is this one's last.
                    lastLine = k > 0 || ref.record().startsInComment() ? n : n - 1;
                    lastLine = std::max(lastLine, start);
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
        // The edit's brackets changed the reading of every line below it, up
        // to the segment's end.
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

private:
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
        // An item read again is never one kept from above the reading.
        const auto sameItem = [&](int old, int now) {
            if (old < m_base)
                return now == old;
            return now >= m_base && old + itemDelta == now;
        };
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
        // A bracket open there that a later "}" or the end left unclosed
        // (those open stand in text order).
        if (f.kind != FaultKind::UnclosedBracket)
            return false;
        const auto it = std::lower_bound(state.open.begin(), state.open.end(), f, [](const OpenBracket& o, const Fault& f) {
            return o.line != f.line ? o.line < f.line : o.column < f.column;
        });
        return it != state.open.end() && it->line == f.line && it->column == f.column;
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
        // What stays open across the meeting closes where it did: as it
        // stood before the reading opened it again, if it was open already
        // where the reading went on from.
        const auto carryClose = [&](int now, int was, const SegmentItem* reopened) {
            if (now < 0)
                return;
            const SegmentItem from = reopened ? *reopened : old.items[std::size_t(was)];
            SegmentItem& to = item(now);
            to.lastLine = mapLine(from.lastLine);
            to.closed = from.closed;
        };
        const std::vector<OpenBracket> none;
        const std::vector<OpenBracket>& openThen = kept > 0 ? old.checkpoints[kept - 1].state.open : none;
        const auto& open = m_pairing.openBrackets();
        for (std::size_t k = 0; k < open.size(); ++k) {
            const bool stillOpen = k < openThen.size() && open[k].item == openThen[k].item;
            carryClose(open[k].item, at.state.open[k].item, stillOpen ? &m_reopened[k] : nullptr);
        }
        const int commentThen = kept > 0 ? old.checkpoints[kept - 1].state.comment : -1;
        carryClose(m_comment, at.state.comment,
                   m_comment >= 0 && m_comment == commentThen ? &m_reopenedComment : nullptr);
        SegmentClass& cls = m_segment.cls;
        if (old.cls.bodyLine >= at.line) {
            cls.bodyLine = mapLine(old.cls.bodyLine);
            cls.bodyColumn = old.cls.bodyColumn;
        }
        if (old.cls.bodyLine >= at.line || m_classOpen) {
            cls.lastLine = mapLine(old.cls.lastLine);
            cls.closed = old.cls.closed;
        }

        // The faults in runs each in text order, merged: a script with
        // thousands of faults is not sorted again on every key.
        const auto merge = [](std::vector<Fault>& faults, std::size_t from, bool sorted) {
            const auto inOrder = [](const Fault& a, const Fault& b) {
                return a.line != b.line ? a.line < b.line : a.column < b.column;
            };
            const auto middle = faults.begin() + std::ptrdiff_t(from);
            if (!sorted)
                std::sort(middle, faults.end(), inOrder);
            std::inplace_merge(faults.begin(), middle, faults.end(), inOrder);
        };
        const bool handlersHold = sameHandlers(old, at);
        std::vector<Fault> faults = faultsBefore(old, kept);
        std::size_t run = faults.size();
        faults.insert(faults.end(), m_segment.faults.begin(), m_segment.faults.end());
        merge(faults, run, false);
        run = faults.size();
        for (const Fault& f : old.faults)
            if (f.kind == FaultKind::DuplicateHandler ? handlersHold : foundSince(f, at.line, at.state))
                faults.push_back(moved(f));
        merge(faults, run, true);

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
        if (!handlersHold) {
            run = faults.size();
            markDuplicateHandlers(old.items, faults);
            merge(faults, run, false);
        }
        old.faults = std::move(faults);

        std::vector<SegmentCheckpoint> later(std::make_move_iterator(old.checkpoints.begin() + std::ptrdiff_t(met)),
                                             std::make_move_iterator(old.checkpoints.end()));
        const int from = kept > 0 ? old.checkpoints[kept - 1].line : 0;
        // A key within a line moves none of them.
        const bool moves = m_shift != 0 || itemDelta != 0;
        for (SegmentCheckpoint& c : later) {
            if (!moves)
                break;
            c.line += m_shift;
            c.items += itemDelta;
            // Only brackets opened since the checkpoint gone on from move,
            // the last ones open: those of a script with many left open stay.
            for (auto o = c.state.open.rbegin(); o != c.state.open.rend() && o->line >= from; ++o) {
                o->line = mapLine(o->line);
                if (o->item >= 0)
                    o->item = mapItem(o->item, itemDelta);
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

    SegmentEdit m_edit;
    int m_shift = 0;
    // The items open where the reading went on from, as they were.
    std::vector<SegmentItem> m_reopened; // of each bracket open there
    SegmentItem m_reopenedComment{ItemKind::Comment};
};

} // namespace

bool followEdit(const LineTable& table, int start, std::optional<SegmentStart> next, Segment& segment,
                const SegmentEdit& edit)
{
    SegmentFollower follower(table, nullptr);
    return follower.follow(segment, start, next, edit);
}
