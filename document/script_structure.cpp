#include "document/script_structure.h"

#include "document/bracket_pairing.h"
#include "document/replace_range.h"

#include <algorithm>
#include <unordered_set>

namespace {

std::optional<SectionKind> sectionOf(const SegmentItem& item)
{
    if (item.section == kNoSection)
        return std::nullopt;
    return SectionKind(item.section);
}

// The event that names an item or a class.
const LineEvent& eventAt(const LineRef& line, int index)
{
    return line.events()[std::size_t(index)];
}

} // namespace

ScriptStructure::ScriptStructure() : ScriptStructure(std::u16string_view()) {}

// Each line's classes are read as soon as the line is: its events are at hand.
ScriptStructure::ScriptStructure(std::u16string_view text)
{
    SegmentReader reader(m_lines, m_names, {0, -1}, std::nullopt, m_firstLines, m_segments);
    m_lines.assign(text, [&](int n, const LineRef& line) { reader.line(n, line); });
    reader.finish(m_lines.lineCount() - 1);
    for (const auto& segment : m_segments)
        m_segmentFaults += int(segment->faults.size());
}

ScriptStructure ScriptStructure::read(std::u16string_view text)
{
    return ScriptStructure(text);
}

void ScriptStructure::dropNames(const Segment& segment)
{
    m_names.removeDefinition(segment.cls.name);
    m_names.removeDerived(segment.cls.parent);
}

ScriptStructure::Change ScriptStructure::apply(int firstLine, int oldLineCount,
                                               std::span<const std::u16string_view> newLines)
{
    const int before = m_lines.lineCount();
    firstLine = std::clamp(firstLine, 0, before);
    oldLineCount = std::clamp(oldLineCount, 0, before - firstLine);
    const LineTable::Reread reread = m_lines.replace(firstLine, oldLineCount, newLines);
    const int shift = m_lines.lineCount() - before;

    // The segments that hold a line read again: from the last one that
    // begins above them (it may reach into them) to the first one that
    // begins below them, which is kept.
    const int lastOld = reread.last - shift;
    const auto begin = m_firstLines.begin(), end = m_firstLines.end();
    const auto above = std::lower_bound(begin, end, reread.first) - begin - 1;
    const auto firstRead = std::size_t(std::max<std::ptrdiff_t>(above, 0));
    // Lines put in at the very start take in the text before the first class.
    const auto firstKept = std::max(std::size_t(std::upper_bound(begin, end, lastOld) - begin), firstRead + 1);

    // Within one segment, with no class header among the lines read, the
    // segment follows the edit from its checkpoints.
    const int start = m_firstLines[firstRead];
    std::optional<SegmentStart> to;
    if (firstKept < m_segments.size())
        to = SegmentStart{m_firstLines[firstKept] + shift, at(firstKept).header};
    // A short one is read whole as soon.
    if (firstKept == firstRead + 1 && !at(firstRead).checkpoints.empty()
        && (at(firstRead).header < 0 || reread.first > start)) {
        Segment& segment = *m_segments[firstRead];
        const auto faultsBefore = int(segment.faults.size());
        const SegmentEdit edit{firstLine - start, oldLineCount, oldLineCount + shift, reread.first - start,
                               reread.last - start};
        if (followEdit(m_lines, start, to, segment, edit)) {
            m_segmentFaults += int(segment.faults.size()) - faultsBefore;
            if (shift != 0)
                for (std::size_t s = firstKept; s < m_firstLines.size(); ++s)
                    m_firstLines[s] += shift;
            return {firstLine, oldLineCount, oldLineCount + shift, reread.last};
        }
    }

    std::vector<int> lines;
    Segments segments;
    readSegments(m_lines, m_names, {m_firstLines[firstRead], at(firstRead).header}, to, lines, segments);

    const std::size_t readCount = segments.size();
    bool sameClasses = readCount == firstKept - firstRead;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        m_segmentFaults += int(segments[s]->faults.size());
        sameClasses = sameClasses && segments[s]->cls.name == at(firstRead + s).cls.name;
    }
    for (std::size_t s = firstRead; s < firstKept; ++s) {
        dropNames(at(s));
        m_segmentFaults -= int(at(s).faults.size());
    }
    if (!sameClasses)
        m_firstDefinitionsKnown = false;

    replaceRange(m_segments, firstRead, firstKept, std::move(segments));
    replaceRange(m_firstLines, firstRead, firstKept, std::move(lines));
    if (shift != 0)
        for (std::size_t s = firstRead + readCount; s < m_firstLines.size(); ++s)
            m_firstLines[s] += shift;

    return {firstLine, oldLineCount, oldLineCount + shift, reread.last};
}

