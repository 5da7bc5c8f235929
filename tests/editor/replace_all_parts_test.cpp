// A Replace All with many hits goes into the text by parts between events:
// the window paints and shows its progress meanwhile, and the end is what
// one pass over the whole text gives, as one undo step.
#include "support/parts_watch.h"
#include "support/window_fixture.h"

#include "editor/editor_ids.h"
#include "editor/find_dialog.h"
#include "editor/find_replace.h"
#include "platform/command_router.h"
#include "platform/control_text.h"
#include "platform/standard_ids.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <string>

namespace {

const QString kFind = QStringLiteral("fnQuest");
const QString kReplacement = QStringLiteral("questRef");

// Script lines, every other one naming kFind once: `hits` hits in all.
QString scriptWithHits(int hits)
{
    QString text;
    for (int i = 0; i < hits; ++i)
        text += QStringLiteral("\t\tShowPage(talker, fnQuest);\r\n\t\tint level_%1 = 20;\r\n").arg(i);
    return text;
}

// Every script here has this many hits, which go in a tenth at a time
// whatever the machine's speed.
constexpr int kHits = 30'000;
constexpr std::size_t kChangesPerStep = kHits / 10;

class ReplaceAllParts : public WindowFixture {
protected:
    void SetUp() override
    {
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        editor().buffer().setStepSize({.replaceChanges = kChangesPerStep});
        watchStatus();
    }
    void watchStatus()
    {
        QObject::connect(window().statusBar(), &QStatusBar::messageChanged, [this](const QString& text) {
            if (!text.isEmpty())
                m_messages.append(text);
        });
    }
    bool enabled(int id) { return window().router().stateOf(id).enabled; }
    QString statusText() { return window().statusBar()->currentMessage(); }

    // The script opened from a file, whole.
    void open(const QString& name, const QString& text)
    {
        ASSERT_TRUE(document().openDocumentFile(writeFile(name, scriptBytes(text))));
        ASSERT_TRUE(loaded());
    }
    // The text as the control holds it, and what one pass of Replace All
    // over a copy of it makes of it.
    QString raw() { return editor().document()->toRawText(); }
    static QString replacedOnce(const QString& raw, find_replace::ReplaceAllResult* result = nullptr)
    {
        std::u16string out;
        std::size_t copied = 0;
        const std::u16string_view units = qtext::units(raw);
        const find_replace::ReplaceAllResult r = find_replace::replaceAll(
            units, qtext::units(kFind), qtext::units(kReplacement), true,
            [&](std::size_t from, std::size_t to, std::u16string_view changed) {
                out.append(units.substr(copied, from - copied));
                out.append(changed);
                copied = to;
            });
        out.append(units.substr(copied));
        if (result)
            *result = r;
        return qtext::fromStd(out);
    }
    // Replace All pressed in the Replace dialog, which Ctrl+H opens.
    void replaceAll()
    {
        QTest::keyClick(&editor(), Qt::Key_H, Qt::ControlModifier);
        FindReplaceDialog* dialog = editor().findDialog();
        ASSERT_TRUE(dialog);
        dialog->findWhatEdit()->setText(kFind);
        dialog->replaceWithEdit()->setText(kReplacement);
        dialog->matchCaseBox()->setChecked(true);
        QTest::mouseClick(dialog->replaceAllButton(), Qt::LeftButton);
    }

