#include "find_in_files/file_search.h"

#include "find_in_files/line_walk.h"

#include <algorithm>

FileResult FileSearch::search(const QString& path, const std::atomic<bool>& cancel, std::size_t maxHits)
{
    FileResult result;
    result.path = path;
    const ScriptFileReader::Read read = m_reader.read(path);
    if (!read.skipped.isEmpty()) {
        result.skipped = read.skipped;
        return result;
    }
    const std::u16string_view searched(read.text.data(), read.text.size());

    LineWalk lines(searched);
    QString lineText; // shared by the hits of one line
    int lineOfText = 0;
    const bool whole = m_matcher.findAll(searched, cancel, [&](TextHit hit) {
        if (result.hits.size() == maxHits) {
            result.moreHits = true;
            return false;
        }
        lines.moveTo(hit.offset);
        if (lineOfText != lines.number()) {
            lineOfText = lines.number();
            const std::u16string_view line = lines.text();
            lineText = QString(reinterpret_cast<const QChar*>(line.data()), qsizetype(line.size()));
        }
        const std::size_t room = hit.offset < lines.end() ? lines.end() - hit.offset : 0;
        result.hits.push_back({lines.number(), int(hit.offset - lines.start()) + 1,
                               int(std::min(hit.length, room)), lineText});
        return true;
    });
    if (!whole && !result.moreHits) {
        result.hits.clear();
        return result;
    }
    if (read.zeroLine > 0)
        result.cutShort =
            QStringLiteral("holds a zero character on line %1; the text after it was not searched").arg(read.zeroLine);
    return result;
}
