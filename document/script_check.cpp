#include "document/script_check.h"

#include "document/name_words.h"

#include <algorithm>

namespace {

std::u16string lineNumber(int line)
{
    const std::string digits = std::to_string(line + 1);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string quoted(char16_t c)
{
    return std::u16string(u"\"") + c + u'"';
}

ProblemKind kindOf(FaultKind kind)
{
    switch (kind) {
    case FaultKind::UnclosedBracket: return ProblemKind::UnclosedBracket;
    case FaultKind::StrayBracket: return ProblemKind::StrayBracket;
    case FaultKind::MismatchedBracket: return ProblemKind::MismatchedBracket;
    case FaultKind::OpenString: return ProblemKind::OpenString;
    case FaultKind::UnclosedComment: return ProblemKind::UnclosedComment;
    case FaultKind::DuplicateClass: return ProblemKind::DuplicateClass;
    case FaultKind::DuplicateHandler: break;
    }
    return ProblemKind::DuplicateHandler;
}

std::u16string messageOf(const StructureFault& fault)
{
    switch (fault.kind) {
    case FaultKind::UnclosedBracket: return u"This " + quoted(fault.bracket) + u" is never closed.";
    case FaultKind::StrayBracket: return u"This " + quoted(fault.bracket) + u" closes nothing.";
    case FaultKind::MismatchedBracket:
        return quoted(fault.bracket) + u" closes " + quoted(fault.opener) + u" of line " + lineNumber(fault.otherLine)
               + u".";
    case FaultKind::OpenString: return u"This string is never closed.";
    case FaultKind::UnclosedComment: return u"This comment is never closed.";
    case FaultKind::DuplicateClass:
        return u"Class \"" + fault.name + u"\" is already defined on line " + lineNumber(fault.otherLine) + u".";
    case FaultKind::DuplicateHandler:
        return u"Handler \"" + fault.name + u"\" is already defined on line " + lineNumber(fault.otherLine) + u".";
    }
    return {};
}

Problem problemOf(const StructureFault& fault)
{
    return {kindOf(fault.kind), fault.at, fault.length, messageOf(fault)};
}

bool comesFirst(const Problem& a, const Problem& b)
{
    return a.at < b.at;
}

} // namespace

ScriptCheck ScriptCheck::run(const ScriptStructure& structure, GameNameSets names)
{
    ScriptCheck check;
    check.setNames(structure, std::move(names));
    return check;
}

void ScriptCheck::setNames(const ScriptStructure& structure, GameNameSets names)
{
    m_names = std::move(names);
    m_atWordsTold = name_words::atWordsTold(m_names.items, m_names.npcs);
    m_pageNamesTold = name_words::pageNamesTold(m_names.pages);
    m_unknownLines.clear();
    m_unknown = 0;
    if (!m_atWordsTold && !m_pageNamesTold)
        return;
    const LineTable& lines = structure.lines();
    lines.forLines(0, lines.lineCount() - 1, [&](int n, const LineRef& line) {
        int count = 0;
        forUnknownNames(line, [&](const Unknown&) { ++count; });
        if (count > 0) {
            m_unknownLines.set(n, count);
            m_unknown += count;
        }
        return true;
    });
}

template <typename F>
void ScriptCheck::forUnknownNames(const LineRef& line, F&& f) const
{
    for (const LineEvent& e : line.events()) {
        if (e.kind != LineEventKind::Name)
            continue;
        const std::u16string_view name = line.wordText(e.word);
        const bool unknown = name[0] == u'@'
                                 ? m_atWordsTold && !m_names.items.contains(name) && !m_names.npcs.contains(name)
                                 : m_pageNamesTold && !m_names.pages.contains(name);
        if (unknown)
            f(Unknown{e.column, int(name.size()), name});
    }
}

// A line keeps its entry while it holds unknown names: typing on a line of
// a script with many moves none of the entries after it.
void ScriptCheck::recount(const LineTable& lines, int n)
{
    int count = 0;
    forUnknownNames(lines.line(n), [&](const Unknown&) { ++count; });
    int* old = m_unknownLines.find(n);
    m_unknown += count - (old ? *old : 0);
    if (old && count > 0)
        *old = count;
    else if (old)
        m_unknownLines.erase(n);
    else if (count > 0)
        m_unknownLines.set(n, count);
}

void ScriptCheck::follow(const ScriptStructure& structure, const ScriptStructure::Change& change)
{
    if (change.oldLineCount != change.newLineCount) {
        m_unknownLines.forEachIn(change.firstLine, change.firstLine + change.oldLineCount,
                                 [&](int, int count) { m_unknown -= count; });
        m_unknownLines.replaceLines(change.firstLine, change.oldLineCount, change.newLineCount);
    }
    if (!m_atWordsTold && !m_pageNamesTold)
        return;
    const LineTable& lines = structure.lines();
    for (int n = change.firstLine; n <= change.lastLine && n < lines.lineCount(); ++n)
        recount(lines, n);
}

int ScriptCheck::count(const ScriptStructure& structure) const
{
    return structure.faultCount() + m_unknown;
}

Problem ScriptCheck::unknownProblem(int line, const Unknown& name) const
{
    return {ProblemKind::UnknownName, {line, name.column}, name.length, u"Unknown name: " + std::u16string(name.name)};
}

std::vector<Problem> ScriptCheck::problems(const ScriptStructure& structure, int firstLine, int lastLine) const
{
    std::vector<Problem> out;
    for (const StructureFault& fault : structure.faults(firstLine, lastLine))
        out.push_back(problemOf(fault));
    const std::size_t faults = out.size();
    const LineTable& lines = structure.lines();
    m_unknownLines.forEachIn(firstLine, lastLine + 1, [&](int n, int) {
        forUnknownNames(lines.line(n), [&](const Unknown& name) { out.push_back(unknownProblem(n, name)); });
    });
    std::inplace_merge(out.begin(), out.begin() + std::ptrdiff_t(faults), out.end(), comesFirst);
    return out;
}

std::optional<Problem> ScriptCheck::next(const ScriptStructure& structure, TextPoint point) const
{
    std::optional<Problem> found;
    if (const auto fault = structure.faultAfter(point))
        found = problemOf(*fault);
    const LineTable& lines = structure.lines();
    const auto& entries = m_unknownLines.entries();
    auto it = std::lower_bound(entries.begin(), entries.end(), point.line,
                               [](const auto& e, int line) { return e.first < line; });
    for (bool done = false; it != entries.end() && !done && (!found || it->first <= found->at.line); ++it) {
        forUnknownNames(lines.line(it->first), [&](const Unknown& name) {
            const TextPoint at{it->first, name.column};
            if (!done && at > point) {
                done = true;
                if (!found || at < found->at)
                    found = unknownProblem(it->first, name);
            }
        });
    }
    return found;
}

std::optional<Problem> ScriptCheck::previous(const ScriptStructure& structure, TextPoint point) const
{
    std::optional<Problem> found;
    if (const auto fault = structure.faultBefore(point))
        found = problemOf(*fault);
    const LineTable& lines = structure.lines();
    const auto& entries = m_unknownLines.entries();
    auto it = std::upper_bound(entries.begin(), entries.end(), point.line,
                               [](int line, const auto& e) { return line < e.first; });
    while (it != entries.begin() && (!found || std::prev(it)->first >= found->at.line)) {
        --it;
        std::optional<Problem> last;
        forUnknownNames(lines.line(it->first), [&](const Unknown& name) {
            if (TextPoint{it->first, name.column} < point)
                last = unknownProblem(it->first, name);
        });
        if (last) {
            if (!found || found->at < last->at)
                found = std::move(last);
            break;
        }
    }
    return found;
}
