#pragma once
// Character classes of the C library's wide-character tests, fixed to Unicode
// whatever the user's locale (QCoreApplication resets the global one), one
// UTF-16 code unit at a time. A surrogate half belongs to no class.

namespace wide_ctype {

bool isSpace(char16_t c);
bool isAlpha(char16_t c);
bool isDigit(char16_t c);
// Maps one code unit to exactly one code unit, so positions never move.
char16_t toLower(char16_t c);

} // namespace wide_ctype
