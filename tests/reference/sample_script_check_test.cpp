// The sample script, checked against the names of the sample data as the
// reference pane reads them, holds no problem.
#include "document/script_check.h"
#include "document/script_structure.h"
#include "document/unicode_text_file.h"
#include "platform/scripted_prompts.h"
#include "platform/text_units.h"
#include "reference/data_file_load.h"

#include <QDir>
#include <atomic>
#include <gtest/gtest.h>

namespace {

const QString kExamples = QStringLiteral(TOLLIVAR_EXAMPLES);

GameNameSets exampleNames()
{
    const std::atomic<bool> running{false};
    GameNameSets names;
    names.items = loadDataFile(kExamples + QStringLiteral("/ItemData.txt"), DataKind::Item, 1 << 26, running).names;
    names.npcs = loadDataFile(kExamples + QStringLiteral("/NPCData.txt"), DataKind::Npc, 1 << 26, running).names;
    // Page names as the script writes them: the file name in double quotes.
    std::vector<std::u16string> pages;
    for (const QString& file : QDir(kExamples + QStringLiteral("/html")).entryList(QDir::Files))
        pages.push_back(u"\"" + qtext::toStd(file) + u"\"");
    names.pages = WordSet(pages.begin(), pages.end());
    return names;
}

} // namespace

TEST(SampleScriptCheck, FindsNothingWrong)
{
    ScriptedPrompts prompts;
    std::u16string text;
    ASSERT_EQ(ReadUnicodeText(kExamples + QStringLiteral("/sample_script.txt"), prompts, 1 << 24, text).result,
              UnicodeTextRead::Complete);
    const GameNameSets names = exampleNames();
    ASSERT_FALSE(names.items.empty() || names.npcs.empty() || names.pages.empty());
    const auto structure = ScriptStructure::read(text);
    for (const GameNameSets& sets : {names, GameNameSets{}}) {
        const ScriptCheck check = ScriptCheck::run(structure, sets);
        EXPECT_EQ(check.count(structure), 0);
        for (const Problem& p : check.problems(structure, 0, structure.lineCount() - 1))
            ADD_FAILURE() << "line " << p.at.line + 1 << ": " << qtext::fromStd(p.message).toStdString();
    }
    EXPECT_FALSE(structure.classes().empty());
}
