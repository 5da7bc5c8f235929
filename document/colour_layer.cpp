#include "document/colour_layer.h"

#include "document/line_change_tracker.h"
#include "document/precise_document_layout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>

namespace {

QColor toQColor(Colour c)
{
    return QColor(int(redOf(c)), int(greenOf(c)), int(blueOf(c)));
}

} // namespace

ColourLayer::ColourLayer(QTextDocument* document) : QObject(document), m_document(document) {}

ColourRuns ColourLayer::runsOf(int line) const
{
    const ColourRuns* runs = m_lines.find(line);
    return runs ? *runs : ColourRuns{};
}

void ColourLayer::store(int line, ColourRuns runs)
{
    colour_runs::normalise(runs);
    const ColourRuns* current = m_lines.find(line);
    if (current ? *current == runs : runs.empty())
        return; // recolouring a line as it was costs no layout
    m_lastLookup = {};
    if (runs.empty())
        m_lines.erase(line);
    else
        m_lines.set(line, std::move(runs));
    markDirty(line);
}

void ColourLayer::markDirty(int line)
{
    if (m_batchDepth == 0) {
        show(line);
        return;
    }
    if (std::find(m_dirty.begin(), m_dirty.end(), line) == m_dirty.end())
        m_dirty.push_back(line);
}

const QTextCharFormat& ColourLayer::formatFor(Colour foreground, Colour background)
{
    // Formats are shared; one per colour pair keeps laying a line down cheap.
    const quint64 key = quint64(foreground) << 32 | background;
    auto it = m_formats.find(key);
    if (it == m_formats.end()) {
        QTextCharFormat format;
        format.setForeground(toQColor(foreground));
        if (background != kWhite) // the base is white already
            format.setBackground(toQColor(background));
        it = m_formats.emplace(key, format).first;
    }
    return it->second;
}

void ColourLayer::show(int line)
{
    const QTextBlock block = m_document->findBlockByNumber(line);
    if (!block.isValid() || !applyFormats(line, block))
        return;
    // setFormats leaves a change pending in the document; marking the block
    // dirty right after hands it to the layout instead of the next edit.
    m_showing = true;
    m_document->markContentsDirty(block.position(), block.length());
    m_showing = false;
}

bool ColourLayer::applyFormats(int line, const QTextBlock& block)
{
    const int textLength = block.length() - 1;
    int shownFrom = 0, shownTo = textLength;
    if (textLength > kLongLine) {
        const auto [caretLine, caretColumn] = m_caret ? m_caret() : std::pair(-1, 0);
        const int centre = line == caretLine ? std::min(caretColumn, textLength) : 0;
        shownFrom = std::max(0, centre - kShownAround);
        shownTo = std::min(textLength, centre + kShownAround);
        if (line == caretLine) {
            m_shownLine = line;
            m_shownCentre = centre;
        }
    }
    QList<QTextLayout::FormatRange> formats;
    if (const ColourRuns* runs = m_lines.find(line)) {
        int start = 0;
        for (const ColourRun& run : *runs) {
            const int from = std::max(start, shownFrom);
            const int to = std::min(start + run.length, shownTo);
            if (to > from && !(run.foreground == kBlack && run.background == kWhite))
                formats.append({from, to - from, formatFor(run.foreground, run.background)});
            start += run.length;
            if (start >= shownTo)
                break;
        }
    }
    if (const LineMarks* marks = m_marks.find(line)) {
        QTextCharFormat wave;
        wave.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        wave.setUnderlineColor(QColor(255, 0, 0));
        for (const LineMark& mark : *marks) {
            const int from = std::max(mark.start, shownFrom);
            const int to = std::min(mark.end, shownTo);
            if (to > from)
                formats.append({from, to - from, wave}); // merged over the colours
        }
    }
    QTextLayout* layout = block.layout();
    if (formats.isEmpty() && layout->formats().isEmpty())
        return false;
    if (auto* precise = qobject_cast<PreciseDocumentLayout*>(m_document->documentLayout()))
        precise->keepRectBeforeFormats(block);
    layout->setFormats(formats);
    return true;
}

bool ColourLayer::followCaret()
{
    if (!m_caret)
        return false;
    const auto [line, column] = m_caret();
    const QTextBlock block = m_document->findBlockByNumber(line);
    if (!block.isValid() || block.length() - 1 <= kLongLine)
        return false;
    if (line == m_shownLine && std::abs(column - m_shownCentre) < kShownAround / 2)
        return false; // still well inside what is shown
    // Shown again even when nothing is coloured there yet: it is where
    // what is shown is centred from now on.
    m_shownLine = line;
    m_shownCentre = std::min(column, block.length() - 1);
    if (m_lines.find(line) || m_marks.find(line))
        markDirty(line);
    return true;
}

