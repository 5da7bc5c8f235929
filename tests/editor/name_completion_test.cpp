// Completing the game's names as they are typed: the lookup on its own, then
// the popup on a shown view, driven by real key events.
#include "support/completion_scan.h"
#include "support/editor_fixture.h"
#include "support/listed_names.h"

#include "editor/colour_table.h"
#include "editor/completion_popup.h"
#include "editor/editor_ids.h"
#include "editor/name_completion.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QTextLayout>
#include <QWindow>
#include <QHash>
#include <QThreadPool>

namespace {

ListedNames sampleNames()
{
    ListedNames names;
    names.items = {u"@Sword", u"@sword", u"@swordfish", u"@long sword", u"@potion", u"@검", u"@검객"};
    names.npcs = {u"@Swan", u"@guard", u"@long shadow"};
    names.pages = {u"\"shop.htm\"", u"\"Shrine.html\"", u"\"bank.htm\""};
    return names;
}

QStringList textsOf(const NameIndex& index, const std::vector<int>& rows)
{
    QStringList out;
    for (int row : rows)
        out.append(QString::fromStdU16String(index.names()[std::size_t(row)].text));
    return out;
}

TEST(NameLookup, MatchesPrefixesLetterCaseAsideInStoredOrder)
{
    const ListedNames names = sampleNames();
    const NameIndex atNames(names, {GameNameKind::Item, GameNameKind::Npc});
    const NameIndex pages(names, {GameNameKind::Page});
    const struct {
        const NameIndex& index;
        std::u16string prefix;
        QStringList expected;
    } cases[] = {
        // Upper case sorts first, as in the pane's lists; items and NPCs mixed.
        {atNames, u"@sw", {"@Swan", "@Sword", "@sword", "@swordfish"}},
        {atNames, u"@SWORD", {"@Sword", "@sword", "@swordfish"}},
        {atNames, u"@swordf", {"@swordfish"}},
        {atNames, u"@long ", {"@long shadow", "@long sword"}},
        {atNames, u"@검", {QString::fromUtf16(u"@검"), QString::fromUtf16(u"@검객")}},
        {atNames, u"@swx", {}},
        {atNames, u"@swordfishes", {}},
        {pages, u"\"sh", {"\"Shrine.html\"", "\"shop.htm\""}},
        {pages, u"\"", {"\"Shrine.html\"", "\"bank.htm\"", "\"shop.htm\""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textsOf(c.index, c.index.matching(c.prefix)), c.expected) << QString::fromStdU16String(c.prefix).toStdString();
        EXPECT_EQ(c.index.matching(c.prefix), matchingByScan(c.index.names(), c.prefix));
    }
    EXPECT_EQ(atNames.matching(u"@").size(), atNames.names().size());
    EXPECT_EQ(atNames.names()[std::size_t(atNames.matching(u"@Swan")[0])].kind, GameNameKind::Npc);
}

TEST(NameLookup, StartingWithKeepsTheLetterCase)
{
    const ListedNames names = sampleNames();
    const NameIndex atNames(names, {GameNameKind::Item, GameNameKind::Npc});
    const NameIndex pages(names, {GameNameKind::Page});
    const struct {
        const NameIndex& index;
        std::u16string prefix;
        QStringList expected;
    } cases[] = {
        {atNames, u"@S", {"@Swan", "@Sword"}},
        {atNames, u"@sword", {"@sword", "@swordfish"}},
        {atNames, u"@", QStringList(textsOf(atNames, atNames.matching(u"@")))},
        {pages, u"\"sh", {"\"shop.htm\""}},
        {pages, u"\"Sh", {"\"Shrine.html\""}},
        {pages, u"\"SH", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textsOf(c.index, c.index.startingWith(c.prefix)), c.expected) << QString::fromStdU16String(c.prefix).toStdString();
}

TEST(NameLookup, AgreesWithAScanOverManyNames)
{
    // Mixed case and a shared stem, so that folded and stored orders differ.
    std::vector<std::u16string> items, npcs;
    for (int i = 0; i < 40000; ++i) { // "@a" matches more than a small run
        std::u16string name = u"@";
        for (int n = i * 7919 % 100003; n > 0; n /= 7)
            name += char16_t((n % 2 ? u'A' : u'a') + n % 7);
        (i % 3 ? items : npcs).push_back(name);
    }
    ListedNames names;
    names.items = WordSet(items.begin(), items.end());
    names.npcs = WordSet(npcs.begin(), npcs.end());
    const NameIndex index(names, {GameNameKind::Item, GameNameKind::Npc});
    EXPECT_GT(index.matching(u"@a").size(), 4096u);
    for (const std::u16string prefix : {u"@", u"@a", u"@Ab", u"@aBc", u"@ddd", u"@gfeg", u"@z"})
        EXPECT_EQ(index.matching(prefix), matchingByScan(index.names(), prefix));
}

class NameCompletion : public EditorFixture {
protected:
    CRichEditorView& shown(const QString& text = {})
    {
        view().setGameNames(&m_names);
        setText(text);
        caretAt(int(text.size()));
        view().setFocus();
        return view();
    }
    CompletionPopup& popup() { return view().nameCompletion(); }
    QAbstractItemView* list() { return popup().list(); }
    // Each character as a key carrying it (QTest's own key table is ASCII).
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, &view(), c == u'\b' ? Qt::Key_Backspace : Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&view(), k, m); }
    QString text() { return view().toPlainText(); }

    // Rows of typing: the text with its caret marked "|", what is typed
    // ("{Tab}", "{Enter}", "{Down}", "{Ctrl+Space}" for those keys), and the
    // text after it with its caret.
    struct TypingRow {
        const char* name;
        const char16_t* before;
        const char16_t* typed;
        const char16_t* after;
    };
    void expectRows(std::initializer_list<TypingRow> rows)
    {
        for (const TypingRow& row : rows) {
            const QString before = qs(row.before);
            shown(QString(before).remove(u'|'));
            caretAt(int(before.indexOf(u'|')));
            press(qs(row.typed));
            QString after = text();
            after.insert(view().textCursor().position(), u'|');
            EXPECT_EQ(after.toStdString(), qs(row.after).toStdString()) << row.name;
        }
    }
    void press(const QString& typed)
    {
        static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
            {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
            {"Enter", {Qt::Key_Return, Qt::NoModifier}},
            {"Down", {Qt::Key_Down, Qt::NoModifier}},
            {"Ctrl+Space", {Qt::Key_Space, Qt::ControlModifier}},
        };
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (typed[i] != u'{') {
                type(typed[i]);
                continue;
            }
            const qsizetype end = typed.indexOf(u'}', i);
            const auto [k, modifiers] = keys.value(typed.mid(i + 1, end - i - 1));
            key(k, modifiers);
            i = end;
        }
    }

