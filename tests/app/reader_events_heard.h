#pragma once
// Hears what the program's filters hand on to a reader's bridge, and counts
// what Qt sent before them. Qt calls the chain only while a bridge is at
// work (QAccessible::isActive()): on a real display with an accessibility
// bus.
#include "platform/ui/reader_events.h"
#include "platform/ui/seen_table_accessibility.h"

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace rz::testing {

class ReaderEventsHeard {
public:
    struct Told {
        QAccessible::Event type;
        QPointer<QObject> object;
        bool showing;
        bool focused;
        QString what;
    };

    ReaderEventsHeard()
    {
        current_ = this;
        QAccessible::installUpdateHandler(&hear);
        InstallReaderEventFilter();
        InstallSeenTableAccessibility();
        front_ = QAccessible::installUpdateHandler(&sent);
    }
    ~ReaderEventsHeard()
    {
        current_ = nullptr;
        QAccessible::installUpdateHandler(nullptr);
        InstallReaderEventFilter();
        InstallSeenTableAccessibility();
    }
    // A bridge at work: on an accessibility bus, the bridge takes its first
    // moments in the event loop to find it.
    static bool bridgeAtWork()
    {
        if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return QAccessible::isActive();
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
    }
    void clear()
    {
        told.clear();
        sentByQt = 0;
    }

    // Told of an object whatever shows: its hiding, end or place among others.
    static bool toldOfAnyObject(QAccessible::Event type)
    {
        return type == QAccessible::ObjectHide || type == QAccessible::ObjectDestroyed
               || type == QAccessible::ObjectCreated || type == QAccessible::ParentChanged
               || type == QAccessible::ObjectReorder || type == QAccessible::Focus;
    }

    // Counts by kind, for a failure's message.
    static QString summary(const QList<Told> &list)
    {
        QHash<QString, int> byKind;
        for (const Told &t : list) ++byKind[t.what.section(' ', 0, 0)];
        QStringList out;
        for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) out << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        out.sort();
        return out.join(QStringLiteral(", "));
    }

    QList<Told> told;
    int sentByQt = 0;

private:
    static void sent(QAccessibleEvent *event)
    {
        if (!current_) return;
        ++current_->sentByQt;
        if (current_->front_) current_->front_(event);
    }
    static void hear(QAccessibleEvent *event)
    {
        if (!current_) return;
        QObject *object = event->object();
        auto *widget = object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
        const bool active = event->type() == QAccessible::StateChanged
                            && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active;
        const QString what = QStringLiteral("%1 %2 %3")
                                 .arg(int(event->type()), 0, 16)
                                 .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QString())
                                 .arg(object ? object->objectName() : QString());
        current_->told << Told{event->type(), object, !widget || widget->isVisible() || active,
                               widget && widget->hasFocus(), what};
    }
    static inline ReaderEventsHeard *current_ = nullptr;
    QAccessible::UpdateHandler front_ = nullptr;
};

} // namespace rz::testing
