#pragma once
// The whole text of a script as it is saved: its lines joined with CR LF.
#include "document/script_buffer.h"
#include "editor/rich_editor_view.h"

#include <QString>

inline QString windowText(ScriptBuffer& buffer)
{
    QString text;
    buffer.windowTextChunks([&text](std::u16string_view chunk) {
        text.append(QStringView(chunk.data(), qsizetype(chunk.size())));
        return true;
    });
    return text;
}

inline QString windowText(const CRichEditorView& view)
{
    return windowText(view.buffer());
}