    ListedNames m_names = sampleNames();
};

TEST_F(NameCompletion, TypingAnAtWordListsItsNamesWithTheFirstChosen)
{
    shown(QStringLiteral("give("));
    type(QStringLiteral("@"));
    EXPECT_FALSE(popup().isOpen()) << "a bare @ opens nothing";
    type(QStringLiteral("s"));
    ASSERT_TRUE(popup().isOpen());
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(popup().listed(), (QStringList{"@Swan", "@Sword", "@sword", "@swordfish"}));
    EXPECT_EQ(popup().current(), QStringLiteral("@Swan"));
    type(QStringLiteral("wo"));
    EXPECT_EQ(popup().listed(), (QStringList{"@Sword", "@sword", "@swordfish"}));
    EXPECT_EQ(popup().current(), QStringLiteral("@Sword"));
    EXPECT_EQ(text(), QStringLiteral("give(@swo")) << "typing goes on into the script";

    // Items and NPCs in the colours of their names.
    type(QStringLiteral("\b\b"));
    const QAbstractItemModel* rows = list()->model();
    EXPECT_EQ(rows->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 221, 255)) << "the NPC";
    EXPECT_EQ(rows->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 255, 221)) << "an item";
}

TEST_F(NameCompletion, EnterOrTabPutsTheChosenNameInOneUndoStep)
{
    const struct {
        std::vector<Qt::Key> keys;
        QString expected;
    } cases[] = {
        {{Qt::Key_Return}, "give(@Sword"},
        {{Qt::Key_Enter}, "give(@Sword"},
        {{Qt::Key_Tab}, "give(@Sword"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "give(@swordfish"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab}, "give(@sword"},
        {{Qt::Key_PageDown, Qt::Key_Return}, "give(@swordfish"},
        {{Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Return}, "give(@Sword"},
    };
    for (const auto& c : cases) {
        shown(QStringLiteral("give("));
        type(QStringLiteral("@swo"));
        ASSERT_TRUE(popup().isOpen());
        for (Qt::Key k : c.keys)
            key(k);
        EXPECT_FALSE(popup().isOpen());
        EXPECT_EQ(text(), c.expected);
        EXPECT_EQ(view().textCursor().position(), c.expected.size());
        view().undo();
        EXPECT_EQ(text(), QStringLiteral("give(@swo")) << "one undo gives the typed word back";
    }
}

