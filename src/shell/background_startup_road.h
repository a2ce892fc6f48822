#pragma once
// The database side of start-up, run on a worker thread while the frame is
// built and painted.
//
// The paths are set on the calling thread first. The worker then runs the
// steps before the reset and, when they pass, the steps after it: both
// touch only the database files and values no window reads during
// start-up (the options row's level, disclaimer and version, the header
// and footer lines, the default practitioner, the save bookkeeping), and
// the reset touches none of them. What the steps ask or tell the user
// waits, through a relay for each half, until the frame's thread serves
// it: the questions before the reset over the painted frame, those after it
// over the summary panel, in the order the steps ask them, as when the
// steps ran on the frame's own thread.
#include "platform/common/prompt_thread.h"
#include "platform/dialogs/relayed_dialogs.h"

namespace rz {

class BackgroundStartupRoad
{
public:
    BackgroundStartupRoad();
    ~BackgroundStartupRoad();
    BackgroundStartupRoad(const BackgroundStartupRoad &) = delete;
    BackgroundStartupRoad &operator=(const BackgroundStartupRoad &) = delete;

    // On the starting thread, each once and in this order: shows the
    // questions of that half as they come and waits for it to end. What the
    // half returned (false: start-up ends; the reason has been shown). The
    // steps after the reset return false when those before it failed.
    bool finishBeforeReset();
    bool finishAfterReset();

private:
    RelayedDialogs beforeReset_;
    RelayedDialogs afterReset_;
    PromptThread worker_;
    bool passedBefore_ = false;
    bool passedAfter_ = false;
    bool servedBefore_ = false;
    bool servedAfter_ = false;
};

} // namespace rz