std::size_t ScriptStructure::segmentAt(int line) const
{
    const auto after = std::upper_bound(m_firstLines.begin(), m_firstLines.end(), line);
    return std::size_t(std::max<std::ptrdiff_t>(after - m_firstLines.begin() - 1, 0));
}

// The segment a position falls in: on a header's line, what stands before
// the header belongs to the segment before.
std::size_t ScriptStructure::segmentOf(TextPoint point) const
{
    std::size_t s = segmentAt(point.line);
    while (s > 0 && m_firstLines[s] == point.line) {
        const LineRef line = m_lines.line(point.line);
        if (eventAt(line, at(s).cls.event).column <= point.column)
            break;
        --s;
    }
    return s;
}

ScriptClass ScriptStructure::classOf(std::size_t s) const
{
    const Segment& segment = at(s);
    const int first = m_firstLines[s];
    const LineRef header = m_lines.line(first);
    const LineEvent& e = eventAt(header, segment.cls.event);
    ScriptClass c;
    c.name = header.wordText(e.word);
    c.parent = header.wordText(e.word + 1);
    c.nameAt = {first, header.word(e.word).column};
    if (!c.parent.empty())
        c.parentAt = TextPoint{first, header.word(e.word + 1).column};
    c.firstLine = first;
    c.lastLine = first + segment.cls.lastLine;
    c.closed = segment.cls.closed;
    for (const SegmentItem& item : segment.items) {
        const int line = first + item.line;
        if (item.kind == ItemKind::Section) {
            c.sections.push_back({SectionKind(item.section), line});
            continue;
        }
        if (item.event < 0)
            continue;
        const LineRef ref = m_lines.line(line);
        const LineEvent& named = eventAt(ref, item.event);
        const std::u16string first16(ref.wordText(named.word));
        const std::u16string second(ref.wordText(named.word + 1));
        const TextPoint nameAt{line, ref.word(named.word + (item.kind == ItemKind::Handler ? 0 : 1)).column};
        switch (item.kind) {
        case ItemKind::Parameter: c.parameters.push_back({first16, second, nameAt, sectionOf(item)}); break;
        case ItemKind::Handler:
            c.handlers.push_back({first16, second, nameAt, line, first + item.lastLine, item.closed, sectionOf(item)});
            break;
        case ItemKind::List:
            c.lists.push_back({first16, second, nameAt, line, first + item.lastLine, item.closed, sectionOf(item)});
            break;
        default: break;
        }
    }
    return c;
}

std::vector<ScriptClass> ScriptStructure::classes() const
{
    std::vector<ScriptClass> out;
    for (std::size_t s = 0; s < m_segments.size(); ++s)
        if (at(s).header >= 0)
            out.push_back(classOf(s));
    return out;
}

std::vector<ScriptClass> ScriptStructure::classesOnLines(int firstLine, int lastLine) const
{
    std::vector<ScriptClass> out;
    const auto from = std::lower_bound(m_firstLines.begin(), m_firstLines.end(), firstLine) - m_firstLines.begin();
    for (auto s = std::size_t(from); s < m_segments.size() && m_firstLines[s] <= lastLine; ++s)
        if (at(s).header >= 0)
            out.push_back(classOf(s));
    return out;
}

int ScriptStructure::firstDefinition(const ClassNames::Entry* name) const
{
    if (!m_firstDefinitionsKnown) {
        m_firstDefinitions.clear();
        for (std::size_t s = 0; s < m_segments.size(); ++s)
            if (const auto* n = at(s).cls.name; n && n->second.definitions > 1)
                m_firstDefinitions.emplace(n, int(s));
        m_firstDefinitionsKnown = true;
    }
    const auto it = m_firstDefinitions.find(name);
    if (it != m_firstDefinitions.end())
        return it->second;
    for (std::size_t s = 0; s < m_segments.size(); ++s)
        if (at(s).cls.name == name)
            return int(s);
    return -1;
}

