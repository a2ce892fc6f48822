#pragma once
// Questions of a worker thread, asked on the thread that shows them.
//
// The worker installs a RelayedDialogs as its own seam (SetThreadDialogSeam);
// each message, file or printer dialog it asks then waits until the serving
// thread, inside serveUntilDone(), has put it to that thread's seam and has
// the answer. Nothing is asked before serveUntilDone() runs, so the serving
// thread decides when the questions may come up.
#include "platform/dialogs/dialogs.h"

#include <QMutex>
#include <QWaitCondition>

#include <functional>

namespace rz {

class RelayedDialogs : public DialogSeam
{
public:
    MsgAnswer message(const MessageRequest &request) override;
    FileDialogResult fileDialog(const FileDialogRequest &request) override;
    PrinterDialogResult printerDialog(const PrinterDialogRequest &request) override;
    void beep() override;
    // Passed on to the serving thread without waiting; only the latest
    // words are shown.
    void progress(const QString &words) override;

    // Worker side: no more questions will come.
    void done();
    // Serving side: answers the worker's questions, one at a time, until it
    // says it is done.
    void serveUntilDone();

private:
    void ask(const std::function<void()> &onServingThread);

    QMutex mutex_;
    QWaitCondition changed_;
    const std::function<void()> *pending_ = nullptr;
    bool done_ = false;
    QString words_;
    bool wordsChanged_ = false;
};

} // namespace rz