TEST_F(NameCompletion, TheScriptKeepsTheKeyboardWhileThePopupShows)
{
    shown(QStringLiteral("x = "));
    type(QStringLiteral("@s"));
    ASSERT_TRUE(popup().isOpen());
    EXPECT_EQ(QGuiApplication::focusObject(), &view()) << "the input method asks the script, not the popup";
    // Keys as the window system delivers them, to the window that has the keyboard.
    QWindow* window = view().window()->windowHandle();
    for (const char c : {'w', 'o', 'r'})
        QTest::keyClick(window, c);
    EXPECT_EQ(text(), QStringLiteral("x = @swor"));
    EXPECT_EQ(popup().listed(), (QStringList{"@Sword", "@sword", "@swordfish"}));
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("x = @sword"));
    EXPECT_FALSE(popup().isOpen());
    EXPECT_TRUE(view().hasFocus());

    // A click on a row takes that name and leaves the keys in the script.
    type(QStringLiteral(" + @s"));
    ASSERT_TRUE(popup().isOpen());
    const QRect fourth = list()->visualRect(list()->model()->index(3, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, fourth.center());
    EXPECT_EQ(text(), QStringLiteral("x = @sword + @swordfish"));
    EXPECT_FALSE(popup().isOpen());
    EXPECT_EQ(QGuiApplication::focusObject(), &view());
    QTest::keyClick(window, ';');
    EXPECT_EQ(text(), QStringLiteral("x = @sword + @swordfish;"));
}

TEST_F(NameCompletion, EscapeAClosingCharacterOrNoMatchCloseItAndKeysGoOn)
{
    writeSetting(QStringLiteral("AutoIndent"), 1);
    shown(QStringLiteral("\tgive("));
    type(QStringLiteral("@sw"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(popup().isOpen());
    EXPECT_EQ(text(), QStringLiteral("\tgive(@sw"));
    type(QStringLiteral("o"));
    EXPECT_FALSE(popup().isOpen()) << "the word it was closed for stays closed";
    key(Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("\tgive(@swo\n\t")) << "Enter keeps its indent";

    shown(QStringLiteral("give("));
    type(QStringLiteral("@sword"));
    ASSERT_TRUE(popup().isOpen());
    type(QStringLiteral(")"));
    EXPECT_FALSE(popup().isOpen());
    EXPECT_EQ(text(), QStringLiteral("give(@sword)"));
    key(Qt::Key_Tab);
    EXPECT_EQ(text(), QStringLiteral("give(@sword)\t"));

    shown(QStringLiteral("give("));
    type(QStringLiteral("@swx"));
    EXPECT_FALSE(popup().isOpen());
    EXPECT_EQ(text(), QStringLiteral("give(@swx"));
    key(Qt::Key_Backspace);
    type(QStringLiteral("o"));
    EXPECT_TRUE(popup().isOpen()) << "a new character of a name opens it again";
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_TRUE(popup().isOpen());
    key(Qt::Key_Backspace);
    EXPECT_FALSE(popup().isOpen()) << "back to a bare @";
    EXPECT_EQ(text(), QStringLiteral("give(@"));
}

TEST_F(NameCompletion, NamesWithSpacesKoreanNamesAndPrefixesOfOthers)
{
    shown();
    type(QStringLiteral("@long s"));
    ASSERT_TRUE(popup().isOpen()) << "the space is part of two names";
    EXPECT_EQ(popup().listed(), (QStringList{"@long shadow", "@long sword"}));
    type(QStringLiteral("w"));
    key(Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("@long sword"));

    shown();
    type(QString::fromUtf16(u"@검"));
    ASSERT_TRUE(popup().isOpen());
    EXPECT_EQ(popup().listed(), (QStringList{QString::fromUtf16(u"@검"), QString::fromUtf16(u"@검객")}));
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    EXPECT_EQ(text(), QString::fromUtf16(u"@검객"));

    // A Korean syllable arrives from the input method, not as a key.
    shown();
    type(QStringLiteral("@"));
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf16(u"검"));
    QCoreApplication::sendEvent(&view(), &commit);
    EXPECT_TRUE(popup().isOpen());

    shown(QStringLiteral("f(@swordfish);"));
    caretAt(7); // after "@swor"
    key(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup().isOpen());
    EXPECT_EQ(popup().current(), QStringLiteral("@Sword"));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("f(@sword);")) << "the whole word is replaced";
}