std::optional<ScriptClass> ScriptStructure::classNamed(std::u16string_view name) const
{
    const ClassNames::Entry* entry = m_names.find(name);
    if (!entry || entry->second.definitions == 0)
        return std::nullopt;
    return classOf(std::size_t(firstDefinition(entry)));
}

ClassLineage ScriptStructure::lineage(std::u16string_view name) const
{
    ClassLineage lineage;
    const ClassNames::Entry* entry = m_names.find(name);
    if (!entry)
        return lineage;
    lineage.derived = entry->second.derived;

    std::unordered_set<const ClassNames::Entry*> seen{entry};
    for (const ClassNames::Entry* name = entry; name && name->second.definitions > 0;) {
        const ClassNames::Entry* parent = at(std::size_t(firstDefinition(name))).cls.parent;
        if (!parent || !seen.insert(parent).second)
            break;
        lineage.parents.push_back(parent->first);
        name = parent;
    }

    // Every class whose chain of parents reaches the name, each counted once.
    std::unordered_multimap<const ClassNames::Entry*, const ClassNames::Entry*> children;
    for (const auto& segment : m_segments)
        if (segment->cls.name && segment->cls.parent)
            children.emplace(segment->cls.parent, segment->cls.name);
    std::vector<const ClassNames::Entry*> todo{entry};
    std::unordered_set<const ClassNames::Entry*> reached{entry};
    while (!todo.empty()) {
        const ClassNames::Entry* name = todo.back();
        todo.pop_back();
        const auto [from, to] = children.equal_range(name);
        for (auto it = from; it != to; ++it) {
            if (it->second == entry)
                continue;
            ++lineage.descendants;
            if (reached.insert(it->second).second)
                todo.push_back(it->second);
        }
    }
    return lineage;
}

ScriptPlace ScriptStructure::placeOf(int line) const
{
    ScriptPlace place;
    const std::size_t s = segmentAt(line);
    const Segment& segment = at(s);
    const int first = m_firstLines[s];
    if (segment.header < 0 || line > first + segment.cls.lastLine)
        return place;
    place.className = segment.cls.name->first;
    for (const SegmentItem& item : segment.items) {
        if ((item.kind != ItemKind::Handler && item.kind != ItemKind::List) || line < first + item.line
            || line > first + item.lastLine)
            continue;
        const LineRef ref = m_lines.line(first + item.line);
        const LineEvent& e = eventAt(ref, item.event);
        const bool handler = item.kind == ItemKind::Handler;
        place.memberName = ref.wordText(e.word + (handler ? 0 : 1));
        place.member = handler ? SymbolKind::Handler : SymbolKind::List;
        break;
    }
    return place;
}

std::vector<ScriptSymbol> ScriptStructure::symbols() const
{
    std::vector<ScriptSymbol> out;
    for (std::size_t s = 0; s < m_segments.size(); ++s) {
        const Segment& segment = at(s);
        if (segment.header < 0)
            continue;
        const int first = m_firstLines[s];
        const LineRef header = m_lines.line(first);
        const std::u16string& className = segment.cls.name->first;
        const int nameColumn = header.word(eventAt(header, segment.cls.event).word).column;
        out.push_back({SymbolKind::Class, className, {}, {first, nameColumn}});
        for (const SegmentItem& item : segment.items) {
            if (item.kind != ItemKind::Handler && item.kind != ItemKind::List)
                continue;
            const LineRef ref = m_lines.line(first + item.line);
            const LineEvent& e = eventAt(ref, item.event);
            const bool handler = item.kind == ItemKind::Handler;
            const std::uint32_t word = e.word + (handler ? 0 : 1);
            const SymbolKind kind = handler ? SymbolKind::Handler : SymbolKind::List;
            const TextPoint at{first + item.line, ref.word(word).column};
            out.push_back({kind, className, std::u16string(ref.wordText(word)), at});
        }
    }
    return out;
}