void ColourLayer::flush()
{
    std::vector<int> dirty;
    dirty.swap(m_dirty);
    if (dirty.size() == 1) {
        show(dirty.front()); // one line: only that line is laid out again
        return;
    }
    // Many lines: one notice for all of them, so the layout redoes them
    // lazily and the viewport repaints once.
    int from = -1, to = -1;
    for (int line : dirty) {
        const QTextBlock block = m_document->findBlockByNumber(line);
        if (!block.isValid() || !applyFormats(line, block))
            continue;
        from = from < 0 ? block.position() : std::min(from, block.position());
        to = std::max(to, block.position() + block.length());
    }
    if (from < 0)
        return;
    m_showing = true;
    m_document->markContentsDirty(from, to - from);
    m_showing = false;
}

void ColourLayer::beginBatch()
{
    ++m_batchDepth;
}

void ColourLayer::endBatch()
{
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        flush();
}

void ColourLayer::setRange(int start, int end, Colour foreground, std::optional<Colour> background)
{
    const int limit = m_document->characterCount(); // the last line's break included
    start = std::max(start, 0);
    end = std::min(end, limit);
    if (start >= end)
        return;

    Batch batch(*this);
    QTextBlock block = m_document->findBlock(start);
    const bool toDefault = foreground == kBlack && background == kWhite;
    if (toDefault) {
        // Only lines that carry colours can change.
        const int firstLine = block.blockNumber();
        const int lastLine = m_document->findBlock(std::min(end, limit - 1)).blockNumber();
        // Plain text again is unmarked too.
        std::vector<int> marked;
        m_marks.forEachIn(firstLine, lastLine + 1, [&](int line, const LineMarks&) { marked.push_back(line); });
        for (int line : marked) {
            m_marks.erase(line);
            markDirty(line);
        }
        std::vector<int> coloured;
        m_lines.forEachIn(firstLine, lastLine + 1, [&](int line, const ColourRuns&) { coloured.push_back(line); });
        for (int line : coloured) {
            const QTextBlock b = m_document->findBlockByNumber(line);
            ColourRuns runs = runsOf(line);
            colour_runs::paint(runs, b.length(), start - b.position(), end - b.position(), foreground, background);
            store(line, std::move(runs));
        }
        return;
    }
    for (; block.isValid() && block.position() < end; block = block.next()) {
        ColourRuns runs = runsOf(block.blockNumber());
        colour_runs::paint(runs, block.length(), start - block.position(), end - block.position(),
                           foreground, background);
        store(block.blockNumber(), std::move(runs));
    }
}

void ColourLayer::setRuns(int start, const ColourRuns& runs)
{
    const int limit = m_document->characterCount();
    const int end = std::min(start + colour_runs::span(runs), limit);
    start = std::max(start, 0);
    if (start >= end)
        return;
    Batch batch(*this);
    QTextBlock block = m_document->findBlock(start);
    int line = block.blockNumber();
    for (int position = block.position(); block.isValid() && position < end; block = block.next(), ++line) {
        const int length = block.length();
        const int from = std::max(start, position);
        const int to = std::min(end, position + length);
        ColourRuns current = runsOf(line);
        if (from == start && to == end)
            colour_runs::overlay(current, length, from - position, runs);
        else
            colour_runs::overlay(current, length, from - position, colour_runs::slice(runs, from - start, to - start));
        store(line, std::move(current));
        position += length;
    }
}

void ColourLayer::reset()
{
    std::vector<int> coloured;
    for (const auto& entry : m_lines.entries())
        coloured.push_back(entry.first);
    m_lines.clear();
    m_coloured.clear();
    m_lastLookup = {};
    Batch batch(*this);
    for (int line : coloured)
        markDirty(line);
}

ColourPair ColourLayer::colourAt(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid())
        return {};
    const int line = block.blockNumber();
    const ColourRuns* runs = m_lines.find(line);
    if (!runs)
        return {};
    // Asked position by position along a line, a walk from the line's start
    // each time would make reading a long line cost its length squared.
    const int offset = position - block.position();
    Lookup& last = m_lastLookup;
    if (last.runs != runs || last.line != line || offset < last.runStart)
        last = {runs, line, 0, 0};
    while (last.run < runs->size() && offset >= last.runStart + (*runs)[last.run].length) {
        last.runStart += (*runs)[last.run].length;
        ++last.run;
    }
    if (last.run == runs->size())
        return {};
    const ColourRun& run = (*runs)[last.run];
    return {run.foreground, run.background};
}