    QStringList m_messages;
};

TEST_F(ReplaceAllParts, GoesInPartsReadOnlyWithProgressThenIsOneUndoStep)
{
    open(QStringLiteral("s.txt"), scriptWithHits(kHits));
    const QString original = raw();
    find_replace::ReplaceAllResult expected;
    const QString result = replacedOnce(original, &expected);
    ASSERT_EQ(expected.count, std::size_t(kHits));

    // A timer started before the Replace All runs before its end.
    bool timerSawItRunning = false;
    QTimer::singleShot(0, &editor(), [&] { timerSawItRunning = editor().isLoading(); });
    const PartsWatch watch(editor());
    replaceAll();
    ASSERT_TRUE(editor().isLoading());
    EXPECT_TRUE(editor().isReadOnly());
    EXPECT_EQ(m_prompts.beeps, 0);

    // Typing waits, and so do the commands that change the text; a search
    // or a save would take the rest in first.
    editor().setFocus();
    QTest::keyClicks(&editor(), QStringLiteral("zz"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete})
        QTest::keyClick(&editor(), key);
    QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
    window().router().updateStates();
    for (const int id : {ids::ID_EDIT_CUT, ids::ID_EDIT_PASTE, ids::ID_EDIT_UNDO, ids::ID_EDIT_REDO})
        EXPECT_FALSE(enabled(id)) << id;
    for (const int id : {ids::ID_FILE_OPEN, ids::ID_FILE_NEW, ids::ID_APP_EXIT, ids::ID_EDIT_FIND, ids::ID_FILE_SAVE})
        EXPECT_TRUE(enabled(id)) << id;

    ASSERT_TRUE(loaded());
    EXPECT_TRUE(timerSawItRunning);
    EXPECT_GE(watch.steps, kHits / int(kChangesPerStep) - 1) << "each step but the last reports";
    EXPECT_EQ(watch.stepsWithoutPaint, 0) << "the window painted between the parts";
    EXPECT_EQ(watch.stepsWithoutTimer, 0);
    const QRegularExpression progress(QStringLiteral("^Replacing\u2026 \\d{1,2}%$"));
    EXPECT_TRUE(m_messages.indexOf(progress) >= 0) << m_messages.join(u'|').toStdString();
    EXPECT_EQ(statusText(), QStringLiteral("Replaced 30000 occurrences"));
    EXPECT_FALSE(editor().isReadOnly());
    EXPECT_EQ(raw(), result) << "the typed keys changed nothing";
    EXPECT_EQ(editor().textCursor().position(), int(expected.caret));
    EXPECT_TRUE(document().isModified());

    // One step back to the original, byte for byte, and one forward again.
    window().router().updateStates();
    ASSERT_TRUE(enabled(ids::ID_EDIT_UNDO));
    window().router().execute(ids::ID_EDIT_UNDO);
    EXPECT_TRUE(raw() == original);
    EXPECT_FALSE(document().isModified());
    window().router().updateStates();
    EXPECT_FALSE(enabled(ids::ID_EDIT_UNDO));
    window().router().execute(ids::ID_EDIT_REDO);
    EXPECT_TRUE(raw() == result);
    EXPECT_TRUE(document().isModified());
}

// Whatever needs the whole text (a save, a recovery copy) takes the rest
// of the changes in first.
TEST_F(ReplaceAllParts, ASaveDuringItWritesTheWholeResult)
{
    open(QStringLiteral("s.txt"), scriptWithHits(kHits));
    const QString result = replacedOnce(raw());
    replaceAll();
    // A step after the first, with more to come.
    QSignalSpy progress(&editor().buffer(), &ScriptBuffer::replaceProgress);
    ASSERT_TRUE(progress.wait(60000));
    ASSERT_TRUE(editor().isLoading());
    m_prompts.fileAnswers.push_back(path(QStringLiteral("early.txt")));
    ASSERT_TRUE(document().fileSaveAs());
    EXPECT_TRUE(readFile(path(QStringLiteral("early.txt"))) == scriptBytes(qtext::toWindowText(result)));
    EXPECT_FALSE(editor().isLoading());
    EXPECT_FALSE(editor().isReadOnly());
    EXPECT_TRUE(m_messages.contains(QStringLiteral("Replaced 30000 occurrences")));
}

// A new text, or the end of the program, ends a Replace All still going in.
// File > New keeps the text, untitled and unmodified: all of the result.
TEST_F(ReplaceAllParts, OpenNewAndExitDuringItEndItCleanly)
{
    const QString other = QStringLiteral("class other : citizen\r\n{\r\n\tfnQuest = 1;\r\n}\r\n");
    const QString otherFile = writeFile(QStringLiteral("other.txt"), scriptBytes(other));
    const QString script = scriptWithHits(kHits);
    const struct {
        int command;
        bool keepsText;
    } rows[] = {{ids::ID_FILE_OPEN, false}, {ids::ID_FILE_NEW, true}, {ids::ID_APP_EXIT, false}};
    for (const auto& row : rows) {
        open(QStringLiteral("s.txt"), script);
        const QString original = raw();
        const QString result = replacedOnce(original);
        replaceAll();
        ASSERT_TRUE(editor().isLoading()) << row.command;
        m_prompts.saveAnswers.push_back(SaveAnswer::No);
        m_prompts.fileAnswers.push_back(otherFile);
        window().router().execute(row.command);
        if (row.command == ids::ID_APP_EXIT) {
            QTest::qWait(50);
            EXPECT_FALSE(window().isVisible());
            continue;
        }
        EXPECT_FALSE(editor().isLoading()) << row.command;
        EXPECT_FALSE(editor().isReadOnly()) << row.command;
        QTest::qWait(50);
        EXPECT_TRUE(raw() == (row.keepsText ? result : QString(other).replace(QStringLiteral("\r\n"), QChar(qtext::kParagraphSeparator))))
            << row.command;
        EXPECT_FALSE(document().isModified()) << row.command;
        EXPECT_FALSE(window().isWindowModified()) << row.command;
        EXPECT_EQ(editor().document()->isUndoAvailable(), row.keepsText) << row.command;
        if (row.keepsText) {
            editor().undo();
            EXPECT_TRUE(raw() == original) << "one step back still";
        }
        EXPECT_FALSE(statusText().startsWith(QStringLiteral("Replacing"))) << statusText().toStdString();
        EXPECT_TRUE(m_prompts.messages.isEmpty()) << m_prompts.messages.join(u'|').toStdString();
    }
}

// A close from the window system, as the title bar's button sends it, while
// parts remain: the save question, then as Exit goes on.
TEST_F(ReplaceAllParts, AWindowCloseDuringItIsAskedAsExitIs)
{
    open(QStringLiteral("s.txt"), scriptWithHits(kHits));
    const QString result = replacedOnce(raw());
    replaceAll();
    QSignalSpy progress(&editor().buffer(), &ScriptBuffer::replaceProgress);
    const auto closeFromWindowSystem = [&](SaveAnswer answer) {
        m_prompts.saveAnswers.push_back(answer);
        const qsizetype asked = m_prompts.questions.size();
        QCoreApplication::postEvent(window().windowHandle(), new QCloseEvent);
        return QTest::qWaitFor([&] { return m_prompts.questions.size() > asked; }, 60000);
    };

    ASSERT_TRUE(progress.wait(60000));
    ASSERT_TRUE(editor().isLoading());
    ASSERT_TRUE(closeFromWindowSystem(SaveAnswer::Cancel)) << "the close was dropped";
    EXPECT_EQ(m_prompts.questions.last(), QStringLiteral("s.txt"));
    EXPECT_TRUE(window().isVisible());
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(raw() == result) << "Cancel lets the Replace All go on to its end";

    editor().undo();
    replaceAll();
    ASSERT_TRUE(progress.wait(60000));
    ASSERT_TRUE(editor().isLoading());
    ASSERT_TRUE(closeFromWindowSystem(SaveAnswer::No)) << "the close was dropped";
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << m_prompts.messages.join(u'|').toStdString();
}

} // namespace
