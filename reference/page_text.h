#pragma once
#include "platform/file_reading.h"

#include <QString>

class QIODevice;

// The text after the mark of an open file positioned just after it: whole
// code units, up to the first zero unit, and no more than `cap` bytes.
file_reading::ReadResult textAfterMark(QIODevice& file, qint64 cap, QString& text);
