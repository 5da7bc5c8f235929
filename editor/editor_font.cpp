// The editor font: the profile's setting, applied at every initial update
// and by the Font command.
#include "editor/editor_font.h"

#include "editor/font_association.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/prompts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <map>

namespace editor_font {
namespace {

const QString kSection = QStringLiteral("Font");
const QString kFace = QStringLiteral("Face");
const QString kHeight = QStringLiteral("Height");
const QString kCharset = QStringLiteral("Charset");
const QString kPitch = QStringLiteral("Pitch");

} // namespace

Setting read(const Profile& profile)
{
    Setting s;
    s.face = profile.readString(kSection, kFace, QString::fromUtf16(u"굴림체"));
    s.heightTwips = profile.readInt(kSection, kHeight, 220);
    s.charset = profile.readInt(kSection, kCharset, 0);
    s.pitchAndFamily = profile.readInt(kSection, kPitch, 0);
    return s;
}

void write(Profile& profile, const Setting& setting)
{
    profile.writeString(kSection, kFace, setting.face);
    profile.writeInt(kSection, kHeight, setting.heightTwips);
    profile.writeInt(kSection, kCharset, setting.charset);
    profile.writeInt(kSection, kPitch, setting.pitchAndFamily);
}

Setting fromChoice(const FontChoice& choice)
{
    Setting s;
    s.face = choice.face;
    s.heightTwips = choice.pointSizeTenths * 2;
    s.charset = QFontDatabase::writingSystems(choice.face).contains(QFontDatabase::Korean) ? kHangulCharset : 0;
    // Qt calls a dual-width face (Hangul two cells wide) variable; fontconfig
    // tells it apart from a proportional one.
    QFont font(choice.face);
    font.setPointSizeF(choice.pointSizeTenths > 0 ? choice.pointSizeTenths / 10.0 : 11.0);
    const QFontInfo drawn(font);
    const bool fixed = drawn.fixedPitch() || font_association::hasFixedSpacing(drawn.family());
    s.pitchAndFamily = fixed ? kFixedModern : kVariableDontCare;
    return s;
}

QStringList families(const QString& face, const QString& hangulFace)
{
    if (hangulFace.isEmpty())
        return {face};
    static std::map<QString, QStringList> kept;
    const auto it = kept.find(face);
    if (it != kept.end())
        return it->second;
    // Qt tries substitutes only after every family of the list, so a face
    // that stands for another would be drawn in the Hangul face instead.
    QStringList list{face};
    const QString standsFor = font_association::substituteFor(face);
    if (!standsFor.isEmpty())
        list << standsFor;
    list << hangulFace;
    list.removeDuplicates();
    return kept[face] = list;
}

QFont make(const QStringList& families, int heightTwips)
{
    QFont font;
    font.setFamilies(families);
    // A size no font can have (a hand-edited profile) leaves the default one;
    // a huge one is shown at the old control's largest, 1638 points, rather
    // than rendering glyphs of gigabytes.
    if (heightTwips > 0)
        font.setPointSizeF(std::min(heightTwips, kLargestTwips) / 20.0);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace editor_font

void CRichEditorView::OnInitialUpdate()
{
    // The old control's automatic font switching and dual-font mode were
    // switched off here; Qt's font merging only draws what the font list
    // lacks, which the family list already decides.
    const editor_font::Setting s = editor_font::read(m_profile);
    ApplyFont(s.face, s.charset, s.heightTwips, s.pitchAndFamily);
}

void CRichEditorView::ApplyFont(const QString& face, int charset, int heightTwips, int pitchAndFamily)
{
    font_association::registerSubstitutions();
    const QString hangulFace = charset == editor_font::kHangulCharset ? QString() : GetAssociatedDefaultFont(pitchAndFamily);
    // The widget's font is the document's default font, and the text carries
    // no font of its own, so this is the font of all of it; colours live in
    // the colour layer and stay. The session's zoom stays on top of it.
    m_storedFont = editor_font::make(editor_font::families(face, hangulFace), heightTwips);
    showZoomedFont();
}

void CRichEditorView::OnConfigFont()
{
    // The dialog opens on what is drawn, not on the stored name, which may be
    // one the system substitutes ("굴림체" is drawn in a Korean monospace
    // face): confirmed untouched, it keeps the font. Sizes in whole points,
    // the stored size, not the zoomed one.
    const QFontInfo drawn(m_storedFont);
    const std::optional<FontChoice> choice = m_prompts.chooseFont(drawn.family(), int(m_storedFont.pointSizeF()));
    if (!choice)
        return;
    const editor_font::Setting chosen = editor_font::fromChoice(*choice);
    editor_font::write(m_profile, chosen);
    ApplyFont(chosen.face, chosen.charset, chosen.heightTwips, chosen.pitchAndFamily);
}