std::vector<FoldBlock> ScriptStructure::foldableBlocks() const
{
    std::vector<FoldBlock> out;
    for (std::size_t s = 0; s < m_segments.size(); ++s) {
        const Segment& segment = at(s);
        const int first = m_firstLines[s];
        const std::size_t from = out.size();
        auto add = [&](FoldKind kind, int firstLine, int lastLine, bool closed) {
            if (closed && lastLine > firstLine)
                out.push_back({kind, first + firstLine, first + lastLine});
        };
        if (segment.header >= 0)
            add(FoldKind::Class, segment.cls.bodyLine, segment.cls.lastLine, segment.cls.closed);
        for (const SegmentItem& item : segment.items) {
            switch (item.kind) {
            case ItemKind::Handler: add(FoldKind::Handler, item.bodyLine, item.lastLine, item.closed); break;
            case ItemKind::List: add(FoldKind::List, item.bodyLine, item.lastLine, item.closed); break;
            case ItemKind::Block: add(FoldKind::Braces, item.bodyLine, item.lastLine, item.closed); break;
            case ItemKind::Comment: add(FoldKind::Comment, item.line, item.lastLine, item.closed); break;
            default: break;
            }
        }
        // A comment above a class's "{" comes before its body.
        std::stable_sort(out.begin() + std::ptrdiff_t(from), out.end(), [](const FoldBlock& a, const FoldBlock& b) {
            return a.firstLine != b.firstLine ? a.firstLine < b.firstLine : a.lastLine > b.lastLine;
        });
    }
    return out;
}

namespace {

struct PairedBracket {
    std::uint8_t bracket;
    TextPoint at;
};

// Follows the pairing of one segment until the bracket asked for is settled.
struct PartnerSearch {
    TextPoint target;
    TextPoint closing; // the closing bracket at hand
    bool settled = false;
    std::optional<TextPoint> partner;

    void paired(const PairedBracket& o)
    {
        if (o.at == target) {
            partner = closing;
            settled = true;
        } else if (closing == target) {
            partner = o.at;
            settled = true;
        }
    }
    void unclosed(const PairedBracket& o) { settled = settled || o.at == target; }
    void stray() { settled = settled || closing == target; }
    void mismatched(const PairedBracket& o) { settled = settled || o.at == target || closing == target; }
};

} // namespace

BracketPartner ScriptStructure::partnerOf(TextPoint bracket) const
{
    if (bracket.line < 0 || bracket.line >= lineCount())
        return {};
    const auto events = m_lines.line(bracket.line).events();
    const auto it = std::find_if(events.begin(), events.end(), [&](const LineEvent& e) {
        return e.column == bracket.column && (e.kind == LineEventKind::Open || e.kind == LineEventKind::Close);
    });
    if (it == events.end())
        return {};

    const std::size_t s = segmentOf(bracket);
    const int first = m_firstLines[s];
    const int last = first + at(s).lastLine;
    const int header = at(s).header;
    const int next = s + 1 < m_segments.size() && m_firstLines[s + 1] <= last ? at(s + 1).header : -1;
    PartnerSearch search;
    search.target = bracket;
    BracketPairing<PairedBracket> pairing;
    m_lines.forLines(first, last, [&](int n, LineRef ref) {
        int headers = 0;
        bool inside = n > first || header < 0;
        for (const LineEvent& e : ref.events()) {
            if (e.kind == LineEventKind::ClassHeader) {
                const int ordinal = headers++;
                if (n == first && ordinal == header)
                    inside = true;
                else if (inside && n == last && ordinal == next)
                    return false;
                continue;
            }
            if (!inside)
                continue;
            const TextPoint here{n, e.column};
            if (e.kind == LineEventKind::Open) {
                pairing.open({e.detail, here});
            } else if (e.kind == LineEventKind::Close) {
                search.closing = here;
                pairing.close(e.detail, search);
            }
            if (search.settled)
                return false;
        }
        return true;
    });
    if (!search.settled)
        pairing.finish(search);
    return {true, search.partner};
}

namespace {

StructureFault commentFault(TextPoint at)
{
    StructureFault fault;
    fault.kind = FaultKind::UnclosedComment;
    fault.at = at;
    fault.length = 2;
    return fault;
}

} // namespace

