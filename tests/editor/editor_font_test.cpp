// The editor font: the profile's setting, the Hangul face from the font
// association, the Font command, and the initial update after New and Open.
//
// Relies on the fonts scripts/setup installs: fonts-nanum (NanumGothic,
// NanumMyeongjo, NanumGothicCoding), which fontconfig's default
// configuration picks for "sans-serif", "serif" and "monospace" with
// lang=ko, and DejaVu (a dependency of fontconfig itself) as faces without
// Hangul.
#include "support/editor_fixture.h"
#include "support/font_probe.h"
#include "support/modal_answer.h"
#include "support/window_fixture.h"
#include "support/window_text.h"

#include "platform/colour.h"
#include "editor/editor_font.h"
#include "editor/editor_ids.h"
#include "editor/font_association.h"
#include "platform/qt_prompts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>

namespace {

const QString kSection = QStringLiteral("Font");
const QString kGulimche = QString::fromUtf16(u"굴림체");
class EditorFont : public EditorFixture {
protected:
    QString stored(const char* key)
    {
        return m_profile.readString(kSection, QString::fromLatin1(key), QStringLiteral("absent"));
    }
    void store(const QString& face, int charset, int twips, int pitch)
    {
        m_profile.writeString(kSection, QStringLiteral("Face"), face);
        m_profile.writeInt(kSection, QStringLiteral("Charset"), charset);
        m_profile.writeInt(kSection, QStringLiteral("Height"), twips);
        m_profile.writeInt(kSection, QStringLiteral("Pitch"), pitch);
    }
    QStringList families() { return view().font().families(); }
};

} // namespace

TEST(EditorFontAssociation, FamilyTableValueNamesAndTheirFontconfigPatterns)
{
    struct Case {
        int pitchAndFamily;
        const char* valueName;
        const char* pattern;
    };
    const Case cases[] = {
        {0x00, "FontPackageDontCare", "sans-serif:lang=ko"},  {0x10, "FontPackageRoman", "serif:lang=ko"},
        {0x12, "FontPackageRoman", "serif:lang=ko"},          {0x20, "FontPackageSwiss", "sans-serif:lang=ko"},
        {0x31, "FontPackageModern", "monospace:lang=ko"},     {0x4F, "FontPackageScript", "cursive:lang=ko"},
        {0x50, "FontPackageDecorative", "fantasy:lang=ko"},   {0x61, "FontPackageDontCare", "sans-serif:lang=ko"},
        {0xF0, "FontPackageDontCare", "sans-serif:lang=ko"},
    };
    for (const Case& c : cases) {
        const char* name = font_association::valueName(c.pitchAndFamily);
        EXPECT_STREQ(name, c.valueName) << c.pitchAndFamily;
        EXPECT_STREQ(font_association::patternFor(name), c.pattern) << name;
    }
}

TEST(EditorFontAssociation, TheHangulFaceIsTheKoreanMatchOfTheFamily)
{
    EXPECT_EQ(GetAssociatedDefaultFont(0x31), QStringLiteral("NanumGothicCoding"));
    EXPECT_EQ(GetAssociatedDefaultFont(0x00), QStringLiteral("NanumGothic"));
    EXPECT_EQ(GetAssociatedDefaultFont(0x61), QStringLiteral("NanumGothic"));
    EXPECT_EQ(GetAssociatedDefaultFont(0x12), QStringLiteral("NanumMyeongjo"));
    // A best match that does not cover Korean is no match: a named family
    // outweighs the language.
    EXPECT_EQ(font_association::koreanMatch("DejaVu Sans Mono"), QString());
    EXPECT_EQ(font_association::koreanMatch("DejaVu Sans Mono:lang=ko"), QString());
}

// Fixed cells in fontconfig's sense: monospaced, character cell, and dual
// width (double-width Hangul beside single-width Latin), as coding faces
// for Korean are.
TEST(EditorFontAssociation, DualWidthCodingFacesAreFixedPitch)
{
    if (!QFontDatabase::families().contains(QStringLiteral("NanumGothicCoding")))
        GTEST_SKIP() << "NanumGothicCoding (fonts-nanum) is not installed";
    struct Case {
        const char* family;
        bool fixed;
    };
    for (const Case& c : {Case{"NanumGothicCoding", true}, Case{"DejaVu Sans Mono", true},
                          Case{"NanumGothic", false}, Case{"DejaVu Sans", false}, Case{"No Such Face", false}})
        EXPECT_EQ(font_association::hasFixedSpacing(QString::fromLatin1(c.family)), c.fixed) << c.family;
}

