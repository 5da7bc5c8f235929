#pragma once
// The editor's window with its document, a profile of its own in a
// temporary folder, and prompts that never wait.
#include "app/main_frame.h"
#include "app/tollivar_app.h"
#include "document/script_buffer.h"
#include "document/tollivar_doc.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "support/reference_loads.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class WindowFixture : public ::testing::Test {
protected:
    // The application started as the program starts it, without a file,
    // and its lists loaded.
    CMainFrame& window()
    {
        if (!m_app) {
            m_app = std::make_unique<CTollivarApp>(m_profile, m_prompts);
            EXPECT_TRUE(m_app->InitInstance({}));
            m_app->mainFrame()->GetEditorPane()->colorizeTimer().stop();
            EXPECT_TRUE(waitForReferenceLoads(*m_app->mainFrame()->GetReferencePane()));
            // With an empty profile, start-up asked for the three data
            // locations (and was cancelled); that is not what tests look at.
            m_prompts.questions.clear();
            m_prompts.proposals.clear();
        }
        return *m_app->mainFrame();
    }
    CRichEditorView& editor() { return *window().GetEditorPane(); }
    CTollivarDoc& document()
    {
        window();
        return *m_app->document();
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray readFile(const QString& filePath)
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // FF FE and the text as UTF-16 little-endian.
    static QByteArray scriptBytes(const QString& text)
    {
        QByteArray bytes("\xFF\xFE", 2);
        for (QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }

    // Types text with real key events; a line feed is the Enter key.
    void type(const QString& text)
    {
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&editor(), Qt::Key_Return);
            QTest::keyClicks(&editor(), lines.at(i));
        }
    }

    // A large text comes in by parts after the open.
    bool loaded() { return QTest::qWaitFor([this] { return !editor().isLoading(); }, 60000); }

    QTemporaryDir m_dir;
    Profile m_profile{m_dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts m_prompts;
    std::unique_ptr<CTollivarApp> m_app;
};
