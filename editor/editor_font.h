#pragma once
// The editor font as the profile keeps it (section "Font") and as the view
// shows it.
#include <QFont>
#include <QString>
#include <QStringList>

class Profile;
struct FontChoice;

namespace editor_font {

inline constexpr int kHangulCharset = 129;
inline constexpr int kFixedModern = 0x31;     // fixed pitch, modern family
inline constexpr int kVariableDontCare = 0x02; // variable pitch, don't-care family
inline constexpr int kLargestTwips = 1638 * 20;

struct Setting {
    QString face;
    int heightTwips = 220;
    int charset = 0;
    int pitchAndFamily = 0;
};

// Absent keys give "굴림체", 220, 0 and 0.
Setting read(const Profile& profile);
void write(Profile& profile, const Setting& setting);

// What the font dialog's answer stores: its face, its size in twips, the
// Hangul character set when the face writes Korean, and the pitch byte of a
// fixed or a variable pitch font. Weight and slant are not kept.
Setting fromChoice(const FontChoice& choice);

// The families a font is drawn from: the face (with what it stands for, when
// it is a substituted name), then the Hangul face when there is one. Qt
// keeps the first fallback it was given for a face, so the first list made
// for a face is the one it keeps.
QStringList families(const QString& face, const QString& hangulFace);

// A regular font of those families at twips / 20 points, at most 1638.
QFont make(const QStringList& families, int heightTwips);

} // namespace editor_font
