/*
 * Lets a worker thread's dialogs run on a serving thread through one mutex and wait condition. ask
 * publishes a pointer to a closure and blocks until serveUntilDone has run it and cleared the
 * pointer. The serving loop shows pending progress words first, then a question, and returns on
 * done only when neither is waiting.
 */
#include "platform/dialogs/relayed_dialogs.h"

namespace rz {

void RelayedDialogs::ask(const std::function<void()> &onServingThread)
{
    QMutexLocker lock(&mutex_);
    // pending_ points at the caller's closure; ask returns only after the serving side resets it.
    pending_ = &onServingThread;
    changed_.wakeAll();
    while (pending_) changed_.wait(&mutex_);
}

MsgAnswer RelayedDialogs::message(const MessageRequest &request)
{
    // Preset to the default, so a seam that throws on the serving thread leaves the worker with
    // the default answer.
    MsgAnswer answer = DefaultAnswer(request);
    // Runs on the serving thread, so CurrentDialogSeam resolves that thread's seam, not this
    // relay.
    ask([&] { answer = CurrentDialogSeam()->message(request); });
    return answer;
}

FileDialogResult RelayedDialogs::fileDialog(const FileDialogRequest &request)
{
    FileDialogResult result;
    ask([&] { result = CurrentDialogSeam()->fileDialog(request); });
    return result;
}

PrinterDialogResult RelayedDialogs::printerDialog(const PrinterDialogRequest &request)
{
    PrinterDialogResult result;
    ask([&] { result = CurrentDialogSeam()->printerDialog(request); });
    return result;
}

void RelayedDialogs::beep()
{
    ask([] { CurrentDialogSeam()->beep(); });
}

void RelayedDialogs::progress(const QString &words)
{
    QMutexLocker lock(&mutex_);
    // Overwrites unserved words, so only the latest are shown.
    words_ = words;
    wordsChanged_ = true;
    changed_.wakeAll();
}

void RelayedDialogs::done()
{
    QMutexLocker lock(&mutex_);
    done_ = true;
    changed_.wakeAll();
}

void RelayedDialogs::serveUntilDone()
{
    QMutexLocker lock(&mutex_);
    for (;;) {
        if (wordsChanged_) {
            const QString words = words_;
            wordsChanged_ = false;
            lock.unlock();
            CurrentDialogSeam()->progress(words);
            lock.relock();
        } else if (pending_) {
            const std::function<void()> *question = pending_;
            // Unlocked while the question runs, so the worker can still post progress words.
            lock.unlock();
            try {
                (*question)();
            } catch (...) {
                // The worker carries on with the default answer.
            }
            lock.relock();
            // Cleared under the lock, then all waiters are woken, so the blocked ask sees nullptr
            // and returns.
            pending_ = nullptr;
            changed_.wakeAll();
        } else if (done_) {
            return;
        } else {
            changed_.wait(&mutex_);
        }
    }
}

} // namespace rz
