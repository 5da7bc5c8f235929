// The script's structure and its check, kept by the buffer: each edit's lines
// are read again as the edit comes. A large loaded text is read whole beside
// the window while its parts go in, and taken when both are done; so is the
// text a Replace All by parts leaves. Edits made before that reading is in
// are kept as one span of lines, read again on top of it.
#include "document/script_buffer.h"

#include "document/line_change_tracker.h"
#include "platform/text_units.h"

#include <QTextDocument>
#include <algorithm>
#include <vector>

struct ScriptBuffer::StructureReading {
    ScriptStructure structure;
    ScriptCheck check;
};

namespace {

// Lines [first, first + count) of the text, as the structure takes them.
// Most edits are a key in one line: that one takes no table.
class LineTexts {
public:
    LineTexts(const QTextDocument& text, int first, int count)
    {
        QTextBlock block = text.findBlockByNumber(first);
        if (count == 1 && block.isValid()) {
            m_oneLine = true;
            m_line = block.text();
            m_lineView = qtext::units(m_line);
            return;
        }
        m_texts.reserve(std::size_t(std::max(count, 0)));
        for (; block.isValid() && int(m_texts.size()) < count; block = block.next())
            m_texts.push_back(block.text());
        m_views.reserve(m_texts.size());
        for (const QString& line : m_texts)
            m_views.push_back(qtext::units(line));
    }
    std::span<const std::u16string_view> views() const
    {
        return m_oneLine ? std::span(&m_lineView, 1) : std::span<const std::u16string_view>(m_views);
    }

private:
    bool m_oneLine = false;
    QString m_line;
    std::u16string_view m_lineView;
    std::vector<QString> m_texts;
    std::vector<std::u16string_view> m_views;
};

GameNameSets namesOf(const std::shared_ptr<const GameNameSets>& names)
{
    return names ? *names : GameNameSets{};
}

} // namespace

std::optional<ScriptStructure::Change> ScriptBuffer::followStructure(const LineChange& change)
{
    if (m_structureReading) {
        // The reading in progress is of the text before this edit: the edit
        // joins the span read again once it is in. Spans in lines of the
        // text as it is now, before this edit.
        const LineSpan edit{change.firstLine, change.oldLineCount, change.newLineCount};
        std::optional<LineSpan>& since = m_structureReading->editedSince;
        if (!since) {
            since = edit;
            return std::nullopt;
        }
        const int first = std::min(since->first, edit.first);
        const int end = std::max(since->first + since->newCount, edit.first + edit.oldCount);
        const int endInRead = end - (since->newCount - since->oldCount);
        const int endNow = end + (edit.newCount - edit.oldCount);
        since = LineSpan{first, endInRead - first, endNow - first};
        return std::nullopt;
    }
    const LineTexts lines(*m_text, change.firstLine, change.newLineCount);
    const ScriptStructure::Change read = m_structure.apply(change.firstLine, change.oldLineCount, lines.views());
    m_check.follow(m_structure, read);
    return read;
}

void ScriptBuffer::dropStructure()
{
    // A large structure takes some ms to free: the pool's thread frees it.
    auto old = std::make_shared<ScriptStructure>(std::move(m_structure));
    m_structurePool.start([old = std::move(old)]() mutable { old.reset(); });
    m_structure = ScriptStructure();
    m_check = ScriptCheck();
}

void ScriptBuffer::setStructureAside()
{
    const int oldLineCount = m_structure.lineCount();
    dropStructure();
    // No reading runs for this one: the edits only wait for the next.
    m_structureReading = Reading{++m_lastReading, m_checkNames, std::nullopt, nullptr};
    announceWholeStructure(oldLineCount);
}

void ScriptBuffer::readStructureAtOnce(std::u16string_view text)
{
    const int oldLineCount = m_structure.lineCount();
    m_structureReading.reset(); // of the text before, if it is still being read
    dropStructure();
    m_structure = ScriptStructure::read(text);
    m_check = ScriptCheck::run(m_structure, namesOf(m_checkNames));
    announceWholeStructure(oldLineCount);
}

void ScriptBuffer::readStructure(const QString& text)
{
    const std::uint64_t id = ++m_lastReading;
    m_structureReading = Reading{id, m_checkNames, std::nullopt, nullptr};
    // The reading's copy of the text shares it: a write to either would
    // copy it first, so none is made here.
    m_structurePool.start([this, id, text, names = m_checkNames] {
        auto result = std::make_shared<StructureReading>();
        result->structure = ScriptStructure::read(qtext::units(text));
        result->check = ScriptCheck::run(result->structure, namesOf(names));
        // The buffer waits for the pool before it goes, so it is here to
        // take the call, which runs on its own thread.
        QMetaObject::invokeMethod(this, [this, id, result] { takeStructure(id, result); }, Qt::QueuedConnection);
    });
}

void ScriptBuffer::takeStructure(std::uint64_t id, std::shared_ptr<StructureReading> result)
{
    if (!m_structureReading || m_structureReading->id != id)
        return; // of a text replaced since
    // The structure describes the text the views show: a reading that is
    // in before the last part waits for it (endLoad).
    if (isLoading() && !m_pendingReplace) {
        m_structureReading->arrived = std::move(result);
        return;
    }
    installStructure(*result);
}

void ScriptBuffer::installStructure(StructureReading& result)
{
    const Reading reading = std::move(*m_structureReading);
    m_structureReading.reset();
    const int oldLineCount = m_structure.lineCount();
    m_structure = std::move(result.structure);
    m_check = std::move(result.check);
    if (reading.names != m_checkNames)
        m_check.setNames(m_structure, namesOf(m_checkNames));
    if (const std::optional<LineSpan>& span = reading.editedSince) {
        const LineTexts lines(*m_text, span->first, span->newCount);
        m_check.follow(m_structure, m_structure.apply(span->first, span->oldCount, lines.views()));
    }
    announceWholeStructure(oldLineCount);
}

void ScriptBuffer::announceWholeStructure(int oldLineCount)
{
    const int lines = m_structure.lineCount();
    Q_EMIT structureChanged({0, oldLineCount, lines, lines - 1});
}

void ScriptBuffer::setCheckNames(GameNameSets names)
{
    m_checkNames = std::make_shared<const GameNameSets>(std::move(names));
    if (m_structureReading)
        return; // its check is made again with them once it is in
    m_check.setNames(m_structure, *m_checkNames);
    Q_EMIT checkChanged();
}
