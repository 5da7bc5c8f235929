#pragma once
#include <QString>

class QIODevice;

// The text after the mark of an open file positioned just after it: whole
// code units, up to the first zero unit.
QString textAfterMark(QIODevice& file);