// Plays a Hangul input method as the platform's input context does: each
// step of a composition goes to the focus object of the moment. When the
// editor loses the keyboard while a syllable is showing, even for a moment
// (a focus-out, another focus object), the syllable goes in as it stands,
// as the engine does on focus out; in the real window @강철 came out as
// @강ㅊㅓㄹ that way.
class HangulStandIn : public QObject {
public:
    struct Step {
        const char16_t* commit;
        const char16_t* preedit;
    };

    explicit HangulStandIn(QWidget& editor)
    {
        editor.installEventFilter(this);
        connect(qApp, &QGuiApplication::focusObjectChanged, this, &HangulStandIn::keyboardLost);
    }

    void play(std::initializer_list<Step> steps)
    {
        for (const Step& step : steps) {
            if (m_lost) {
                m_lost = false;
                ++m_resets;
                send(m_preedit, QString());
            }
            send(QString::fromUtf16(step.commit), QString::fromUtf16(step.preedit));
        }
    }
    int resets() const { return m_resets; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            keyboardLost();
        return false;
    }

private:
    void keyboardLost()
    {
        if (!m_preedit.isEmpty())
            m_lost = true;
    }
    void send(const QString& commit, const QString& preedit)
    {
        m_preedit = preedit;
        QList<QInputMethodEvent::Attribute> attributes;
        if (!preedit.isEmpty())
            attributes.append({QInputMethodEvent::Cursor, int(preedit.size()), 0});
        QInputMethodEvent e(preedit, attributes);
        e.setCommitString(commit);
        if (QObject* target = QGuiApplication::focusObject())
            QCoreApplication::sendEvent(target, &e);
    }

    QString m_preedit;
    bool m_lost = false;
    int m_resets = 0;
};

TEST_F(NameCompletion, ACompositionGoesOnUndisturbedWhileThePopupOpensAndNarrows)
{
    for (const char16_t* name : {u"@강철검", u"@강철방패", u"@강화석"})
        m_names.items.insert(name);
    shown(QStringLiteral("give("));
    type(QStringLiteral("@"));
    HangulStandIn hangul(view());
    // r k d: the syllable 강 composing.
    hangul.play({{u"", u"ㄱ"}, {u"", u"가"}, {u"", u"강"}});
    EXPECT_FALSE(popup().isOpen()) << "a syllable still composing is no typed character";
    // c: 강 is committed and ㅊ starts the next syllable.
    hangul.play({{u"강", u"ㅊ"}});
    ASSERT_TRUE(popup().isOpen());
    EXPECT_EQ(popup().listed(), (QStringList{qs(u"@강철검"), qs(u"@강철방패"), qs(u"@강화석")}));
    EXPECT_EQ(QGuiApplication::focusObject(), &view()) << "the input method's queries still reach the script";
    EXPECT_EQ(view().textCursor().block().layout()->preeditAreaText(), qs(u"ㅊ"));
    // j f: 처, 철; then the syllable is committed.
    hangul.play({{u"", u"처"}, {u"", u"철"}});
    EXPECT_TRUE(popup().isOpen());
    EXPECT_EQ(popup().listed(), (QStringList{qs(u"@강철검"), qs(u"@강철방패")}))
        << "a whole syllable composing narrows";
    key(Qt::Key_Down);
    EXPECT_EQ(popup().current(), qs(u"@강철검")) << "a key the input method let through while composing";
    hangul.play({{u"철", u""}});
    EXPECT_EQ(hangul.resets(), 0);
    EXPECT_EQ(text(), qs(u"give(@강철"));
    EXPECT_EQ(popup().listed(), (QStringList{qs(u"@강철검"), qs(u"@강철방패")}));
    key(Qt::Key_Down);
    hangul.play({{u"", u""}}); // the input method saying again that nothing composes
    EXPECT_EQ(popup().current(), qs(u"@강철방패"));
    key(Qt::Key_Return);
    EXPECT_EQ(text(), qs(u"give(@강철방패"));
}

