#pragma once
// The system's font association, from fontconfig: which Korean face draws
// Hangul for a font of a given family when that font has none.
#include <QString>

namespace font_association {

// The family table's value name for a pitch-and-family byte (its high four
// bits): "FontPackageRoman", "FontPackageSwiss", "FontPackageModern",
// "FontPackageScript", "FontPackageDecorative", otherwise
// "FontPackageDontCare".
const char* valueName(int pitchAndFamily);

// The fontconfig pattern standing for a value name, such as
// "monospace:lang=ko"; the don't-care one is "sans-serif:lang=ko".
const char* patternFor(const char* valueName);

// The family of fontconfig's best match for the pattern when that match
// really covers Korean; empty otherwise.
QString koreanMatch(const char* pattern);

// Whether fontconfig draws the family in fixed cells: monospaced, character
// cell, or dual width (double-width Hangul beside single-width Latin, as in
// Korean coding faces). False for a family fontconfig does not have.
bool hasFixedSpacing(const QString& family);

// The face used when no Korean match exists.
QString fallbackFace(); // "굴림"

// Lets the Windows face names the profile holds by default resolve to the
// Korean matches: "굴림체" to the monospace one, "굴림" to the sans-serif
// one. Done once; later calls do nothing.
void registerSubstitutions();
// The face a substituted name stands for; empty for any other name.
QString substituteFor(const QString& face);

} // namespace font_association

// The associated Hangul face for a pitch-and-family byte, or "굴림".
QString GetAssociatedDefaultFont(int pitchAndFamily);
