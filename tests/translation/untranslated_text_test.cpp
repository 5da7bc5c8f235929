// Texts that would stay English under any catalogue. Two nets: the window
// walked under a pseudo-translation that brackets every text it is asked
// for, where a letter outside the brackets is a text that never passed
// through the translation; and the sources, where a sentence in a literal
// that no translation call takes is one such text in a path the walk does
// not reach. Neither sees a text built from single words outside the walk
// (the sentence check wants two words), nor Qt's own dialogs (their
// catalogue is Qt's), nor object and accessible names, which are not shown.
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "app/find_in_files_wiring.h"
#include "find_in_files/find_in_files_dialog.h"
#include "find_in_files/folder_search.h"
#include "find_in_files/results_model.h"
#include "find_in_files/results_pane.h"
#include "editor/editor_ids.h"
#include "platform/command_router.h"
#include "platform/standard_ids.h"
#include "platform/line_number_dialog.h"
#include "translation/catalogue_reading.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTranslator>

#include <set>
#include <utility>

namespace {

constexpr char16_t kOpen = u'⟦';
constexpr char16_t kClose = u'⟧';

// Every text asked for comes back bracketed; what was asked is kept.
class PseudoTranslation : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        const QMutexLocker lock(&m_mutex); // the search's reasons are translated on its threads
        m_asked.emplace(QString::fromUtf8(context), QString::fromUtf8(source));
        return kOpen + QString::fromUtf8(source) + kClose;
    }
    bool isEmpty() const override { return false; }

    std::set<std::pair<QString, QString>> asked() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_asked;
    }

private:
    mutable QMutex m_mutex;
    mutable std::set<std::pair<QString, QString>> m_asked;
};

// What is left of a text once every bracketed part is taken out.
QString outsideBrackets(const QString& text)
{
    QString outside;
    int depth = 0;
    for (QChar c : text) {
        if (c == kOpen)
            ++depth;
        else if (c == kClose)
            depth = std::max(depth - 1, 0);
        else if (depth == 0)
            outside += c;
    }
    return outside;
}

bool hasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

class TextWalk {
public:
    void check(const QString& where, const QString& text)
    {
        // The name of a command's key follows a tab, in Qt's words.
        if (hasLetter(outsideBrackets(text.section(u'\t', 0, 0))))
            untranslated << where + QStringLiteral(": ") + text;
        ++seen;
    }

    void action(const QString& where, const QAction* action)
    {
        if (action->isSeparator())
            return;
        // A recent file is named by its path.
        if (const int id = action->data().toInt(); id >= ids::ID_FILE_MRU_FILE1 && id <= ids::ID_FILE_MRU_LAST)
            return;
        check(where + QStringLiteral(" action"), action->text());
        check(where + QStringLiteral(" prompt"), action->statusTip());
        check(where + QStringLiteral(" tip"), action->toolTip());
        if (action->menu())
            menu(where + QStringLiteral(" > ") + action->text(), action->menu());
    }

    void menu(const QString& where, const QMenu* menu)
    {
        check(where + QStringLiteral(" title"), menu->title());
        for (const QAction* each : menu->actions())
            action(where, each);
    }

    void widget(const QString& where, QWidget* root, const QWidget* skipTitle = nullptr)
    {
        QList<QWidget*> all = root->findChildren<QWidget*>();
        all.prepend(root);
        for (QWidget* w : all) {
            const QString at = where + u'/' + QString::fromLatin1(w->metaObject()->className());
            if (w->isWindow() && w != skipTitle)
                check(at + QStringLiteral(" title"), w->windowTitle());
            check(at + QStringLiteral(" tip"), w->toolTip());
            check(at + QStringLiteral(" prompt"), w->statusTip());
            if (auto* label = qobject_cast<QLabel*>(w))
                check(at, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                check(at, button->text());
            if (auto* group = qobject_cast<QGroupBox*>(w))
                check(at, group->title());
            if (auto* line = qobject_cast<QLineEdit*>(w))
                check(at + QStringLiteral(" placeholder"), line->placeholderText());
            if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    check(at + QStringLiteral(" tab"), tabs->tabText(i));
            if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
                for (int c = 0; c < header->model()->columnCount(); ++c)
                    check(at + QStringLiteral(" column"), header->model()->headerData(c, Qt::Horizontal).toString());
            if (auto* menu = qobject_cast<QMenu*>(w))
                this->menu(at, menu);
        }
        for (const QAction* each : root->actions())
            action(where, each);
    }

    QStringList untranslated;
    int seen = 0;
};

class PseudoTranslatedWindow : public WindowFixture {
protected:
    PseudoTranslatedWindow() { QCoreApplication::installTranslator(&m_pseudo); }
    ~PseudoTranslatedWindow() override { QCoreApplication::removeTranslator(&m_pseudo); }

