// The buffer's text as lines and ranges of positions, and as the window
// text it is saved as.
#include "document/script_buffer.h"

#include "document/search_text_cache.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

int ScriptBuffer::lineCount() const
{
    return m_text->blockCount();
}

int ScriptBuffer::textLength() const
{
    return m_text->characterCount() - 1; // the final separator is no position
}

void ScriptBuffer::keepLookup(const QTextBlock& block) const
{
    if (!block.isValid()) {
        m_lookup.valid = false;
        return;
    }
    const int start = block.position();
    m_lookup = {true, block.blockNumber(), start, start + block.length(), block};
}

QTextBlock ScriptBuffer::blockOf(int line) const
{
    if (m_lookup.valid && m_lookup.line == line)
        return m_lookup.block;
    const QTextBlock block = m_text->findBlockByNumber(line);
    keepLookup(block);
    return block;
}

int ScriptBuffer::lineStart(int line) const
{
    const QTextBlock block = blockOf(line);
    return block.isValid() ? block.position() : -1;
}

int ScriptBuffer::lineOf(int position) const
{
    position = std::clamp(position, 0, textLength());
    if (m_lookup.valid && m_lookup.start <= position && position < m_lookup.end)
        return m_lookup.line;
    const QTextBlock block = m_text->findBlock(position);
    keepLookup(block);
    return block.blockNumber();
}

std::u16string ScriptBuffer::lineText(int line) const
{
    const QTextBlock block = blockOf(line);
    return block.isValid() ? qtext::toStd(block.text()) : std::u16string();
}

std::u16string ScriptBuffer::textRange(int start, int end) const
{
    start = std::clamp(start, 0, textLength());
    end = std::clamp(end, start, textLength());
    QTextCursor range(m_text);
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    std::u16string text = qtext::toStd(range.selectedText());
    for (char16_t& c : text)
        if (c == qtext::kParagraphSeparator)
            c = u'\r';
    return text;
}

bool ScriptBuffer::windowTextChunks(const std::function<bool(std::u16string_view)>& sink)
{
    // The text is the same whether its last parts are in or not: whoever
    // asks for all of it gets all of it.
    completeLoad();
    // The copy the searches read: only what changed since it was last read is read again.
    const QString& copy = m_searchText->text();
    // The bytes of a save are not left to the copy's following of the edits
    // alone: a copy of another length than the text is not used.
    if (copy.size() != textLength()) {
        const QString raw = m_text->toRawText();
        return qtext::toWindowTextPieces(qtext::units(raw), sink);
    }
    return qtext::toWindowTextPieces(qtext::units(copy), sink);
}

bool ScriptBuffer::wouldPassLimit(qint64 removed, qint64 inserted) const
{
    return qint64(textLength()) - removed + inserted > kTextLimit;
}
