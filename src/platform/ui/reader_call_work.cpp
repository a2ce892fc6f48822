#include "platform/ui/reader_call_work.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <deque>

namespace rz {

namespace {

struct Work {
    QPointer<QObject> context;
    std::function<void()> run;
};

std::deque<Work> &waiting()
{
    static std::deque<Work> work;
    return work;
}

} // namespace

void AfterTheReaderCall(QObject *context, std::function<void()> work)
{
    waiting().push_back({context, std::move(work)});
    // One round of the event loop later, the call has returned.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &DoAnsweredReaderCalls, Qt::QueuedConnection);
}

bool ReaderCallWorkWaiting()
{
    return !waiting().empty();
}

bool StartsTheUsersInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: // comes before a key's shortcut is looked up
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

void DoAnsweredReaderCalls()
{
    // Taken off before it runs: a message the work opens runs the event
    // loop, and the calls after it may act from there (their own checks
    // then find the message up).
    while (!waiting().empty()) {
        Work next = std::move(waiting().front());
        waiting().pop_front();
        if (next.context) next.run();
    }
}

} // namespace rz
