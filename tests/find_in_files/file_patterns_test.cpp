// The "Files" field: which names its patterns take.
#include "find_in_files/file_patterns.h"

#include <gtest/gtest.h>

TEST(FilePatterns, TakeTheNamesAnAuthorMeans)
{
    const struct {
        const char* field;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.txt", "ferry.txt", true},
        {"*.txt", "FERRY.TXT", true},
        {"*.txt", "ferry.txt.bak", false},
        {"*.txt", ".txt", true},
        {"*.txt;*.htm", "page.htm", true},
        {" *.htm ; npc_*.txt ", "npc_guard.txt", true},
        {" *.htm ; npc_*.txt ", "guard.txt", false},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYcZ", false},
        {"ferry.txt", "Ferry.txt", true},
        {"*", "anything", true},
        {"검*.txt", "검술.txt", true},
        {" ; ", "ferry.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " / " + c.name);
        EXPECT_EQ(FilePatterns(QString::fromUtf8(c.field)).matches(QString::fromUtf8(c.name)), c.matches);
    }
    EXPECT_TRUE(FilePatterns(QStringLiteral(" ; ")).isEmpty());
    EXPECT_EQ(FilePatterns(QStringLiteral(" *.htm ;; npc_*.txt ")).patterns(),
              QStringList({QStringLiteral("*.htm"), QStringLiteral("npc_*.txt")}));
}
