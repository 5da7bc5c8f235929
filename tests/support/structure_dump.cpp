#include "support/structure_dump.h"

#include "document/text_lines.h"

#include <QString>

namespace {

const char* sectionName(std::optional<SectionKind> kind)
{
    if (!kind)
        return "-";
    switch (*kind) {
    case SectionKind::Parameter: return "parameter";
    case SectionKind::Property: return "property";
    case SectionKind::Handler: break;
    }
    return "handler";
}

// Appends in pieces: GCC 12 at -O3 warns of overlapping copies in chains of
// string concatenations.
template <typename... Parts>
void add(std::string& out, const Parts&... parts)
{
    (out.append(parts), ...);
}

std::string at(TextPoint p)
{
    std::string out;
    add(out, std::to_string(p.line), ":", std::to_string(p.column));
    return out;
}

std::string span(int first, int last, bool closed)
{
    std::string out;
    add(out, std::to_string(first), "-", std::to_string(last), closed ? "" : " open");
    return out;
}

} // namespace

std::string utf8(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size())).toStdString();
}

std::string describeClasses(const ScriptStructure& structure)
{
    std::string out;
    for (const ScriptClass& c : structure.classes()) {
        add(out, "class ", utf8(c.name), " @", at(c.nameAt));
        if (c.parentAt)
            add(out, " : ", utf8(c.parent), " @", at(*c.parentAt));
        add(out, " ", span(c.firstLine, c.lastLine, c.closed), "\n");
        for (const ScriptSection& s : c.sections)
            add(out, "  ", sectionName(s.kind), ": ", std::to_string(s.line), "\n");
        for (const ScriptParameter& p : c.parameters)
            add(out, "  ", utf8(p.type), " ", utf8(p.name), " @", at(p.nameAt), " in ", sectionName(p.section), "\n");
        for (const ScriptList& l : c.lists)
            add(out, "  ", utf8(l.kind), " ", utf8(l.name), " @", at(l.nameAt), " ",
                span(l.firstLine, l.lastLine, l.closed), " in ", sectionName(l.section), "\n");
        for (const ScriptHandler& h : c.handlers)
            add(out, "  EventHandler ", utf8(h.name), "(", utf8(h.arguments), ") @", at(h.nameAt), " ",
                span(h.firstLine, h.lastLine, h.closed), " in ", sectionName(h.section), "\n");
    }
    return out;
}

std::string describeFolds(const ScriptStructure& structure)
{
    static const char* const kKinds[] = {"class", "handler", "list", "braces", "comment"};
    std::string out;
    for (const FoldBlock& f : structure.foldableBlocks())
        add(out, kKinds[int(f.kind)], " ", std::to_string(f.firstLine), "-", std::to_string(f.lastLine), "\n");
    return out;
}

std::string describeSymbols(const ScriptStructure& structure)
{
    std::string out;
    for (const ScriptSymbol& s : structure.symbols()) {
        out += utf8(s.className);
        if (s.kind != SymbolKind::Class)
            add(out, s.kind == SymbolKind::Handler ? " > " : " = ", utf8(s.name));
        add(out, " @", at(s.at), "\n");
    }
    return out;
}

std::string describeProblems(const std::vector<Problem>& problems)
{
    std::string out;
    for (const Problem& p : problems)
        add(out, at(p.at), "+", std::to_string(p.length), " ", utf8(p.message), "\n");
    return out;
}

std::string describeAll(const ScriptStructure& structure, const std::vector<std::u16string>& lines)
{
    std::string out;
    add(out, describeClasses(structure), "symbols\n", describeSymbols(structure), "folds\n", describeFolds(structure),
        "problems\n");
    const ScriptCheck noNames;
    add(out, describeProblems(noNames.problems(structure, 0, structure.lineCount() - 1)));
    add(out, "count ", std::to_string(noNames.count(structure)), "\nplaces\n");
    for (int n = 0; n < structure.lineCount(); ++n) {
        const ScriptPlace place = structure.placeOf(n);
        add(out, std::to_string(n), " ", utf8(place.className), " ", utf8(place.memberName), "\n");
    }
    out += "partners\n";
    for (int n = 0; n < int(lines.size()); ++n) {
        for (int c = 0; c < int(lines[std::size_t(n)].size()); ++c) {
            if (std::u16string_view(u"{}()[]").find(lines[std::size_t(n)][std::size_t(c)]) == std::u16string_view::npos)
                continue;
            const BracketPartner p = structure.partnerOf({n, c});
            if (p.isCodeBracket)
                add(out, at({n, c}), " ", p.partner ? at(*p.partner) : std::string("none"), "\n");
        }
    }
    return out;
}

std::vector<std::u16string> linesOf(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    forEachLine(text, [&](std::u16string_view line) { lines.emplace_back(line); });
    return lines;
}

std::u16string joinLines(const std::vector<std::u16string>& lines)
{
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? u"\n" : u"") + lines[i];
    return text;
}
