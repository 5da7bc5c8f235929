// The Qt prompts as a person meets them: the real message boxes and the real
// font dialog, looked at and answered while they wait.
#include "support/modal_answer.h"

#include "editor/font_association.h"
#include "platform/qt_prompts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// What the box shows: its caption, its text, and whether that text is taken
// as it stands.
struct BoxSeen {
    QString caption;
    QString text;
    bool plain = false;
    QStringList buttons;
};

BoxSeen look(QDialog& dialog)
{
    BoxSeen seen;
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box)
        return seen;
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    seen.caption = box->windowTitle();
    seen.text = label ? label->text() : QString();
    seen.plain = box->textFormat() == Qt::PlainText && label && label->textFormat() == Qt::PlainText;
    for (const QAbstractButton* button : box->buttons())
        seen.buttons << button->text().remove(u'&');
    return seen;
}

void click(QDialog& dialog, QMessageBox::StandardButton which)
{
    if (auto* box = qobject_cast<QMessageBox*>(&dialog); box && box->button(which))
        box->button(which)->click();
}

} // namespace

// File names are shown as they are: markup in them is no markup.
TEST(QtPromptsBoxes, MessagesAndTheSaveQuestionShowTheirTextAsPlainText)
{
    for (const QString& name : {QStringLiteral("<u>x.txt"), QStringLiteral("<i>y</i>.txt"),
                               QStringLiteral("a &amp; <b>b</b>.txt")}) {
        QtPrompts prompts;
        BoxSeen seen;
        whenModalOpens([&](QDialog& dialog) {
            seen = look(dialog);
            click(dialog, QMessageBox::Ok);
        });
        prompts.message(name + QStringLiteral(" is not a Unicode Text File!!!"));
        EXPECT_EQ(seen.caption.toStdString(), "Tollivar");
        EXPECT_EQ(seen.text, name + QStringLiteral(" is not a Unicode Text File!!!")) << name.toStdString();
        EXPECT_TRUE(seen.plain) << name.toStdString();
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    }

    struct Case {
        QMessageBox::StandardButton button;
        SaveAnswer answer;
    };
    for (const Case& c : {Case{QMessageBox::Yes, SaveAnswer::Yes}, Case{QMessageBox::No, SaveAnswer::No},
                          Case{QMessageBox::Cancel, SaveAnswer::Cancel}}) {
        QtPrompts prompts;
        BoxSeen seen;
        whenModalOpens([&](QDialog& dialog) {
            seen = look(dialog);
            click(dialog, c.button);
        });
        EXPECT_EQ(prompts.askToSave(QStringLiteral("<u>x.txt")), c.answer) << int(c.button);
        EXPECT_EQ(seen.caption.toStdString(), "Tollivar");
        EXPECT_EQ(seen.text.toStdString(), "Save changes to <u>x.txt?");
        EXPECT_TRUE(seen.plain);
        EXPECT_EQ(seen.buttons.size(), 3);
    }
}

// The dialog opens on the face a font of the given name draws, in its
// regular style, with a sample to see; OK unchanged answers that font.
TEST(QtPromptsFontDialog, OpensOnTheDrawnFaceInItsRegularStyleWithASample)
{
    font_association::registerSubstitutions();
    struct Case {
        QString face;
        int points;
        const char* shownFace;
        const char* shownStyle;
    };
    const Case cases[] = {
        {QStringLiteral("NanumGothicCoding"), 11, "NanumGothicCoding", "Regular"},
        {QString::fromUtf16(u"굴림체"), 11, "NanumGothicCoding", "Regular"},
        {QString::fromUtf16(u"굴림"), 12, "NanumGothic", "Regular"},
        // Families whose first styles are slanted or condensed.
        {QStringLiteral("DejaVu Serif"), 10, "DejaVu Serif", "Book"},
        {QStringLiteral("DejaVu Sans Mono"), 9, "DejaVu Sans Mono", "Book"},
    };
    for (const Case& c : cases) {
        const std::string row = c.face.toStdString();
        QtPrompts prompts;
        QFont current;
        QString sampleText;
        int sampleHeight = 0;
        int sampleNeeds = 0;
        bool effectsOffered = true;
        whenModalOpens([&](QDialog& dialog) {
            auto* fontDialog = qobject_cast<QFontDialog*>(&dialog);
            ASSERT_NE(fontDialog, nullptr);
            current = fontDialog->currentFont();
            if (const auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
                sampleText = sample->isVisible() ? sample->text() : QString();
                sampleHeight = sample->height();
                sampleNeeds = QFontMetrics(sample->font()).height();
            }
            effectsOffered = false;
            for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
                effectsOffered = effectsOffered || box->isVisible();
            fontDialog->accept();
        });
        const std::optional<FontChoice> choice = prompts.chooseFont(c.face, c.points);
        EXPECT_EQ(current.family().toStdString(), c.shownFace) << row;
        EXPECT_EQ(current.styleName().toStdString(), c.shownStyle) << row;
        EXPECT_EQ(current.pointSize(), c.points) << row;
        EXPECT_FALSE(current.italic()) << row;
        EXPECT_EQ(current.weight(), QFont::Normal) << row;
        EXPECT_FALSE(sampleText.isEmpty()) << row;
        EXPECT_GE(sampleHeight, sampleNeeds) << row << ": the sample has room for a line";
        EXPECT_FALSE(effectsOffered) << row;
        ASSERT_TRUE(choice.has_value()) << row;
        EXPECT_EQ(choice->face.toStdString(), c.shownFace) << row;
        EXPECT_EQ(choice->pointSizeTenths, c.points * 10) << row;
        EXPECT_FALSE(choice->bold) << row;
        EXPECT_FALSE(choice->italic) << row;
    }
}

TEST(QtPromptsFontDialog, CancelAnswersNothing)
{
    QtPrompts prompts;
    whenModalOpens([](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(prompts.chooseFont(QStringLiteral("DejaVu Sans"), 11), std::nullopt);
}
