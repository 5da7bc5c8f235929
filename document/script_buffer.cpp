#include "document/script_buffer.h"

#include "document/colour_layer.h"
#include "document/line_change_tracker.h"
#include "document/precise_document_layout.h"
#include "document/search_text_cache.h"

#include <QTextDocument>

ScriptBuffer::ScriptBuffer(QObject* parent) : QObject(parent), m_text(new QTextDocument(this))
{
    m_text->setDocumentLayout(new PreciseDocumentLayout(m_text));
    // Before anything that follows the change asks for a line.
    connect(m_text, &QTextDocument::contentsChange, this, [this] { m_lookup.valid = false; });
    m_tracker = new LineChangeTracker(m_text);
    m_layer = new ColourLayer(m_text);
    m_searchText = std::make_unique<SearchTextCache>(m_text);
    connect(m_tracker, &LineChangeTracker::linesChanged, this, &ScriptBuffer::followChange);

    connect(m_text, &QTextDocument::modificationChanged, this, [this](bool modified) {
        m_announcedModified = modified;
        Q_EMIT modificationChanged(modified);
    });
    connect(m_text, &QTextDocument::contentsChanged, this, &ScriptBuffer::contentsChanged);
    connect(&m_loadTimer, &QTimer::timeout, this, &ScriptBuffer::loadNextParts);
    // One reading at a time: a newer text's waits for the one before, whose
    // result is dropped, rather than holding two large structures at once.
    m_structurePool.setMaxThreadCount(1);
}

ScriptBuffer::~ScriptBuffer()
{
    m_structurePool.waitForDone(); // a reading beside the window posts to this object
}

bool ScriptBuffer::isModified() const
{
    return m_text->isModified();
}

void ScriptBuffer::setModified(bool modified)
{
    m_text->setModified(modified);
    // Emptying the text announces a change and then drops the flag without
    // a word (QTextDocument::clear), so setModified may find nothing to
    // announce while the title still shows the marker.
    if (m_announcedModified != m_text->isModified())
        Q_EMIT m_text->modificationChanged(m_text->isModified());
}

int ScriptBuffer::revision() const
{
    return m_text->revision();
}

void ScriptBuffer::setTrackingSuspended(bool suspended)
{
    m_tracker->setSuspended(suspended);
}

void ScriptBuffer::rebuildLineIndexes(std::u16string_view text)
{
    m_commentIndex.rebuild(text);
    m_bracketIndex.rebuild(text);
}

void ScriptBuffer::followChange(const LineChange& change)
{
    m_lookup.valid = false;
    m_layer->followChange(change);
    m_searchText->followChange(change);
    std::optional<ScriptStructure::Change> structureRead;
    // A part of a load is indexed from the text it came from, and its
    // structure read from the whole of it.
    if (!m_takingLoadedText) {
        structureRead = followStructure(change);
        // An edit block (Replace All, an indented selection) arrives as one
        // change over all its lines; over most of the text, one pass over a
        // copy of the whole beats reading each of its lines out of the text.
        if (m_editLeavesLineIndexes && change.oldLineCount == change.newLineCount) {
            // Every line holds the same brackets, colons and comment marks.
        } else if (change.newLineCount > 256 && change.newLineCount > lineCount() / 2) {
            const QString raw = m_text->toRawText();
            rebuildLineIndexes(qtext::units(raw));
        } else {
            // The changed lines go into the indexes together: one at a time,
            // each would move all the entries after it.
            QTextBlock block = m_text->findBlockByNumber(change.firstLine);
            QString lines = block.text();
            for (int i = 1; i < change.newLineCount && (block = block.next()).isValid(); ++i)
                lines.append(QChar(qtext::kParagraphSeparator)).append(block.text());
            m_commentIndex.replaceLines(change.firstLine, change.oldLineCount, qtext::units(lines));
            m_bracketIndex.replaceLines(change.firstLine, change.oldLineCount, qtext::units(lines));
        }
    }
    Q_EMIT linesChanged(change);
    if (structureRead)
        Q_EMIT structureChanged(*structureRead);
}
