#pragma once
// The editing control's text: one paragraph separator per line break where
// the outside writes CR LF, marks of its own it cannot hold, and its limit.
#include "platform/text_units.h"

#include <QString>
#include <functional>
#include <string>

namespace qtext {

// Positions the control may hold, line breaks counted once.
inline constexpr int kTextLimit = 10'485'760;

inline constexpr char16_t kParagraphSeparator = 0x2029;
inline constexpr char16_t kLineSeparator = 0x2028;

// Index of the first paragraph separator at or after `from`, or npos;
// eight units at a time where the processor allows.
std::size_t findParagraphSeparator(std::u16string_view text, std::size_t from);

// Control text (raw, with paragraph separators) to CR LF text.
QString toWindowText(const QString& raw);
// The same, handed to `sink` piece by piece (each at most kWindowTextPiece
// units; none for empty text), so that no second copy of a large text is
// made. Stops, giving false, when `sink` does.
inline constexpr std::size_t kWindowTextPiece = 128 * 1024;
bool toWindowTextPieces(std::u16string_view raw, const std::function<bool(std::u16string_view)>& sink);

// Text as the control can hold it. The control takes CR LF, CR, LF and
// U+2029 as line breaks by itself; U+2028 becomes one too. U+FDD0 and
// U+FDD1 mark the control's own structure and would split lines, so they
// become U+FFFD. Text without any of those is returned as it is.
QString toControlText(const QString& text);

// What a text read from a file holds, found in one pass: where the control's
// text ends (at the first zero unit, which it cannot hold), and up to there
// the positions and lines it takes and whether it holds U+FDD0 or U+FDD1.
struct TextSurvey {
    qsizetype unitsBeforeZero = 0;
    qsizetype positions = 0;
    qsizetype lines = 1;
    bool structureMarks = false;
    bool lineSeparators = false; // U+2028, which the control holds as U+2029
};
TextSurvey survey(QStringView text);

// A plain-text string ends at its first zero unit, as the clipboard's text
// format does; a zero in the script would cut it at the next load.
QString upToFirstZero(QString text);

// The positions `text` takes in the control: CR LF counts once.
qsizetype positionCount(QStringView text);
// The lines `text` makes in the control: each break of any kind ends one.
qsizetype lineCount(QStringView text);

} // namespace qtext
