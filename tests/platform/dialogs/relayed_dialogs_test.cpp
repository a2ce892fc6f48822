// A worker thread's questions go to the serving thread's seam, one at a
// time and in order, only while that thread serves them; the worker gets
// each answer back.
#include "platform/dialogs/relayed_dialogs.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <thread>

namespace rz::testing {
namespace {

TEST(RelayedDialogs, QuestionsWaitForTheServingThreadAndComeBackAnsweredInOrder)
{
    // Scripted answers are used in order: No, then Yes, then the file path.
    ScriptedDialogs dialogs;
    dialogs.answer(MsgAnswer::No).answer(MsgAnswer::Yes).chooseFile("/tmp/chosen.Mdb");
    RelayedDialogs relay;
    std::atomic<int> asked{0};
    MsgAnswer first = MsgAnswer::Ok;
    MsgAnswer second = MsgAnswer::Ok;
    FileDialogResult file;
    // The worker routes its dialog calls through the relay for its own thread only. It clears the
    // seam before done(), which tells the serving thread to stop.
    std::thread worker([&] {
        SetThreadDialogSeam(&relay);
        ++asked;
        first = MsgBox("Keep the copy?", MsgButtons::YesNo);
        second = MsgBox("Make a new one?", MsgButtons::YesNo);
        file = ShowFileDialog({});
        Beep();
        SetThreadDialogSeam(nullptr);
        relay.done();
    });
    while (asked == 0) QThread::msleep(1);
    QThread::msleep(30);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "nothing may be asked before the serving thread serves";

    // Shows the worker's questions on this thread until done(). Until then, the worker's first
    // MsgBox waits for its answer.
    relay.serveUntilDone();
    worker.join();
    EXPECT_EQ((QStringList{"Keep the copy?", "Make a new one?"}), dialogs.messageTexts());
    EXPECT_EQ(MsgAnswer::No, first);
    EXPECT_EQ(MsgAnswer::Yes, second);
    EXPECT_FALSE(file.cancelled);
    EXPECT_EQ(QString("/tmp/chosen.Mdb"), file.path);
    EXPECT_EQ(1, dialogs.beeps);
    // Every scripted answer was used.
    EXPECT_EQ(0, dialogs.unanswered);
}

// A seam that answers Retry to every message and returns empty results for the file and printer
// dialogs.
class AlwaysRetry : public DialogSeam
{
public:
    MsgAnswer message(const MessageRequest &) override { return MsgAnswer::Retry; }
    FileDialogResult fileDialog(const FileDialogRequest &) override { return {}; }
    PrinterDialogResult printerDialog(const PrinterDialogRequest &) override { return {}; }
};

TEST(ThreadDialogSeam, ServesOnlyTheThreadThatSetIt)
{
    // The checks below show that this ScriptedDialogs is the seam a thread sees when it has set
    // none of its own.
    ScriptedDialogs installed;
    AlwaysRetry own;
    DialogSeam *seenOnWorker = nullptr;
    DialogSeam *afterRemoving = nullptr;
    MsgAnswer answerOnWorker = MsgAnswer::Ok;
    std::thread worker([&] {
        SetThreadDialogSeam(&own);
        seenOnWorker = CurrentDialogSeam();
        answerOnWorker = MsgBox("on the worker", MsgButtons::RetryCancel);
        SetThreadDialogSeam(nullptr);
        afterRemoving = CurrentDialogSeam();
    });
    worker.join();
    EXPECT_EQ(&own, seenOnWorker);
    EXPECT_EQ(MsgAnswer::Retry, answerOnWorker);
    // Once the worker clears its own seam it falls back to the installed one, which received no
    // message.
    EXPECT_EQ(&installed, afterRemoving);
    EXPECT_EQ(&installed, CurrentDialogSeam());
    EXPECT_TRUE(installed.messages.isEmpty());
}

TEST(RelayedDialogs, DoneWithoutQuestionsEndsTheServingAtOnce)
{
    RelayedDialogs relay;
    // A done() with no question asked must still end serveUntilDone. The test checks only that it
    // returns.
    std::thread worker([&] { relay.done(); });
    relay.serveUntilDone();
    worker.join();
    SUCCEED();
}

} // namespace
} // namespace rz::testing
