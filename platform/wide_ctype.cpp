#include "platform/wide_ctype.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace wide_ctype {
namespace {

locale_t unicodeLocale()
{
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(nullptr));
    }();
    return loc;
}

bool isSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

} // namespace

// ASCII answers without a call into the C library; they are the locale's own.
bool isSpace(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= 0x09 && c <= 0x0D);
    return !isSurrogate(c) && iswspace_l(wint_t(c), unicodeLocale());
}

bool isAlpha(char16_t c)
{
    if (c < 0x80)
        return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
    return !isSurrogate(c) && iswalpha_l(wint_t(c), unicodeLocale());
}

bool isDigit(char16_t c)
{
    if (c < 0x80)
        return c >= u'0' && c <= u'9';
    return !isSurrogate(c) && iswdigit_l(wint_t(c), unicodeLocale());
}

char16_t toLower(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
    if (isSurrogate(c))
        return c;
    const wint_t lower = towlower_l(wint_t(c), unicodeLocale());
    // A mapping outside the BMP would change the length: keep the unit.
    return lower <= 0xFFFF ? char16_t(lower) : c;
}

} // namespace wide_ctype
