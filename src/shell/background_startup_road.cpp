#include "shell/background_startup_road.h"

#include "platform/common/prefaulted_heap.h"
#include "platform/db/connection_reuse.h"
#include "shell/startup_road.h"

#include <functional>
#include <optional>

namespace rz {

namespace {

// The checks allocate a megabyte or two in small pieces (schemas, pages
// read).
constexpr std::size_t kChecksHeap = std::size_t(4) << 20;

// One half on the worker, its questions through its relay; the result is
// stored before the relay lets the serving thread read it. A fault no step
// caught ends start-up with a message rather than with the program.
void runHalf(RelayedDialogs &relay, const std::function<bool()> &steps, bool &passed)
{
    SetThreadDialogSeam(&relay);
    passed = false;
    try {
        passed = steps();
    } catch (...) {
        MsgBox("The databases could not be checked at start-up.\n\nRedozozav 2020 will now close.", MsgButtons::Ok,
               MsgIcon::Critical, kStartupFailureTitle);
    }
    SetThreadDialogSeam(nullptr);
    relay.done();
}

} // namespace

BackgroundStartupRoad::BackgroundStartupRoad()
{
    SetStartupDatabasePaths();
    worker_ = PromptThread([this] {
        ReserveThreadHeap(kChecksHeap);
        // Once the main database is opened, both halves share one connection
        // to it (the steps' own sharing defers to this one).
        std::optional<db::ConnectionReuse> oneConnection;
        runHalf(beforeReset_, [&] { return RunStartupChecksBeforeReset(&oneConnection); }, passedBefore_);
        if (passedBefore_)
            runHalf(afterReset_, &RunStartupAfterReset, passedAfter_);
        else
            afterReset_.done();
    });
}

BackgroundStartupRoad::~BackgroundStartupRoad()
{
    finishBeforeReset();
    finishAfterReset();
}

bool BackgroundStartupRoad::finishBeforeReset()
{
    if (!servedBefore_) {
        beforeReset_.serveUntilDone();
        servedBefore_ = true;
    }
    return passedBefore_;
}

bool BackgroundStartupRoad::finishAfterReset()
{
    finishBeforeReset();
    if (!servedAfter_) {
        afterReset_.serveUntilDone();
        worker_.join();
        servedAfter_ = true;
    }
    return passedAfter_;
}

} // namespace rz
