// What a query finds in one text: letter case, whole words as the script's
// tokens make them, regular expressions and their errors.
#include "find_in_files/text_matcher.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Query {
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;
};

constexpr Query kPlain{};
constexpr Query kCase{true, false, false};
constexpr Query kWord{false, true, false};
constexpr Query kRegex{false, false, true};
constexpr Query kRegexCase{true, false, true};
constexpr Query kRegexWord{false, true, true};

// "offset+length" for each hit, in order.
QString hitsIn(const std::u16string& text, const QString& findWhat, Query q)
{
    QString error;
    auto matcher = TextMatcher::make({findWhat, q.matchCase, q.wholeWord, q.regex}, &error);
    if (!matcher)
        return QStringLiteral("error: ") + error;
    QStringList hits;
    std::atomic<bool> cancel{false};
    const bool whole = matcher->findAll(text, cancel, [&hits](TextHit hit) {
        hits << QStringLiteral("%1+%2").arg(hit.offset).arg(hit.length);
        return true;
    });
    EXPECT_TRUE(whole);
    return hits.join(u' ');
}

} // namespace

TEST(TextMatcher, FindsWhatEachQueryAsksFor)
{
    const struct {
        const char* name;
        std::u16string text;
        QString findWhat;
        Query query;
        QString hits;
    } cases[] = {
        {"case aside", u"Abc aBC abc", QStringLiteral("abc"), kPlain, QStringLiteral("0+3 4+3 8+3")},
        {"match case", u"Abc aBC abc", QStringLiteral("abc"), kCase, QStringLiteral("8+3")},
        {"hits never overlap", u"aaaaa", QStringLiteral("aa"), kPlain, QStringLiteral("0+2 2+2")},
        {"Hangul folds to itself", u"검술 검", QStringLiteral("검"), kPlain, QStringLiteral("0+1 3+1")},
        {"a word is no part of a longer one", u"sword iron_sword swords sword2", QStringLiteral("sword"), kWord,
         QStringLiteral("0+5")},
        {"an @name whole, not one it begins", u"@iron_sword @iron_sword_2 x@iron_sword (@iron_sword)",
         QStringLiteral("@iron_sword"), kWord, QStringLiteral("0+11 40+11")},
        {"a name without its @ is part of the name", u"@iron_sword iron_sword", QStringLiteral("iron_sword"),
         kWord, QStringLiteral("12+10")},
        {"an apostrophe goes on an @name", u"@king's_crown @king", QStringLiteral("@king"), kWord,
         QStringLiteral("14+5")},
        {"but ends a plain word", u"king's", QStringLiteral("king"), kWord, QStringLiteral("0+4")},
        {"edges that are no word need no boundary", u"x\"ferry.htm\"y", QStringLiteral("\"ferry.htm\""), kWord,
         QStringLiteral("1+11")},
        {"Hangul is letters", u"검 검술", QStringLiteral("검"), kWord, QStringLiteral("0+1")},
        {"whole word and case", u"Sword sword", QStringLiteral("sword"), {true, true, false}, QStringLiteral("6+5")},
        {"expression", u"a1 b22", QStringLiteral("\\d+"), kRegex, QStringLiteral("1+1 4+2")},
        {"expression, case aside", u"Abc abc", QStringLiteral("a.c"), kRegex, QStringLiteral("0+3 4+3")},
        {"expression, match case", u"Abc abc", QStringLiteral("a.c"), kRegexCase, QStringLiteral("4+3")},
        {"^ after CR LF, CR and LF", u"x\r\nx\rx\nyx", QStringLiteral("^x"), kRegex, QStringLiteral("0+1 3+1 5+1")},
        {"$ before CR LF", u"ab\r\ncb", QStringLiteral("b$"), kRegex, QStringLiteral("1+1 5+1")},
        {"dot stops at a line break", u"a\rb", QStringLiteral("a.b"), kRegex, QString()},
        {"an empty line is an empty hit", u"a\r\n\r\nb", QStringLiteral("^$"), kRegex, QStringLiteral("3+0")},
        {"whole words of an expression", u"sword swords swordfish", QStringLiteral("swords?"), kRegexWord,
         QStringLiteral("0+5 6+6")},
        {"@names of an expression", u"@iron_sword x@iron_sword", QStringLiteral("@\\w+"), kRegexWord,
         QStringLiteral("0+11")},
        {"a lone surrogate does not hide the rest", u"\xD800 abc \xDC00", QStringLiteral("abc"), kRegex,
         QStringLiteral("2+3")},
        {"nothing to find", u"abc", QString(), kPlain, QStringLiteral("error: There is nothing to find.")},
        {"an expression that is not valid", u"abc", QStringLiteral("a(b"), kRegex,
         QStringLiteral("error: \"a(b\" is not a valid regular expression: missing closing parenthesis at offset 3.")},
        {"its offset is in what was typed, also for whole words", u"abc", QStringLiteral("ab[c"), kRegexWord,
         QStringLiteral("error: \"ab[c\" is not a valid regular expression: missing terminating ] for character "
                        "class at offset 4.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hitsIn(c.text, c.findWhat, c.query).toStdString(), c.hits.toStdString());
    }
}

TEST(TextMatcher, StopsWhenCancelled)
{
    // Long enough to be searched in several windows.
    std::u16string text(3 << 20, u'a');
    text += u"needle";
    for (const Query q : {kPlain, kRegex}) {
        auto matcher = TextMatcher::make({QStringLiteral("needle"), q.matchCase, q.wholeWord, q.regex}, nullptr);
        ASSERT_TRUE(matcher);
        std::atomic<bool> cancel{true};
        int hits = 0;
        EXPECT_FALSE(matcher->findAll(text, cancel, [&hits](TextHit) { return ++hits, true; }));
        EXPECT_EQ(hits, 0);
        cancel = false;
        EXPECT_TRUE(matcher->findAll(text, cancel, [&hits](TextHit) { return ++hits, true; }));
        EXPECT_EQ(hits, 1);
    }
}
