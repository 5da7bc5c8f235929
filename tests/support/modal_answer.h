#pragma once
// Answers the next modal dialog from inside the event loop it waits in, so a
// test can look at a real Qt prompt and close it. Whatever the answer does,
// the dialog is closed afterwards, so a failing check never hangs the test.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

inline void whenModalOpens(std::function<void(QDialog&)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}
