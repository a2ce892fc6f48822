/*
 * Starts a worker on Linux through pthreads with a starting processor mask that leaves out the
 * creating thread's processor. The worker restores the full mask as its first step. Elsewhere, or
 * when pthread_create fails, it uses std::thread. Running lives on the heap so that the pointer
 * handed to the thread stays valid when a PromptThread is moved. join waits on whichever handle
 * was used and drops Running, which leaves the object not joinable.
 */
#include "platform/common/prompt_thread.h"

#include <thread>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace rz {

struct PromptThread::Running
{
    std::function<void()> work;
#ifdef __linux__
    pthread_t handle{};
    cpu_set_t anywhere{};
    bool limited = false; // started away from the creator's processor
#endif
    std::thread plain;    // where the processor cannot be chosen
};

#ifdef __linux__
namespace {

void *runWork(void *arg)
{
    auto *running = static_cast<PromptThread::Running *>(arg);
    // The mask saved before creation, so the worker is held off the creator's processor only at
    // its start.
    if (running->limited) pthread_setaffinity_np(pthread_self(), sizeof running->anywhere, &running->anywhere);
    running->work();
    return nullptr;
}

} // namespace
#endif

PromptThread::PromptThread(std::function<void()> work)
    : running_(std::make_unique<Running>())
{
    running_->work = std::move(work);
#ifdef __linux__
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    cpu_set_t elsewhere;
    CPU_ZERO(&running_->anywhere);
    if (sched_getaffinity(0, sizeof running_->anywhere, &running_->anywhere) == 0) {
        elsewhere = running_->anywhere;
        const int here = sched_getcpu();
        // A limit is set only when the current processor is known, is in the mask and is not the
        // only one.
        if (here >= 0 && CPU_ISSET(here, &elsewhere) && CPU_COUNT(&elsewhere) > 1) {
            CPU_CLR(here, &elsewhere);
            running_->limited = pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0;
        }
    }
    const bool started = pthread_create(&running_->handle, &attributes, &runWork, running_.get()) == 0;
    pthread_attr_destroy(&attributes);
    if (started) return;
    // After a failed pthread_create, the state is cleared so the std::thread fallback below runs
    // and join takes that path.
    running_->limited = false;
    running_->handle = {};
#endif
    running_->plain = std::thread(running_->work);
}

PromptThread::PromptThread() = default;

PromptThread::~PromptThread()
{
    join();
}

PromptThread::PromptThread(PromptThread &&) noexcept = default;

PromptThread &PromptThread::operator=(PromptThread &&other) noexcept
{
    if (this != &other) {
        // The thread this object already holds is joined before the other's is taken, so no
        // running thread is left without an owner.
        join();
        running_ = std::move(other.running_);
    }
    return *this;
}

bool PromptThread::joinable() const
{
    return running_ != nullptr;
}

void PromptThread::join()
{
    if (!running_) return;
    // A joinable std::thread means the fallback path; otherwise the pthread handle was used.
    if (running_->plain.joinable()) {
        running_->plain.join();
    }
#ifdef __linux__
    else {
        pthread_join(running_->handle, nullptr);
    }
#endif
    running_.reset();
}

} // namespace rz
