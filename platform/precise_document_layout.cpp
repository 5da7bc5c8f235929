#include "platform/precise_document_layout.h"

#include <algorithm>

void PreciseDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // The base takes the blocks of [from, from + removed + added) as changed.
    // What was removed is gone; a block count that changed is handled by the
    // base whatever the range says.
    Q_UNUSED(charsRemoved);
    QPlainTextDocumentLayout::documentChanged(from, 0, std::max(charsAdded, 1));
}