TEST_F(NameCompletion, CtrlSpaceOpensItForTheWordAtTheCaret)
{
    shown(QStringLiteral("@"));
    key(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup().isOpen()) << "an @ at the end of the text";
    EXPECT_EQ(popup().listed().size(), 10);
    EXPECT_EQ(text(), QStringLiteral("@")) << "Ctrl+Space types nothing";
    type(QStringLiteral("g"));
    EXPECT_EQ(popup().listed(), QStringList{"@guard"});
    key(Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("@guard"));

    shown(QStringLiteral("x = 1;"));
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(popup().isOpen());
    EXPECT_EQ(text(), QStringLiteral("x = 1;"));
}

TEST_F(NameCompletion, QuotedPageNamesButNothingInCommentsOrOtherStrings)
{
    shown(QStringLiteral("show("));
    type(QStringLiteral("\"s"));
    ASSERT_TRUE(popup().isOpen());
    EXPECT_EQ(popup().listed(), QStringList{"\"shop.htm\""}) << "unasked, in the letter case typed";
    type(QStringLiteral("\bS"));
    EXPECT_EQ(popup().listed(), QStringList{"\"Shrine.html\""});
    key(Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("show(\"Shrine.html\""));

    shown(QStringLiteral("show("));
    type(QStringLiteral("\"shop.htm"));
    ASSERT_TRUE(popup().isOpen());
    type(QStringLiteral("\""));
    EXPECT_FALSE(popup().isOpen()) << "the closing quote ends the name";
    key(Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("show(\"shop.htm\"\n"));

    for (const QString& before : {QStringLiteral("x = 1; // "), QStringLiteral("/* "), QStringLiteral("say(\"hi @")}) {
        for (const QString& typed : {QStringLiteral("@sw"), QStringLiteral("\"sh")}) {
            shown(before);
            type(typed);
            EXPECT_FALSE(popup().isOpen()) << (before + typed).toStdString();
        }
    }
    shown(QStringLiteral("/* a\n"));
    type(QStringLiteral("@sw"));
    EXPECT_FALSE(popup().isOpen()) << "inside a comment begun lines above";
}

TEST_F(NameCompletion, DialogueIsNoPageNameUnlessAskedAndTextAfterTheCaretStays)
{
    m_names.pages.insert(u"\"elder001.htm\"");
    expectRows({
        {"dialogue like a page name in another case offers nothing: Tab goes in", u"Say(myself, |",
         u"\"Elder{Tab}", u"Say(myself, \"Elder\t|"},
        {"and Enter makes a new line", u"Say(myself, |", u"\"Elder{Enter}", u"Say(myself, \"Elder\n|"},
        {"a page name begun in its own case is offered", u"show(|", u"\"eld{Tab}", u"show(\"elder001.htm\"|"},
        {"Ctrl+Space offers pages in any letter case", u"Say(myself, \"Elder|", u"{Ctrl+Space}{Enter}",
         u"Say(myself, \"elder001.htm\"|"},
        {"asked for, it narrows in any letter case", u"show(|", u"\"{Ctrl+Space}E{Enter}", u"show(\"elder001.htm\"|"},
        {"asked for while it shows, it lists every case", u"show(|", u"\"sh{Ctrl+Space}{Enter}",
         u"show(\"Shrine.html\"|"},
        {"the string after the caret stays, closed by its own quote", u"Say(myself, \"Eld| is here\");",
         u"{Ctrl+Space}{Tab}", u"Say(myself, \"elder001.htm| is here\");"},
        {"even in the middle of a page name", u"show(\"sho|p.htm\");", u"{Ctrl+Space}{Tab}",
         u"show(\"shop.htm|p.htm\");"},
        {"a closing quote right after the caret is not doubled", u"show(\"|\");", u"b{Tab}",
         u"show(\"bank.htm\"|);"},
    });
}