TEST_F(EditorFont, AnEmptyProfileGivesGulimcheAtElevenPointsWithTheDontCareHangulFace)
{
    view().OnInitialUpdate();
    // 굴림체 stands for the Korean monospace face, ahead of the Hangul face.
    EXPECT_EQ(families().join(u',').toStdString(), "굴림체,NanumGothicCoding,NanumGothic");
    EXPECT_EQ(QFontInfo(view().font()).family(), QStringLiteral("NanumGothicCoding"));
    EXPECT_EQ(view().font().pointSizeF(), 11.0);
    EXPECT_EQ(view().document()->defaultFont().families(), families()) << "the font of the whole text";
    EXPECT_EQ(stored("Face"), QStringLiteral("absent")) << "only the Font command writes";
}

// Each row its own face: Qt keeps the first fallback it is given per face.
TEST_F(EditorFont, TheHangulFaceFollowsTheCharsetAndThePitchByte)
{
    struct Case {
        const char* face;
        int charset;
        int twips;
        int pitch;
        const char* hangulFace; // null: no Hangul pass
        double points;
    };
    const Case cases[] = {
        {"DejaVu Sans", 129, 230, 0x31, nullptr, 11.5},
        {"DejaVu Sans Mono", 0, 220, 0x31, "NanumGothicCoding", 11.0},
        {"DejaVu Serif", 0, 200, 0x61, "NanumGothic", 10.0},
        {"No Such Face", 0, 300, 0x12, "NanumMyeongjo", 15.0},
    };
    for (const Case& c : cases) {
        store(QString::fromLatin1(c.face), c.charset, c.twips, c.pitch);
        view().OnInitialUpdate();
        QStringList expected{QString::fromLatin1(c.face)};
        if (c.hangulFace)
            expected << QString::fromLatin1(c.hangulFace);
        EXPECT_EQ(families(), expected) << c.face;
        EXPECT_EQ(view().font().pointSizeF(), c.points) << c.face;
        if (c.hangulFace) {
            EXPECT_EQ(familyDrawing(view().font(), kHangulSyllable), QString::fromLatin1(c.hangulFace))
                << c.face << ": Hangul is drawn from the second family";
        }
    }
}