void ColourLayer::setMarks(int line, LineMarks marks)
{
    const LineMarks* current = m_marks.find(line);
    if (current ? *current == marks : marks.empty())
        return;
    if (marks.empty())
        m_marks.erase(line);
    else
        m_marks.set(line, std::move(marks));
    markDirty(line);
}

void ColourLayer::clearMarks()
{
    std::vector<int> marked;
    for (const auto& entry : m_marks.entries())
        marked.push_back(entry.first);
    m_marks.clear();
    Batch batch(*this);
    for (int line : marked)
        markDirty(line);
}

bool ColourLayer::markedAt(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    const LineMarks* marks = block.isValid() ? m_marks.find(block.blockNumber()) : nullptr;
    if (!marks)
        return false;
    const int offset = position - block.position();
    for (const LineMark& mark : *marks)
        if (mark.start <= offset && offset < mark.end)
            return true;
    return false;
}

void ColourLayer::relayLine(int line)
{
    if (m_lines.find(line) || m_marks.find(line))
        show(line);
}

void ColourLayer::followChange(const LineChange& change)
{
    if (m_showing)
        return;
    if (change.oldLineCount != change.newLineCount)
        m_shownLine = -1; // its number may now be another line's
    m_lastLookup = {};
    const int first = change.firstLine;
    const int lastOld = first + change.oldLineCount - 1;

    // A character typed or deleted keeps its lines' colours exactly; what an
    // edit block brings in only approximately, so it counts as uncoloured.
    bool stillColoured = change.added + change.removed <= 1;
    for (int line = first; stillColoured && line <= lastOld; ++line)
        stillColoured = m_coloured.contains(line);
    m_coloured.replaceLines(first, change.oldLineCount, change.newLineCount, stillColoured);

    bool anyColoured = false;
    m_lines.forEachIn(first, lastOld + 1, [&](int, const ColourRuns&) { anyColoured = true; });
    const ColourRuns firstRuns = runsOf(first);
    const ColourRuns lastRuns = runsOf(lastOld);

    // The colour of the position before the change, or at the very start of
    // the text the one after it.
    ColourPair inserted;
    if (change.firstOffset > 0)
        inserted = colour_runs::at(firstRuns, change.firstOffset - 1);
    else if (first > 0)
        inserted = colour_runs::at(runsOf(first - 1), colour_runs::span(runsOf(first - 1)) - 1);
    else if (!lastRuns.empty())
        inserted = colour_runs::at(lastRuns, colour_runs::span(lastRuns) - change.tailLength - 1);

    const bool insertedIsDefault = inserted == ColourPair{};
    m_lines.replaceLines(first, change.oldLineCount, change.newLineCount);
    // Marks cover words, which an edit of their line may have moved or
    // changed: they go until the line is coloured again.
    bool anyMarked = false;
    m_marks.forEachIn(first, lastOld + 1, [&](int, const LineMarks&) { anyMarked = true; });
    m_marks.replaceLines(first, change.oldLineCount, change.newLineCount);
    if (!anyColoured && insertedIsDefault) {
        if (anyMarked)
            markDirty(first); // Qt keeps the first line's block and its formats
        return;
    }

    // head | inserted | tail, cut again at the new line breaks.
    ColourRuns combined;
    colour_runs::append(combined, colour_runs::slice(firstRuns, 0, change.firstOffset), change.firstOffset);
    const int tailSpan = change.tailLength + 1;
    ColourRuns tail;
    if (!lastRuns.empty()) {
        const int lastSpan = colour_runs::span(lastRuns);
        tail = colour_runs::slice(lastRuns, std::max(0, lastSpan - tailSpan), lastSpan);
    }

    Batch batch(*this);
    QTextBlock block = m_document->findBlockByNumber(first);
    int total = 0;
    for (int i = 0; i < change.newLineCount && block.isValid(); ++i, block = block.next())
        total += block.length();
    const int insertedSpan = std::max(0, total - change.firstOffset - tailSpan);
    colour_runs::append(combined, inserted, insertedSpan);
    colour_runs::append(combined, tail, tailSpan);

    block = m_document->findBlockByNumber(first);
    int offset = 0;
    for (int i = 0; i < change.newLineCount && block.isValid(); ++i, block = block.next()) {
        ColourRuns runs = colour_runs::slice(combined, offset, offset + block.length());
        offset += block.length();
        colour_runs::normalise(runs);
        // Qt keeps the first line's block, with formats at their old offsets;
        // the lines after it are new blocks that carry none.
        const bool coloured = !runs.empty();
        if (coloured)
            m_lines.set(first + i, std::move(runs));
        if (i == 0 || coloured)
            markDirty(first + i);
    }
}
