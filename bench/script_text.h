#pragma once
#include <QString>

// A made-up script of `lines` lines in the language's usual shapes. With
// `blockComments` false it holds no "/*" and no "*/".
QString makeScript(int lines, bool blockComments);
