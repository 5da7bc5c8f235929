#include "platform/ini_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct LookupCase
{
    const char* what;
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

TEST(IniFormat, FindsValues)
{
    const std::vector<LookupCase> cases = {
        {"section and key ignore ASCII case", "[Fonts]\nSize=12\n", "fONTS", "SIZE", "12"},
        {"non-ASCII letters do not fold", "[\xC3\x84]\nk=1\n", "\xC3\xA4", "k", std::nullopt},
        {"blanks around name, key and value", "  [ \tFonts ]  \n\t Size \t=  12 \t\n", "Fonts",
         "Size", "12"},
        {"blanks inside a value stay", "[A]\nk= a  b \n", "A", "k", "a  b"},
        {"first of two keys wins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
        {"first of two sections wins", "[A]\nk=1\n[B]\nk=3\n[a]\nk=2\n", "A", "k", "1"},
        {"a repeated section is searched too", "[A]\nk=1\n[B]\n[a]\nj=5\n", "A", "j", "5"},
        {"commented keys are skipped", "[A]\n;k=1\n  #k=2\nk=3\n", "A", "k", "3"},
        {"a commented header opens nothing", "[A]\n;[B]\nk=1\n", "B", "k", std::nullopt},
        {"a commented header ends nothing", "[A]\n;[B]\nk=1\n", "A", "k", "1"},
        {"'=' inside the value", "[A]\nurl=a=b==c\n", "A", "url", "a=b==c"},
        {"backslashes, commas and quotes are plain", "[A]\np=\"C:\\dir\\\", x,y\n", "A", "p",
         "\"C:\\dir\\\", x,y"},
        {"empty value", "[A]\nk=\n", "A", "k", ""},
        {"keys before any section belong to none", "k=1\n[A]\nj=2\n", "A", "k", std::nullopt},
        {"a key of another section", "[A]\n[B]\nk=1\n", "A", "k", std::nullopt},
        {"'[' without ']' keeps the section open", "[A]\n[broken\nk=1\n", "A", "k", "1"},
        {"text after ']' is ignored", "[A] ; note\nk=1\n", "A", "k", "1"},
        {"CR LF is no part of the value", "[A]\r\nk=1\r\n", "A", "k", "1"},
        {"BOM is no part of the first header", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "1"},
        {"line without '='", "[A]\nk\n", "A", "k", std::nullopt},
        {"empty key", "[A]\n=5\n", "A", "", std::nullopt},
        {"last line without line ending", "[A]\nk=1", "A", "k", "1"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IniDocument::parse(c.text).value(c.section, c.key), c.expected);
    }
}

struct SetCase
{
    const char* what;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

TEST(IniFormat, SetValueTouchesOnlyItsLine)
{
    const std::vector<SetCase> cases = {
        {"changed in place, spelling of the key kept",
         "; top\n[A]\n  Key = old ; c\n# note\nother=1\n", "a", "KEY", "new",
         "; top\n[A]\nKey=new\n# note\nother=1\n"},
        {"added after the last key, before the next section",
         "[A]\nx=1\n\n; about B\n[B]\ny=2\n", "A", "z", "3",
         "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n"},
        {"added right after a header with no keys", "[A]\n[B]\n", "A", "k", "v",
         "[A]\nk=v\n[B]\n"},
        {"new section appended", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        {"empty file", "", "B", "k", "v", "[B]\nk=v\n"},
        {"CR LF file gets CR LF lines", "[A]\r\nx=1\r\n", "A", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n"},
        {"CR LF line changed in place", "[A]\r\nx=1\r\n", "A", "x", "5", "[A]\r\nx=5\r\n"},
        {"CR LF file, new section", "[A]\r\n", "B", "k", "v", "[A]\r\n[B]\r\nk=v\r\n"},
        {"no final line ending, new section", "[A]\nx=1", "B", "k", "v",
         "[A]\nx=1\n[B]\nk=v\n"},
        {"no final line ending, new key", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"no final line ending, header only", "[A]", "A", "y", "2", "[A]\ny=2\n"},
        {"no final line ending, changed in place", "[A]\nx=1", "A", "x", "2", "[A]\nx=2"},
        {"first of two keys changed", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
        {"key of a repeated section changed where it is", "[A]\nx=1\n[a]\ny=2\n", "A", "y", "9",
         "[A]\nx=1\n[a]\ny=9\n"},
        {"new key goes to the first of repeated sections", "[A]\nx=1\n[a]\ny=2\n", "A", "z",
         "3", "[A]\nx=1\nz=3\n[a]\ny=2\n"},
        {"keys before any section are not touched", "k=1\n[A]\n", "A", "k", "2",
         "k=1\n[A]\nk=2\n"},
        {"BOM kept", "\xEF\xBB\xBF[A]\n", "A", "k", "v", "\xEF\xBB\xBF[A]\nk=v\n"},
        {"value that looks like syntax", "", "A", "k", "[B] ;x=#\\,", "[A]\nk=[B] ;x=#\\,\n"},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        IniDocument doc = IniDocument::parse(c.before);
        EXPECT_TRUE(doc.setValue(c.section, c.key, c.value));
        EXPECT_EQ(doc.serialize(), c.after);
        EXPECT_EQ(doc.value(c.section, c.key), c.value);
    }
}

TEST(IniFormat, RefusesEntriesThatWouldNotReadBack)
{
    struct Bad
    {
        std::string section, key, value;
    };
    const std::vector<Bad> cases = {
        {"A", "k", "one\ntwo"}, {"A", "k", "one\rtwo"}, {"A", "k\n", "v"}, {"A\r\n[B", "k", "v"},
        {"", "k", "v"},         {" A", "k", "v"},       {"A]", "k", "v"},  {"A", "", "v"},
        {"A", "k ", "v"},       {"A", "k=j", "v"},      {"A", "[k", "v"},  {"A", ";k", "v"},
        {"A", "#k", "v"},
    };
    const std::string text = "; c\n[A]\nk=old\n";
    for (const Bad& c : cases) {
        SCOPED_TRACE(testing::Message() << '[' << c.section << "] '" << c.key << "'='" << c.value
                                        << "'");
        EXPECT_FALSE(IniDocument::entryProblem(c.section, c.key, c.value).empty());
        IniDocument doc = IniDocument::parse(text);
        EXPECT_FALSE(doc.setValue(c.section, c.key, c.value));
        EXPECT_EQ(doc.serialize(), text);
    }
}

TEST(IniFormat, GarbageRoundTripsByteForByte)
{
    const std::vector<std::string> inputs = {
        "a\0b\n\0\0[A\0]\nk\0=v\0\n"s,
        "\xFF\xFE\x80\xC3\n[\xC0\xAF]\nk=\xED\xA0\x80\n",
        "[",
        "[A\n=\n]\n==\n",
        "\r",
        "\r\r\n\n\n\r\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB",
        "\xEF\xBB\xBF\xEF\xBB\xBF[A]\n",
        "  \t \n\t",
    };
    for (const std::string& in : inputs) {
        SCOPED_TRACE(testing::PrintToString(in));
        IniDocument doc = IniDocument::parse(in);
        EXPECT_EQ(doc.serialize(), in);
        (void)doc.value("A", "k");

        // Whatever was there stays in front of what a write adds.
        ASSERT_TRUE(doc.setValue("New", "k", "v"));
        const std::string written = doc.serialize();
        EXPECT_EQ(written.substr(0, in.size()), in);
        EXPECT_EQ(IniDocument::parse(written).value("New", "k"), "v");
    }
}

} // namespace