    void runCommand(int id)
    {
        window().router().updateStates();
        ASSERT_TRUE(window().router().execute(id)) << id;
    }

    PseudoTranslation m_pseudo;
};

} // namespace

TEST_F(PseudoTranslatedWindow, EveryTextOfTheWindowItsDialogsAndItsMessagesIsTranslated)
{
    TextWalk walk;
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    editor().setFocus();

    // A search over a folder with a hit, a file it skips and one it reads in
    // part. The files are named without letters: a name is no text of the
    // program's.
    QDir(m_dir.path()).mkpath(QStringLiteral("scripts"));
    writeFile(QStringLiteral("scripts/1"), scriptBytes(QStringLiteral("class guard\r\n{\r\n}")));
    writeFile(QStringLiteral("scripts/2"), QByteArray("plain text"));
    writeFile(QStringLiteral("scripts/3"), scriptBytes(QStringLiteral("class cut") + QChar(0) + QStringLiteral("x")));
    runCommand(ids::ID_EDIT_FIND_IN_FILES);
    FindInFilesDialog* inFiles = window().findInFiles().dialog();
    ASSERT_TRUE(inFiles && inFiles->isVisible());
    walk.widget(QStringLiteral("Find in Files"), inFiles);
    QSignalSpy finished(&window().findInFiles().search(), &FolderSearch::finished);
    inFiles->findWhatEdit()->setText(QStringLiteral("class"));
    inFiles->folderEdit()->setText(path(QStringLiteral("scripts")));
    inFiles->filesEdit()->setText(QStringLiteral("*"));
    QTest::mouseClick(inFiles->findButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 60000));
    walk.check(QStringLiteral("status bar after the search"), window().statusBar()->currentMessage());
    const QAbstractItemModel* results = window().findInFiles().resultsPane().findChild<QListView*>()->model();
    ASSERT_GE(results->rowCount(), 4) << "a file, its hit, the heading and two skipped files";
    for (int row = 0; row < results->rowCount(); ++row) {
        const QModelIndex index = results->index(row, 0);
        const auto kind = FindResultsModel::RowKind(index.data(FindResultsModel::KindRole).toInt());
        // A hit shows the script's own line.
        if (kind != FindResultsModel::RowKind::Hit)
            walk.check(QStringLiteral("result row"), index.data().toString());
    }

    runCommand(ids::ID_EDIT_FIND);
    ASSERT_TRUE(editor().findDialog());
    walk.widget(QStringLiteral("Find"), editor().findDialog());
    editor().findDialog()->close();
    runCommand(ids::ID_EDIT_REPLACE);
    ASSERT_TRUE(editor().findDialog());
    walk.widget(QStringLiteral("Replace"), editor().findDialog());
    editor().findDialog()->close();

    LineNumberDialog goTo(1, 10, &window());
    goTo.show();
    QLineEdit* number = goTo.findChild<QLineEdit*>();
    ASSERT_TRUE(number);
    number->setText(QStringLiteral("99")); // shows why it is no line
    walk.widget(QStringLiteral("Go To Line"), &goTo);

    std::unique_ptr<QMenu> context(editor().createContextMenu());
    walk.menu(QStringLiteral("the script's context menu"), context.get());

    // Messages and status texts of what a day's use does.
    editor().setSearch(QStringLiteral("zzz"), false);
    runCommand(ids::ID_EDIT_FIND_NEXT);
    walk.check(QStringLiteral("status bar after Find Next"), window().statusBar()->currentMessage());
    runCommand(ids::ID_EDIT_GOTO_RECORD);
    walk.check(QStringLiteral("status bar after F12"), window().statusBar()->currentMessage());
    runCommand(ids::ID_APP_ABOUT);
    runCommand(ids::ID_VIEW_LANGUAGE_KOREAN);
    document().openDocumentFile(path(QStringLiteral("scripts/2")));
    document().openDocumentFile(path(QStringLiteral("scripts/3")));
    ASSERT_GE(m_prompts.messages.size(), 3);
    for (const QString& text : std::as_const(m_prompts.messages) + m_prompts.questions)
        walk.check(QStringLiteral("message"), text);

    // The window as it stands now, results and all; its title is the
    // script's name and the program's, in every language.
    walk.widget(QStringLiteral("window"), &window(), &window());
    walk.menu(QStringLiteral("recent files"), window().recentFilesMenu());

    EXPECT_GT(walk.seen, 200);
    EXPECT_TRUE(walk.untranslated.isEmpty()) << walk.untranslated.join(u'\n').toStdString();

    // And every text the program asked for is in the catalogue, so that the
    // Korean window shows none of them in English. Qt's own are Qt's.
    QSet<std::pair<QString, QString>> entries;
    for (const CatalogueEntry& entry : readCatalogue(kKoreanCatalogue))
        entries.insert({entry.context, entry.source});
    QStringList missing;
    static const QRegularExpression qtContext(QStringLiteral("^Q[A-Z]"));
    for (const auto& [context, source] : m_pseudo.asked())
        if (!qtContext.match(context).hasMatch() && !entries.contains({context, source}))
            missing << context + QStringLiteral(": ") + source;
    EXPECT_TRUE(missing.isEmpty()) << "run the update_translations target:\n" << missing.join(u'\n').toStdString();
}

