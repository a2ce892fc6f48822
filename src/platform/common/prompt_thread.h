#pragma once
// A worker thread that starts at once.
//
// A thread created by a busy thread is queued on the same processor and
// can wait for the creator's whole time slice (measured: about 2 ms)
// before it first runs, though other processors stand idle. A PromptThread
// is created to run on any processor but the creator's, so it starts on an
// idle one at once; it then lets itself run anywhere. Where there is only
// one processor, or on systems without this control, it is a plain thread.
#include <functional>
#include <memory>

namespace rz {

class PromptThread
{
public:
    PromptThread();
    explicit PromptThread(std::function<void()> work);
    ~PromptThread(); // joins
    PromptThread(PromptThread &&) noexcept;
    PromptThread &operator=(PromptThread &&) noexcept;
    PromptThread(const PromptThread &) = delete;
    PromptThread &operator=(const PromptThread &) = delete;

    bool joinable() const;
    void join();

    struct Running; // what the thread runs and how it was started

private:
    std::unique_ptr<Running> running_;
};

} // namespace rz