TEST_F(EditorFont, AHeightNoFontCanHaveIsShownWithinBounds)
{
    const double standard = view().font().pointSizeF();
    struct Case {
        int twips;
        double points;
    };
    for (const Case& c : {Case{0, standard}, Case{-40, standard}, Case{10'000'000, 1638.0}, Case{32'760, 1638.0}}) {
        store(QStringLiteral("DejaVu Sans"), 129, c.twips, 0);
        view().OnInitialUpdate();
        EXPECT_EQ(view().font().pointSizeF(), c.points) << c.twips;
        EXPECT_EQ(stored("Height"), QString::number(c.twips)) << "the profile keeps its value";
    }
}

TEST_F(EditorFont, AFaceKeepsItsFirstHangulFaceAsQtDoes)
{
    view().ApplyFont(QStringLiteral("DejaVu Sans"), 0, 220, 0x31);
    view().ApplyFont(QStringLiteral("DejaVu Sans"), 0, 220, 0x10);
    ASSERT_EQ(families().size(), 2);
    EXPECT_EQ(families().at(1), QStringLiteral("NanumGothicCoding"));
    EXPECT_EQ(familyDrawing(view().font(), kHangulSyllable), families().at(1)) << "the font says what is drawn";
}

TEST_F(EditorFont, TheFontDialogOpensAtWholePointsAndItsAnswerIsStoredAndShown)
{
    store(QStringLiteral("DejaVu Sans"), 0, 230, 0);
    view().OnInitialUpdate();
    struct Case {
        FontChoice choice;
        const char* height;
        const char* charset;
        const char* pitch;
        QStringList families;
    };
    const Case cases[] = {
        {{QStringLiteral("NanumGothic"), 100, false, false}, "200", "129", "2", {QStringLiteral("NanumGothic")}},
        {{QStringLiteral("NanumGothicCoding"), 110, false, false}, "220", "129", "49",
         {QStringLiteral("NanumGothicCoding")}},
        {{QStringLiteral("DejaVu Sans Mono"), 95, false, false}, "190", "0", "49",
         {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("NanumGothicCoding")}},
        // Weight and slant chosen in the dialog are neither stored nor shown.
        {{QStringLiteral("DejaVu Serif"), 125, true, true}, "250", "0", "2",
         {QStringLiteral("DejaVu Serif"), QStringLiteral("NanumGothic")}},
    };
    for (const Case& c : cases)
        m_prompts.fontAnswers.push_back(c.choice);
    for (const Case& c : cases) {
        EXPECT_TRUE(enabled(ids::ID_CONFIG_FONT));
        ASSERT_TRUE(runCommand(view(), ids::ID_CONFIG_FONT));
        const std::string name = c.choice.face.toStdString();
        EXPECT_EQ(stored("Face"), c.choice.face);
        EXPECT_EQ(stored("Height"), QString::fromLatin1(c.height)) << name;
        EXPECT_EQ(stored("Charset"), QString::fromLatin1(c.charset)) << name;
        EXPECT_EQ(stored("Pitch"), QString::fromLatin1(c.pitch)) << name;
        EXPECT_EQ(families(), c.families) << name;
        EXPECT_EQ(view().font().pointSizeF(), c.choice.pointSizeTenths / 10.0) << name;
        EXPECT_EQ(view().font().weight(), QFont::Normal) << name;
        EXPECT_FALSE(view().font().italic()) << name;
        EXPECT_FALSE(QFontInfo(view().font()).bold()) << name;
    }
    // Each dialog opens at the stored face and whole points: 230 twips is 11.
    EXPECT_EQ(m_prompts.questions, QStringList({QStringLiteral("DejaVu Sans"), QStringLiteral("NanumGothic"),
                                                QStringLiteral("NanumGothicCoding"), QStringLiteral("DejaVu Sans Mono")}));
    EXPECT_EQ(m_prompts.fontPoints, QList<int>({11, 10, 11, 9}));
}

// With the real dialog: it opens on the face, size and style the editor
// draws, whatever name the profile holds, so OK unchanged keeps the font.
TEST_F(EditorFont, TheRealFontDialogOpensOnTheDrawnFontAndOkKeepsIt)
{
    struct Case {
        const char16_t* face; // null: an empty profile
        int charset;
        int twips;
        int pitch;
        const char* drawn;
        const char* style;
        const char* charsetStored;
        const char* pitchStored;
    };
    const Case cases[] = {
        {nullptr, 0, 0, 0, "NanumGothicCoding", "Regular", "129", "49"},
        {u"굴림", 129, 240, 0, "NanumGothic", "Regular", "129", "2"},
        {u"DejaVu Serif", 0, 200, 0x61, "DejaVu Serif", "Book", "0", "2"},
        {u"No Such Face", 0, 300, 0x12, "NanumMyeongjo", "Regular", "129", "2"},
    };
    for (const Case& c : cases) {
        const std::string row = c.drawn;
        QTemporaryDir dir;
        Profile profile(dir.filePath(QStringLiteral("tollivar.ini")));
        if (c.face) {
            profile.writeString(kSection, QStringLiteral("Face"), QString::fromUtf16(c.face));
            profile.writeInt(kSection, QStringLiteral("Charset"), c.charset);
            profile.writeInt(kSection, QStringLiteral("Height"), c.twips);
            profile.writeInt(kSection, QStringLiteral("Pitch"), c.pitch);
        }
        QtPrompts prompts;
        ScriptBuffer buffer;
        CRichEditorView editor(buffer, profile, prompts);
        editor.OnInitialUpdate();
        const QFont before = editor.font();
        ASSERT_EQ(QFontInfo(before).family().toStdString(), c.drawn);

        QFont opened;
        whenModalOpens([&](QDialog& dialog) {
            if (auto* fontDialog = qobject_cast<QFontDialog*>(&dialog)) {
                opened = fontDialog->currentFont();
                fontDialog->accept();
            }
        });
        ASSERT_TRUE(runCommand(editor, ids::ID_CONFIG_FONT));
        EXPECT_EQ(opened.family().toStdString(), c.drawn);
        EXPECT_EQ(opened.styleName().toStdString(), c.style) << row;
        EXPECT_EQ(opened.pointSizeF(), before.pointSizeF()) << row;

        auto stored = [&profile](const char* key) {
            return profile.readString(kSection, QString::fromLatin1(key), QStringLiteral("absent")).toStdString();
        };
        EXPECT_EQ(stored("Face"), c.drawn);
        EXPECT_EQ(stored("Height"), std::to_string(before.pointSize() * 20)) << row;
        EXPECT_EQ(stored("Charset"), c.charsetStored) << row;
        EXPECT_EQ(stored("Pitch"), c.pitchStored) << row;
        const QFontInfo after(editor.font());
        EXPECT_EQ(after.family().toStdString(), c.drawn);
        EXPECT_EQ(after.pointSizeF(), QFontInfo(before).pointSizeF()) << row;
        EXPECT_EQ(after.styleName().toStdString(), QFontInfo(before).styleName().toStdString()) << row;
        EXPECT_EQ(after.fixedPitch(), QFontInfo(before).fixedPitch()) << row;
        // A substituted name's engine reports the family in lower case.
        for (const QChar shown : {QChar(u'A'), QChar(kHangulSyllable)})
            EXPECT_EQ(familyDrawing(editor.font(), shown).toLower().toStdString(),
                      familyDrawing(before, shown).toLower().toStdString())
                << row;
    }
}

TEST_F(EditorFont, CancellingTheFontDialogStoresAndChangesNothing)
{
    store(QStringLiteral("DejaVu Serif"), 0, 230, 0x31);
    view().OnInitialUpdate();
    const QFont before = view().font();
    QFile file(profilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray profileBefore = file.readAll();
    file.close();

    ASSERT_TRUE(runCommand(view(), ids::ID_CONFIG_FONT)); // no answer queued: Cancel
    EXPECT_EQ(m_prompts.questions, QStringList{QStringLiteral("DejaVu Serif")});
    EXPECT_EQ(m_prompts.fontPoints, QList<int>{11});
    EXPECT_EQ(view().font(), before);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), profileBefore);
}

TEST_F(EditorFont, AFontChangeLeavesColoursTextAndHistoryAlone)
{
    const Colour green = rgb(0, 128, 0);
    const Colour yellow = rgb(255, 255, 0);
    setText(QStringLiteral("one\ntwo three\nfour"));
    view().SetRangeColor(green, yellow, 4, 7);
    view().SetRangeColor(green, std::nullopt, 14, 18);
    auto colours = [this] {
        std::vector<ColourPair> all;
        for (int i = 0; i <= view().textLength(); ++i)
            all.push_back(view().colourAt(i));
        return all;
    };
    const std::vector<ColourPair> before = colours();
    const QList<QTextLayout::FormatRange> shownBefore = view().document()->findBlockByNumber(1).layout()->formats();
    ASSERT_FALSE(shownBefore.isEmpty());

    view().ApplyFont(QStringLiteral("DejaVu Sans Mono"), 0, 400, 0x31);
    QCoreApplication::processEvents();
    ASSERT_EQ(view().font().pointSizeF(), 20.0);
    EXPECT_EQ(colours(), before);
    EXPECT_EQ(view().document()->findBlockByNumber(1).layout()->formats(), shownBefore) << "still shown";
    EXPECT_EQ(windowText(view()), QStringLiteral("one\r\ntwo three\r\nfour"));
    EXPECT_FALSE(buffer().isModified());
    EXPECT_FALSE(view().document()->isUndoAvailable());
}

namespace {
class EditorFontInitialUpdate : public WindowFixture {
protected:
    void storeHeight(int twips) { m_profile.writeInt(kSection, QStringLiteral("Height"), twips); }
    double shownPoints() { return editor().font().pointSizeF(); }
};
} // namespace

TEST_F(EditorFontInitialUpdate, EachNewAndEachOpenAppliesTheStoredFont)
{
    m_profile.writeString(kSection, QStringLiteral("Face"), QStringLiteral("DejaVu Serif"));
    storeHeight(300);
    window();
    EXPECT_EQ(editor().font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(shownPoints(), 15.0) << "at start-up, a new document";

    storeHeight(240);
    ASSERT_TRUE(document().openDocumentFile(writeFile(QStringLiteral("a.txt"), scriptBytes(QStringLiteral("x")))));
    EXPECT_EQ(shownPoints(), 12.0) << "after Open";

    storeHeight(260);
    ASSERT_TRUE(document().fileNew());
    EXPECT_EQ(shownPoints(), 13.0) << "after New";

    storeHeight(280);
    ASSERT_TRUE(document().openDocumentFile(writeFile(QStringLiteral("refused.txt"), QByteArray("no mark"))));
    EXPECT_EQ(shownPoints(), 14.0) << "a refused file leaves a new document";
}