namespace {

// A string literal of a source file and whether a translation call takes it.
struct Literal {
    int line;
    QString text;
    bool translated;
};

// Reads the string literals of C++ source, outside comments and
// preprocessor lines. A literal is translated when it is an argument of a
// translation call (the text, or the context before it) or continues one.
std::vector<Literal> literalsOf(const QString& source)
{
    static const QSet<QString> calls = {
        QStringLiteral("tr"), QStringLiteral("translate"), QStringLiteral("QT_TR_NOOP"),
        QStringLiteral("QT_TRANSLATE_NOOP"), QStringLiteral("QT_TRANSLATE_NOOP3"), QStringLiteral("QT_TR_N_NOOP"),
        QStringLiteral("QT_TRANSLATE_N_NOOP")};
    std::vector<Literal> literals;
    // The code tokens before the current place: identifiers, single
    // punctuation characters, and "$" for a literal.
    QStringList tokens;
    std::vector<bool> literalTranslated; // for each "$" token
    const auto translatedHere = [&]() -> bool {
        const qsizetype n = tokens.size();
        const auto at = [&](qsizetype back) { return n - back >= 0 ? tokens[n - back] : QString(); };
        if (at(1) == u"$") // "a " "b": one literal
            return literalTranslated.back();
        if (at(1) == u"(" && calls.contains(at(2)))
            return true;
        // translate("Context", "text")
        return at(1) == u"," && at(2) == u"$" && at(3) == u"(" && calls.contains(at(4));
    };
    int line = 1;
    bool lineStart = true; // nothing but blanks yet on this line
    for (qsizetype i = 0; i < source.size();) {
        const QChar c = source[i];
        if (c == u'\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const bool atLineStart = std::exchange(lineStart, false);
        if (source.mid(i, 2) == u"//" || (c == u'#' && atLineStart)) {
            // A comment or a preprocessor line, to its end.
            i = source.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (source.mid(i, 2) == u"/*") {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            line += int(source.mid(i, end - i).count(u'\n'));
            i = end < 0 ? source.size() : end + 2;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype start = i;
            for (++i; i < source.size() && source[i] != c; ++i)
                if (source[i] == u'\\')
                    ++i;
            const QString text = source.mid(start + 1, i - start - 1);
            ++i;
            if (c == u'\'') {
                tokens << QStringLiteral("'");
                continue;
            }
            const bool translated = translatedHere();
            literals.push_back({line, text, translated});
            tokens << QStringLiteral("$");
            literalTranslated.push_back(translated);
        } else if (c.isLetterOrNumber() || c == u'_') {
            // A number may hold digit separators: 300'000.
            const bool number = c.isDigit();
            qsizetype end = i;
            while (end < source.size()
                   && (source[end].isLetterOrNumber() || source[end] == u'_' || (number && source[end] == u'\'')))
                ++end;
            const QString word = source.mid(i, end - i);
            i = end;
            // u"…" and u8"…": the prefix belongs to the literal.
            static const QStringList prefixes{QStringLiteral("u"), QStringLiteral("u8"), QStringLiteral("U"),
                                              QStringLiteral("L")};
            if (i < source.size() && (source[i] == u'"' || source[i] == u'\'') && prefixes.contains(word))
                continue;
            tokens << word;
        } else {
            tokens << QString(c);
            ++i;
        }
    }
    return literals;
}

// Words a person reads: two of them, in Latin letters, with a space between.
bool isSentence(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{2,} [A-Za-z]{2,}"));
    return words.match(text).hasMatch();
}

} // namespace

TEST(UntranslatedSources, NoSentenceIsLeftOutOfTheTranslation)
{
    // Words no person reads as the program's: names in the profile.
    const QStringList notShown = {QStringLiteral("platform/recent_files.cpp: Recent File List")};
    int sentences = 0;
    QStringList untranslated;
    for (const char* folder : {"app", "platform", "document", "editor", "reference", "find_in_files"}) {
        QDirIterator files(QStringLiteral(TOLLIVAR_SOURCE_ROOT "/") + QString::fromLatin1(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            for (const Literal& literal : literalsOf(QString::fromUtf8(file.readAll()))) {
                if (!isSentence(literal.text))
                    continue;
                ++sentences;
                const QString relative = QDir(QStringLiteral(TOLLIVAR_SOURCE_ROOT)).relativeFilePath(path);
                if (!literal.translated && !notShown.contains(relative + QStringLiteral(": ") + literal.text))
                    untranslated << QStringLiteral("%1:%2: \"%3\"")
                                        .arg(relative)
                                        .arg(literal.line)
                                        .arg(literal.text);
            }
        }
    }
    EXPECT_GT(sentences, 100) << "the sources were read";
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(u'\n').toStdString();
}

TEST(UntranslatedSources, TheReadingTellsTranslatedLiteralsFromOthers)
{
    const QString source = QStringLiteral(
        "#include \"a b.h\"\n"
        "// \"in a comment\"\n"
        "auto a = QStringLiteral(\"left out\");\n"
        "auto b = tr(\"taken in\");\n"
        "auto c = QCoreApplication::translate(\"Context\", \"taken in\"\n"
        "                                     \" and on\");\n"
        "/* \"in a block\" */ auto d = QT_TRANSLATE_NOOP(\"Context\", \"marked\");\n"
        "auto e = f(u'\"', 300'000, u\"after a quote\");\n");
    QStringList read;
    for (const Literal& literal : literalsOf(source))
        read << QStringLiteral("%1 %2 %3").arg(literal.line).arg(QChar(literal.translated ? u'+' : u'-')).arg(literal.text);
    EXPECT_EQ(read, (QStringList{QStringLiteral("3 - left out"), QStringLiteral("4 + taken in"),
                                 QStringLiteral("5 + Context"), QStringLiteral("5 + taken in"),
                                 QStringLiteral("6 +  and on"), QStringLiteral("7 + Context"),
                                 QStringLiteral("7 + marked"), QStringLiteral("8 - after a quote")}));
}
