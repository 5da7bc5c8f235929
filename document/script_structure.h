#pragma once
// The structure of a script, read from the tokens the colouring takes: its
// classes and what they hold, the symbols, the blocks that fold, the place
// of a line, the partner of a code bracket, and the faults of its brackets,
// strings, comments and duplicate names. Tolerant: what it does not
// understand it skips.
//
// It follows the text edit by edit: each edit reads only the lines it
// brought (a comment it opens or closes moves the lines below to their
// other reading, which each line already has) and reads again, from those
// lines' events, only the class they fall in, and within a long class (or a
// long text before the first class) only from the state kept above them to
// where the reading stands as it did (`followEdit`); an edit that brings or
// takes a class header reads the classes around it whole. A whole text is
// read by `read`, a function of the text alone that a worker can run.
#include "document/class_names.h"
#include "document/line_table.h"
#include "document/script_parts.h"
#include "document/script_segments.h"

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

class ScriptStructure {
public:
    // The empty text.
    ScriptStructure();
    static ScriptStructure read(std::u16string_view text);

    // Its class names are kept where its classes point to them.
    ScriptStructure(ScriptStructure&&) noexcept = default;
    ScriptStructure& operator=(ScriptStructure&&) noexcept = default;
    ScriptStructure(const ScriptStructure&) = delete;
    ScriptStructure& operator=(const ScriptStructure&) = delete;

    // What an edit changed: lines [firstLine, firstLine + oldLineCount)
    // became newLineCount lines, and lines firstLine to lastLine (numbered
    // as now) were read again or now start inside or outside a comment.
    struct Change {
        int firstLine = 0;
        int oldLineCount = 0;
        int newLineCount = 0;
        int lastLine = 0;
    };
    // Lines [firstLine, firstLine + oldLineCount) became `newLines` (texts
    // without their line breaks). Out-of-range lines are clamped to the text.
    Change apply(int firstLine, int oldLineCount, std::span<const std::u16string_view> newLines);

    int lineCount() const { return m_lines.lineCount(); }

    std::vector<ScriptClass> classes() const;
    // The classes whose headers stand on lines firstLine to lastLine: what
    // a view of the classes reads again after a change.
    std::vector<ScriptClass> classesOnLines(int firstLine, int lastLine) const;
    // The first class of that name.
    std::optional<ScriptClass> classNamed(std::u16string_view name) const;
    ClassLineage lineage(std::u16string_view name) const;
    ScriptPlace placeOf(int line) const;
    // Classes, then each one's handlers and lists, in text order.
    std::vector<ScriptSymbol> symbols() const;
    // In text order of their first lines, outer blocks first.
    std::vector<FoldBlock> foldableBlocks() const;
    // The partner of a code bracket, as the check pairs them.
    BracketPartner partnerOf(TextPoint bracket) const;

    int faultCount() const;
    // The faults on lines firstLine to lastLine, in text order.
    std::vector<StructureFault> faults(int firstLine, int lastLine) const;
    // The first fault that begins after `point`, the last that begins before it.
    std::optional<StructureFault> faultAfter(TextPoint point) const;
    std::optional<StructureFault> faultBefore(TextPoint point) const;

    const LineTable& lines() const { return m_lines; }

private:
    explicit ScriptStructure(std::u16string_view text);
    std::size_t segmentAt(int line) const;
    std::size_t segmentOf(TextPoint point) const;
    ScriptClass classOf(std::size_t segment) const;
    void dropNames(const Segment& segment);
    int firstDefinition(const ClassNames::Entry* name) const;
    std::optional<TextPoint> openComment() const;
    void segmentFaults(std::size_t s, std::vector<StructureFault>& out) const;

    LineTable m_lines;
    std::vector<int> m_firstLines; // of each segment
    Segments m_segments;
    const Segment& at(std::size_t s) const { return *m_segments[s]; }
    ClassNames m_names;
    int m_segmentFaults = 0;
    // The segment that first defines each duplicated name, found when asked.
    mutable std::unordered_map<const ClassNames::Entry*, int> m_firstDefinitions;
    mutable bool m_firstDefinitionsKnown = false;
};
