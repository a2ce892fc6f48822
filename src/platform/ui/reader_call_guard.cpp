#include "platform/ui/reader_call_guard.h"

#include "platform/ui/bridge_call_arguments.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTimer>

namespace rz {

namespace {

// Where Qt's bridge answers for every object, and the name it gives its
// connection to the accessibility bus.
const QString &bridgePath()
{
    static const QString path = QStringLiteral("/org/a11y/atspi/accessible");
    return path;
}
const QString &bridgeBus()
{
    static const QString name = QStringLiteral("a11y");
    return name;
}

// The object a call is for, as the bridge finds it: the application at
// ".../root", else the object by the id that ends the path.
QAccessibleInterface *objectOf(const QString &path)
{
    const QString prefix = bridgePath() + u'/';
    if (!path.startsWith(prefix)) return nullptr;
    const QStringView rest = QStringView(path).sliced(prefix.size());
    if (rest == u"root") return QAccessible::queryAccessibleInterface(qApp);
    bool ok = false;
    const uint id = rest.toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(id) : nullptr;
}

bool isCell(QAccessibleInterface *child)
{
    return child && child->tableCellInterface();
}

// A table call the bridge would answer by using a cell that is not there
// (its arguments are there).
bool refusedTableCall(QAccessibleTableInterface *table, const QString &member, const QVariantList &args)
{
    auto arg = [&](int i) { return args.at(i).toInt(); };
    if (member == u"IsSelected" || member == u"GetRowExtentAt" || member == u"GetColumnExtentAt")
        return !isCell(table->cellAt(arg(0), arg(1)));
    if (member == u"GetRowHeader") return !isCell(table->cellAt(arg(0), 0));
    if (member == u"GetRowColumnExtentsAtIndex") {
        const int columns = table->columnCount();
        return columns > 0 && !isCell(table->cellAt(arg(0) / columns, arg(0) % columns));
    }
    // A row heading's row is found by dividing by the column count.
    if (member == u"GetRowAtIndex") return table->columnCount() <= 0;
    return false;
}

// Stands at the bridge's path on the bus and hands on what it lets through.
class Guard : public QDBusVirtualObject {
public:
    using QDBusVirtualObject::QDBusVirtualObject;

    QString introspect(const QString &path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }
    bool handleMessage(const QDBusMessage &call, const QDBusConnection &bus) override
    {
        return bridge_ && !RefusedReaderCall(call) && bridge_->handleMessage(call, bus);
    }

    // Takes the bridge's place on its bus, if the bridge is there and this
    // guard is not yet in front of it.
    void standInFront()
    {
        QDBusConnection bus(bridgeBus());
        if (!bus.isConnected()) return;
        auto *bridge = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(bridgePath()));
        if (!bridge || bridge == this) return;
        bus.unregisterObject(bridgePath());
        bridge_ = bridge;
        // Should the guard not take the place, the bridge has it back:
        // a reader unguarded is better than a reader answered by nobody.
        if (!bus.registerVirtualObject(bridgePath(), this, QDBusConnection::SubPath))
            bus.registerVirtualObject(bridgePath(), bridge, QDBusConnection::SubPath);
    }

private:
    QPointer<QDBusVirtualObject> bridge_;
};

QPointer<Guard> &theGuard()
{
    static QPointer<Guard> guard;
    return guard;
}

void standInFrontSoon()
{
    // The bridge takes its path just after it tells it is on.
    QTimer::singleShot(0, qApp, [] {
        if (theGuard()) theGuard()->standInFront();
    });
}

class BridgeComingOn : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active) standInFrontSoon();
    }
};

} // namespace

bool RefusedReaderCall(const QDBusMessage &call)
{
    QAccessibleInterface *object = objectOf(call.path());
    // Left to the bridge, which answers for a path it does not know.
    if (!object || !object->isValid()) return false;
    QString interface = call.interface(), member = call.member();
    QVariantList args = call.arguments();
    // A property is read or written as a call on its interface.
    if (interface == u"org.freedesktop.DBus.Properties") {
        if (args.size() < 2) return true; // the bridge reads the property's name from the second argument
        interface = args.at(0).toString();
        member += args.at(1).toString();
        args = args.mid(2);
    }
    if (args.size() < ArgumentsTheBridgeReads(interface, member)) return true;
    if (interface == u"org.a11y.atspi.Table") {
        QAccessibleTableInterface *table = object->tableInterface();
        return !table || refusedTableCall(table, member, args);
    }
    if (interface == u"org.a11y.atspi.TableCell") return !object->tableCellInterface();
    if (interface == u"org.a11y.atspi.Text") return !object->textInterface();
    if (interface == u"org.a11y.atspi.EditableText")
        return !object->editableTextInterface() || (member == u"SetTextContents" && !object->textInterface());
    if (interface == u"org.a11y.atspi.Value") return !object->valueInterface();
    if (interface == u"org.a11y.atspi.Action") return !object->actionInterface() && !object->valueInterface();
    return false;
}

void InstallReaderCallGuard()
{
    if (theGuard()) return;
    theGuard() = new Guard(qApp);
    // Kept to the end: Qt holds on to it.
    static auto *observer = new BridgeComingOn;
    QAccessible::installActivationObserver(observer);
    theGuard()->standInFront();
    standInFrontSoon();
}

} // namespace rz