// The "/*" of a comment still open at the end of the text.
std::optional<TextPoint> ScriptStructure::openComment() const
{
    int n = lineCount() - 1;
    if (!m_lines.line(n).record().endsInComment())
        return std::nullopt;
    for (; n >= 0; --n) {
        const LineRef line = m_lines.line(n);
        if (line.record().opensComment())
            return TextPoint{n, line.events().back().column};
    }
    return std::nullopt;
}

int ScriptStructure::faultCount() const
{
    const bool comment = m_lines.line(lineCount() - 1).record().endsInComment();
    return m_segmentFaults + m_names.duplicates() + (comment ? 1 : 0);
}

void ScriptStructure::segmentFaults(std::size_t s, std::vector<StructureFault>& out) const
{
    const Segment& segment = at(s);
    const int first = m_firstLines[s];
    if (const ClassNames::Entry* name = segment.cls.name; name && name->second.definitions > 1) {
        const int original = firstDefinition(name);
        if (original != int(s)) {
            const LineRef header = m_lines.line(first);
            const LineWord& word = header.word(eventAt(header, segment.cls.event).word);
            out.push_back({FaultKind::DuplicateClass, {first, word.column}, word.length, 0, 0,
                           m_firstLines[std::size_t(original)], name->first});
        }
    }
    for (const Fault& f : segment.faults) {
        StructureFault fault{f.kind, {first + f.line, f.column}, f.length, f.bracket, f.opener, first + f.otherLine,
                             {}};
        if (f.kind == FaultKind::DuplicateHandler) {
            const LineRef ref = m_lines.line(fault.at.line);
            for (const LineEvent& e : ref.events())
                if (e.kind == LineEventKind::HandlerHeader && ref.word(e.word).column == f.column)
                    fault.name = ref.wordText(e.word);
        }
        out.push_back(std::move(fault));
    }
}

std::vector<StructureFault> ScriptStructure::faults(int firstLine, int lastLine) const
{
    std::vector<StructureFault> all;
    std::size_t s = segmentAt(firstLine);
    while (s > 0 && m_firstLines[s - 1] + at(s - 1).lastLine >= firstLine)
        --s;
    for (; s < m_segments.size() && m_firstLines[s] <= lastLine; ++s)
        segmentFaults(s, all);
    if (const auto comment = openComment())
        all.push_back(commentFault(*comment));
    std::vector<StructureFault> out;
    for (StructureFault& f : all)
        if (f.at.line >= firstLine && f.at.line <= lastLine)
            out.push_back(std::move(f));
    std::stable_sort(out.begin(), out.end(),
                     [](const StructureFault& a, const StructureFault& b) { return a.at < b.at; });
    return out;
}

std::optional<StructureFault> ScriptStructure::faultAfter(TextPoint point) const
{
    std::optional<StructureFault> found;
    std::size_t s = segmentAt(std::max(point.line, 0));
    while (s > 0 && m_firstLines[s - 1] + at(s - 1).lastLine >= point.line)
        --s;
    std::vector<StructureFault> faults;
    for (; s < m_segments.size() && !found; ++s) {
        const Segment& segment = at(s);
        if (segment.faults.empty() && !(segment.cls.name && segment.cls.name->second.definitions > 1))
            continue;
        faults.clear();
        segmentFaults(s, faults);
        for (StructureFault& f : faults) {
            if (f.at > point) {
                found = std::move(f);
                break;
            }
        }
    }
    if (const auto comment = openComment(); comment && *comment > point && (!found || *comment < found->at))
        found = commentFault(*comment);
    return found;
}

std::optional<StructureFault> ScriptStructure::faultBefore(TextPoint point) const
{
    std::optional<StructureFault> found;
    std::vector<StructureFault> faults;
    for (std::size_t s = segmentAt(std::max(point.line, 0)) + 1; s-- > 0 && !found;) {
        const Segment& segment = at(s);
        if (segment.faults.empty() && !(segment.cls.name && segment.cls.name->second.definitions > 1))
            continue;
        faults.clear();
        segmentFaults(s, faults);
        for (auto f = faults.rbegin(); f != faults.rend(); ++f) {
            if (f->at < point) {
                found = std::move(*f);
                break;
            }
        }
    }
    if (const auto comment = openComment(); comment && *comment < point && (!found || *comment > found->at))
        found = commentFault(*comment);
    return found;
}
