// What the document does when another program changes or removes its file.
// Nothing the user typed is dropped without a Yes.
#include "document/disk_file_watch.h"
#include "document/held_text.h"
#include "document/script_loading.h"
#include "document/tollivar_doc.h"
#include "platform/document_pane.h"
#include "platform/file_reading.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>


bool CTollivarDoc::reloadFromDisk()
{
    const QString path = pathName();
    const QString name = QFileInfo(path).fileName();
    QFile file;
    QString cause;
    if (!file_reading::openRegularFile(file, path, &cause)) {
        m_prompts.message(QStringLiteral("Cannot open %1: %2.").arg(name, cause));
        setModifiedFlag(true);
        return false;
    }
    HeldText loaded;
    const ScriptLoad result = LoadFromFile(file, name, loaded, m_prompts);
    if (result == ScriptLoad::Refused) {
        // The editor still holds the only copy of the text it had.
        setModifiedFlag(true);
        return false;
    }
    DocumentPane* editor = m_editorPane();
    const PanePlace place = editor->place();
    editor->setLoadedText(std::move(loaded.held));
    editor->OnInitialUpdate();
    editor->setPlace(place);
    m_lastLoadCut = result == ScriptLoad::CutAtZero;
    m_cutFile = m_lastLoadCut ? QFileInfo(path).canonicalFilePath() : QString();
    setModifiedFlag(false);
    m_watch->follow(path);
    return true;
}

void CTollivarDoc::OnChangedOnDisk()
{
    // A question already open answers for this change too.
    if (m_askingReload || pathName().isEmpty())
        return;
    const QString name = QFileInfo(pathName()).fileName();
    if (isModified()) {
        m_askingReload = true;
        const bool reload = m_prompts.askYesNo(
            QStringLiteral("%1 was changed by another program. Reload it and lose your changes?").arg(name));
        m_askingReload = false;
        if (!reload)
            return;
    }
    if (reloadFromDisk())
        Q_EMIT statusMessage(QStringLiteral("Reloaded %1: it was changed by another program").arg(name));
}

void CTollivarDoc::OnRemovedFromDisk()
{
    const QString name = QFileInfo(pathName()).fileName();
    setModifiedFlag(true);
    Q_EMIT statusMessage(
        QStringLiteral("%1 was deleted or renamed by another program: Save writes it back").arg(name));
}

bool CTollivarDoc::mayOverwrite(const QString& path)
{
    if (m_watch->path().isEmpty() || QFileInfo(path).absoluteFilePath() != m_watch->path()
        || !m_watch->changedSinceKnown())
        return true;
    return m_prompts.askYesNo(QStringLiteral("%1 was changed by another program since it was opened. Overwrite it?")
                                  .arg(QFileInfo(path).fileName()));
}
