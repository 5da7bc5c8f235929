// The outline's tree of classes, handlers and lists: what a script gives,
// and that following its edits gives what a fresh reading of the edited
// text gives, with every change told to the views in Qt's order.
#include "script_edits.h"

#include "editor/outline_model.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include <random>

namespace {

// The tree as rows of text: each entry, where its name begins, its tip.
std::string describe(const OutlineModel& model)
{
    std::string out;
    auto entry = [&](const QModelIndex& index, const char* indent) {
        const TextPoint at = model.nameAt(index);
        out += indent + index.data().toString().toStdString() + " @" + std::to_string(at.line) + ':'
               + std::to_string(at.column);
        const QString tip = index.data(Qt::ToolTipRole).toString();
        if (!tip.isEmpty())
            out += " [" + tip.toStdString() + ']';
        out += '\n';
    };
    for (int c = 0; c < model.rowCount(); ++c) {
        const QModelIndex cls = model.index(c, 0);
        entry(cls, "");
        for (int m = 0; m < model.rowCount(cls); ++m)
            entry(model.index(m, 0, cls), "  ");
    }
    return out;
}

// Which entry holds each line.
std::string holders(const OutlineModel& model, int lines)
{
    std::string out;
    for (int line = 0; line < lines; ++line) {
        const QModelIndex entry = model.entryHolding(line);
        out += std::to_string(line) + ": ";
        if (entry.parent().isValid())
            out += entry.parent().data().toString().toStdString() + " / ";
        out += entry.data().toString().toStdString() + '\n';
    }
    return out;
}

std::string described(std::u16string_view script)
{
    OutlineModel model;
    model.reset(ScriptStructure::read(script));
    return describe(model);
}

// Qt's model tester reports what it finds wrong as warnings.
class ModelWarnings {
public:
    ModelWarnings() { s_warnings.clear(), m_previous = qInstallMessageHandler(&collect); }
    ~ModelWarnings() { qInstallMessageHandler(m_previous); }
    const QStringList& all() const { return s_warnings; }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_warnings.append(message);
    }
    static inline QStringList s_warnings;
    QtMessageHandler m_previous;
};

const std::u16string_view kTwoClasses = u"class harbor_ferryman : citizen\n"
                                        u"{\n"
                                        u"handler:\n"
                                        u"\tEventHandler TALKED(talker)\n"
                                        u"\t{\n"
                                        u"\t}\n"
                                        u"property:\n"
                                        u"\tTelPosList Crossings = {\n"
                                        u"\t};\n"
                                        u"}\n"
                                        u"class citizen\n"
                                        u"{\n"
                                        u"\tEventHandler SPAWNED()\n"
                                        u"\t{\n"
                                        u"\t}\n"
                                        u"}";

} // namespace

TEST(OutlineModel, ShowsEachClassWithItsParentAndItsMembersInTextOrder)
{
    const struct {
        const char* name;
        std::u16string_view script;
        const char* expected;
    } rows[] = {
        {"members in text order, lists and handlers mixed", kTwoClasses,
         "harbor_ferryman : citizen @0:6\n"
         "  TALKED @3:14 [EventHandler TALKED(talker)]\n"
         "  Crossings @7:12 [TelPosList Crossings]\n"
         "citizen @10:6\n"
         "  SPAWNED @12:14 [EventHandler SPAWNED()]\n"},
        {"parameters are no entries", u"class a\n{\nparameter:\n\tint fare = 120;\n}", "a @0:6\n"},
        {"no class in a comment or a string", u"/* class a */\nstring s = \"class b\";\nclass c {}", "c @2:6\n"},
        {"an unclosed class ends at the next header",
         u"class a : b\n{\n\tEventHandler X()\n\t{\nclass c\n{\n\tEventHandler Y() {}\n}",
         "a : b @0:6\n  X @2:14 [EventHandler X()]\n"
         "c @4:6\n  Y @6:14 [EventHandler Y()]\n"},
        {"no class at all", u"int x = 1;\n", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(described(row.script), row.expected) << row.name;
}

TEST(OutlineModel, TellsTheEntryThatHoldsALine)
{
    OutlineModel model;
    model.reset(ScriptStructure::read(u"// note\n" + std::u16string(kTwoClasses) + u"\n// after"));
    EXPECT_EQ(holders(model, 18), "0: \n"
                                  "1: harbor_ferryman : citizen\n"
                                  "2: harbor_ferryman : citizen\n"
                                  "3: harbor_ferryman : citizen\n"
                                  "4: harbor_ferryman : citizen / TALKED\n"
                                  "5: harbor_ferryman : citizen / TALKED\n"
                                  "6: harbor_ferryman : citizen / TALKED\n"
                                  "7: harbor_ferryman : citizen\n"
                                  "8: harbor_ferryman : citizen / Crossings\n"
                                  "9: harbor_ferryman : citizen / Crossings\n"
                                  "10: harbor_ferryman : citizen\n"
                                  "11: citizen\n"
                                  "12: citizen\n"
                                  "13: citizen / SPAWNED\n"
                                  "14: citizen / SPAWNED\n"
                                  "15: citizen / SPAWNED\n"
                                  "16: citizen\n"
                                  "17: \n");
}

// Random edits, against a model made afresh from the edited text after each;
// the model tester checks every signal on the way.
TEST(OutlineModel, FollowsEditsAsAFreshReadingShows)
{
    const std::u16string_view pieces[] = {
        u"class a : b\n", u"class c\n{\n", u"{", u"}", u"\n", u"\n", u"\t", u"EventHandler X(t)\n",
        u"EventHandler Y()\n{\n}\n", u"handler:\n", u"property:\n", u"TelPosList L = {\n", u"};\n",
        u"\"str{\"", u"\"", u"/*", u"*/", u"// }\n", u"x", u" ", u";", u":", u"class",
    };
    std::u16string start;
    for (int i = 0; i < 12; ++i)
        start += std::u16string(kTwoClasses) + u"\n";
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return int(random() % unsigned(std::max(n, 1))); };
        ScriptEdits script(start);
        OutlineModel model;
        model.reset(script.structure());
        const ModelWarnings warnings;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        for (int step = 0; step < 120; ++step) {
            const int lines = int(script.lines().size());
            auto pointAt = [&](int line) {
                return TextPoint{line, pick(int(script.lines()[std::size_t(line)].size()) + 1)};
            };
            TextPoint from = pointAt(pick(lines));
            TextPoint to = pointAt(std::min(from.line + (step % 20 == 0 ? pick(60) : pick(3)), lines - 1));
            if (to < from)
                std::swap(from, to);
            std::u16string text;
            for (int n = pick(4); n > 0; --n)
                text += pieces[std::size_t(pick(int(std::size(pieces))))];
            model.follow(script.structure(), script.replace(from, to, text));

            OutlineModel fresh;
            fresh.reset(script.structure());
            const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            ASSERT_EQ(describe(model), describe(fresh)) << where;
            const int now = int(script.lines().size());
            ASSERT_EQ(holders(model, now), holders(fresh, now)) << where;
            ASSERT_TRUE(warnings.all().isEmpty()) << where << ": " << warnings.all().join(u'\n').toStdString();
        }
    }
}
