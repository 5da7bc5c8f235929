#include "editor/font_association.h"

#include <QFont>
#include <fontconfig/fontconfig.h>
#include <cstring>
#include <map>
#include <string>

namespace font_association {
namespace {

struct Association {
    int family; // high four bits of the pitch-and-family byte
    const char* valueName;
    const char* pattern;
};

constexpr Association kAssociations[] = {
    {0x10, "FontPackageRoman", "serif:lang=ko"},
    {0x20, "FontPackageSwiss", "sans-serif:lang=ko"},
    {0x30, "FontPackageModern", "monospace:lang=ko"},
    {0x40, "FontPackageScript", "cursive:lang=ko"},
    {0x50, "FontPackageDecorative", "fantasy:lang=ko"},
};
constexpr Association kDontCare = {0x00, "FontPackageDontCare", "sans-serif:lang=ko"};

// Fontconfig's best match for `pattern`, which it takes over; null when
// there is none. The caller destroys the match.
FcPattern* bestMatch(FcPattern* pattern)
{
    if (!pattern)
        return nullptr;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

QString askFontconfig(const char* patternText)
{
    FcPattern* match = bestMatch(FcNameParse(reinterpret_cast<const FcChar8*>(patternText)));
    if (!match)
        return {};
    // The best match is whatever fontconfig has; it may not know Korean.
    QString family;
    FcLangSet* languages = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch
        && FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ko")) != FcLangDifferentLang
        && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    FcPatternDestroy(match);
    return family;
}

bool matchHasFamily(FcPattern* match, const QString& family)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (QString::fromUtf8(reinterpret_cast<const char*>(name)).compare(family, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

const char* valueName(int pitchAndFamily)
{
    const int family = pitchAndFamily & 0xF0;
    for (const Association& a : kAssociations)
        if (a.family == family)
            return a.valueName;
    return kDontCare.valueName;
}

const char* patternFor(const char* name)
{
    for (const Association& a : kAssociations)
        if (std::strcmp(a.valueName, name) == 0)
            return a.pattern;
    return kDontCare.pattern;
}

QString koreanMatch(const char* pattern)
{
    // A match takes fontconfig milliseconds and every font application asks.
    static std::map<std::string, QString> known;
    const auto it = known.find(pattern);
    if (it != known.end())
        return it->second;
    return known[pattern] = askFontconfig(pattern);
}

bool hasFixedSpacing(const QString& family)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPattern* match = bestMatch(pattern);
    if (!match)
        return false;
    // Qt counts only monospaced and character cell faces as fixed pitch; a
    // family fontconfig replaced by another says nothing about itself.
    int spacing = FC_PROPORTIONAL;
    const bool fixed = matchHasFamily(match, family)
        && FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch
        && (spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL);
    FcPatternDestroy(match);
    return fixed;
}

QString fallbackFace()
{
    return QString::fromUtf16(u"굴림");
}

QString substituteFor(const QString& face)
{
    if (face == QString::fromUtf16(u"굴림체"))
        return koreanMatch("monospace:lang=ko");
    if (face == fallbackFace())
        return koreanMatch("sans-serif:lang=ko");
    return {};
}

void registerSubstitutions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const QString& face : {QString::fromUtf16(u"굴림체"), fallbackFace()}) {
        const QString match = substituteFor(face);
        if (!match.isEmpty())
            QFont::insertSubstitution(face, match);
    }
}

} // namespace font_association

QString GetAssociatedDefaultFont(int pitchAndFamily)
{
    const QString face = font_association::koreanMatch(font_association::patternFor(font_association::valueName(pitchAndFamily)));
    return face.isEmpty() ? font_association::fallbackFace() : face;
}
