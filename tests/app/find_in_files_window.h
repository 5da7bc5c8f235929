#pragma once
// The window with a folder of scripts in its temporary folder, for the tests
// of Find in Files and Check Folder: the dialogs as a person opens them, the
// results pane, and where the script's selection stands.
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "app/find_in_files_wiring.h"
#include "editor/completion_popup.h"
#include "find_in_files/find_in_files_dialog.h"
#include "find_in_files/find_in_files_options.h"
#include "find_in_files/folder_search.h"
#include "find_in_files/results_model.h"
#include "find_in_files/results_pane.h"
#include "platform/command_router.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>

#include <atomic>

class FindInFilesWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("scripts/sub"));
        QDir(m_dir.path()).mkpath(QStringLiteral("other"));
    }

    void start()
    {
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        editor().setFocus();
    }

    FindInFilesWiring& wiring() { return window().findInFiles(); }
    FindResultsPane& pane() { return wiring().resultsPane(); }
    QString scriptsFolder() const { return QDir::toNativeSeparators(path(QStringLiteral("scripts"))); }
    QString script(const QString& name, const QString& text) { return writeFile(name, scriptBytes(text)); }

    // Ctrl+Shift+F in the script, the text typed into Find what, Find
    // clicked; then the search's end.
    void findInFiles(const QString& text, const QString& folder = QString())
    {
        QSignalSpy finished(&wiring().search(), &FolderSearch::finished);
        openDialog();
        FindInFilesDialog* dialog = wiring().dialog();
        ASSERT_TRUE(dialog);
        dialog->findWhatEdit()->setText(text);
        if (!folder.isEmpty())
            dialog->folderEdit()->setText(folder);
        QTest::mouseClick(dialog->findButton(), Qt::LeftButton);
        ASSERT_FALSE(dialog->isVisible());
        backToWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 60000));
    }
    // As the desktop gives the window back the keyboard once a dialog
    // closes, which the offscreen platform leaves undone.
    void backToWindow()
    {
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window(); }));
    }

    // Edit > Check Folder..., the folder typed in when given, Check clicked;
    // then the check's end.
    void checkFolder(const QString& folder = QString())
    {
        QSignalSpy finished(&wiring().search(), &FolderSearch::finished);
        backToWindow();
        window().router().action(ids::ID_EDIT_CHECK_FOLDER)->trigger();
        FindInFilesDialog* dialog = wiring().checkDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        if (!folder.isEmpty())
            dialog->folderEdit()->setText(folder);
        QTest::mouseClick(dialog->findButton(), Qt::LeftButton);
        ASSERT_FALSE(dialog->isVisible());
        backToWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 60000));
    }

    void openDialog()
    {
        backToWindow();
        QTest::keyClick(&editor(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        FindInFilesDialog* dialog = wiring().dialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
    }

    // The rows of the results as they read, one a line.
    std::string rows()
    {
        QStringList out;
        for (int row = 0; row < pane().model().rowCount(); ++row)
            out << pane().model().index(row).data().toString();
        return out.join(u'\n').toStdString();
    }

    // The row of the first hit in the file whose name ends so.
    int hitRow(const QString& fileEnd)
    {
        const FindResultsModel& model = pane().model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.kind(row) == FindResultsModel::RowKind::Hit && model.place(row)->path.endsWith(fileEnd))
                return row;
        ADD_FAILURE() << "no hit in " << fileEnd.toStdString();
        return -1;
    }
    void pressEnterOn(int row)
    {
        QListView* list = pane().list();
        list->setCurrentIndex(pane().model().index(row));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    }

    // "file:line:column:selected text" as the script shows it; the column of
    // the selection's start, counted as the status bar counts.
    std::string where()
    {
        const QTextCursor c = editor().textCursor();
        const QTextBlock block = editor().document()->findBlock(c.selectionStart());
        return QStringLiteral("%1:%2:%3:%4")
            .arg(document().title())
            .arg(block.blockNumber() + 1)
            .arg(c.selectionStart() - block.position() + 1)
            .arg(c.selectedText())
            .toStdString();
    }
    std::string status() { return window().statusBar()->currentMessage().toStdString(); }
    bool shownChecked()
    {
        window().router().updateStates();
        return window().router().action(ids::ID_VIEW_RESULTS)->isChecked();
    }
};