TEST_F(NameCompletion, EnterAfterANameTypedInFullMakesANewLine)
{
    expectRows({
        {"the only name offered, typed in full", u"give(|", u"@guard{Enter}", u"give(@guard\n|"},
        {"a Korean name", u"give(|", u"@검객{Enter}", u"give(@검객\n|"},
        {"a name others go on from is chosen first, and kept", u"give(|", u"@sword{Enter}", u"give(@sword|"},
        {"then Enter is the script's", u"give(|", u"@sword{Enter}{Enter}", u"give(@sword\n|"},
        {"in another letter case Enter puts the name's", u"give(|", u"@GUARD{Enter}", u"give(@guard|"},
        {"asked for, a whole name is still listed", u"give(@guard|", u"{Ctrl+Space}{Enter}", u"give(@guard|"},
    });
}

TEST_F(NameCompletion, TheSwitchIsOnByDefaultAndStoredInTheProfile)
{
    shown();
    EXPECT_TRUE(checked(ids::ID_CONFIG_COMPLETE_NAMES));
    runCommand(view(), ids::ID_CONFIG_COMPLETE_NAMES);
    EXPECT_FALSE(checked(ids::ID_CONFIG_COMPLETE_NAMES));
    EXPECT_EQ(m_profile.readInt(QStringLiteral("OPTION"), QStringLiteral("CompleteNames"), 1), 0);
    type(QStringLiteral("@sw"));
    EXPECT_FALSE(popup().isOpen());
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(popup().isOpen()) << "asked for, it still opens";

    m_view.reset();
    shown();
    EXPECT_FALSE(checked(ids::ID_CONFIG_COMPLETE_NAMES)) << "read back at start";
}

TEST_F(NameCompletion, NewNamesAreListedAfterTheSetsChange)
{
    shown();
    type(QStringLiteral("@gu"));
    EXPECT_EQ(popup().listed(), QStringList{"@guard"});
    key(Qt::Key_Escape);
    m_names.npcs.insert(u"@gull");
    view().recolourScreen();
    shown();
    type(QStringLiteral("@gu"));
    EXPECT_EQ(popup().listed(), (QStringList{"@guard", "@gull"}));
}

TEST_F(NameCompletion, NamesThatChangeAgainBeforeTheirIndexIsBuiltListTheNewest)
{
    shown();
    m_names.npcs.insert(u"@gull");
    view().recolourScreen(); // indexed beside the window...
    m_names.npcs.erase(u"@gull");
    m_names.npcs.insert(u"@gust");
    view().recolourScreen(); // ...and again, before the first index arrived
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    type(QStringLiteral("@gu"));
    EXPECT_EQ(popup().listed(), (QStringList{"@guard", "@gust"}));
}

TEST_F(NameCompletion, AHundredThousandNames)
{
    std::vector<std::u16string> items;
    for (int i = 0; i < 100000; ++i)
        items.push_back(u"@item_" + QString::number(i).toStdU16String());
    m_names.items = WordSet(items.begin(), items.end());
    shown();
    type(QStringLiteral("@ITEM_9999"));
    ASSERT_TRUE(popup().isOpen());
    EXPECT_EQ(popup().listed(), (QStringList{"@item_9999", "@item_99990", "@item_99991", "@item_99992", "@item_99993",
                                             "@item_99994", "@item_99995", "@item_99996", "@item_99997", "@item_99998",
                                             "@item_99999"}));
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(popup().listed().size(), 11111);
    EXPECT_EQ(popup().current(), QStringLiteral("@item_9"));
}

} // namespace
