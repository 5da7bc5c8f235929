#pragma once
// The code part of a script line, as the typing aids and the bracket index
// read it: up to its first "//", wherever that stands.
#include <string_view>

inline std::u16string_view codePart(std::u16string_view line)
{
    return line.substr(0, line.find(u"//"));
}
