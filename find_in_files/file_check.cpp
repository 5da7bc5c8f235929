#include "find_in_files/file_check.h"

#include "document/script_structure.h"
#include "platform/text_units.h"

#include <algorithm>

FileResult FileCheck::check(const QString& path, const std::atomic<bool>& cancel, std::size_t maxProblems)
{
    FileResult result;
    result.path = path;
    const ScriptFileReader::Read read = m_reader.read(path);
    if (!read.skipped.isEmpty()) {
        result.skipped = read.skipped;
        return result;
    }
    // The editor holds a U+2028 as the line break U+2029, which the
    // structure breaks lines at: the lines must be the ones it shows.
    std::replace(read.text.begin(), read.text.end(), char16_t(0x2028), char16_t(0x2029));
    const ScriptStructure structure = ScriptStructure::read(std::u16string_view(read.text.data(), read.text.size()));
    if (cancel)
        return result;
    const ScriptCheck check = ScriptCheck::run(structure, m_names);
    for (const Problem& problem : check.problems(structure, 0, structure.lineCount() - 1)) {
        if (result.hits.size() == maxProblems) {
            result.moreHits = true;
            break;
        }
        result.hits.push_back(
            {problem.at.line + 1, problem.at.column + 1, problem.length, QString(), qtext::fromStd(problem.message)});
    }
    if (read.zeroLine > 0)
        result.cutShort =
            QStringLiteral("holds a zero character on line %1; the text after it was not checked").arg(read.zeroLine);
    return result;
}
