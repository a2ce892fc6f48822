#include "platform/ui/reader_call_guard.h"

#include "platform/ui/bridge_call_arguments.h"
#include "platform/ui/reader_call_replies.h"
#include "platform/ui/reader_property_answers.h"
#include "platform/ui/reader_text_answers.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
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
const QString &spi()
{
    static const QString prefix = QStringLiteral("org.a11y.atspi.");
    return prefix;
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

QAccessibleInterface *liveObjectOf(const QString &path)
{
    QAccessibleInterface *object = objectOf(path);
    return object && object->isValid() ? object : nullptr;
}

// Whether the object offers AT-SPI's interface now, as the bridge lists it
// (Accessible and Component everywhere; the application's own at its root).
bool offers(QAccessibleInterface *object, const QString &interface, const QString &path)
{
    if (!interface.startsWith(spi())) return false;
    const QStringView name = QStringView(interface).sliced(spi().size());
    if (name == u"Accessible" || name == u"Component") return true;
    if (name == u"Application") return object->role() == QAccessible::Application && path == bridgePath() + QStringLiteral("/root");
    if (name == u"Action") return object->actionInterface() || object->valueInterface();
    if (name == u"Text") return object->textInterface();
    if (name == u"EditableText") return object->editableTextInterface() && object->textInterface();
    if (name == u"Value") return object->valueInterface();
    // A cell offers no table, though the bridge would answer it as one.
    if (name == u"Table") return object->tableInterface();
    if (name == u"TableCell") return object->tableCellInterface();
    return false;
}

bool isCell(QAccessibleInterface *child)
{
    return child && child->tableCellInterface();
}

// A table call the bridge would answer by using a cell that is not there.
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

QDBusMessage answerTableCall(QAccessibleInterface *object, const QString &member, const QVariantList &args,
                             const QDBusMessage &call)
{
    QAccessibleTableInterface *table = object->tableInterface();
    auto arg = [&](int i) { return args.at(i).toInt(); };
    const QString nowhere = QStringLiteral("no cell stands there");
    if (refusedTableCall(table, member, args)) return InvalidArguments(call, nowhere);
    if (member == u"GetAccessibleAt"
        && (arg(0) < 0 || arg(1) < 0 || arg(0) >= table->rowCount() || arg(1) >= table->columnCount()))
        return InvalidArguments(call, nowhere);
    if (member == u"GetIndexAt" && !table->cellAt(arg(0), arg(1))) return InvalidArguments(call, nowhere);
    if (member == u"GetRowAtIndex" || member == u"GetColumnAtIndex") {
        QAccessibleInterface *child = arg(0) >= 0 && arg(0) < object->childCount() ? object->child(arg(0)) : nullptr;
        const bool heading = child && (child->role() == QAccessible::ColumnHeader || child->role() == QAccessible::RowHeader);
        if (arg(0) >= 0 && !heading && !isCell(child)) return InvalidArguments(call, nowhere);
    }
    return {};
}

QDBusMessage answerActionCall(QAccessibleInterface *object, const QString &member, const QVariantList &args,
                              const QDBusMessage &call)
{
    if (args.isEmpty()) return {};
    const int index = args.at(0).toInt();
    const qsizetype count = ReaderActionNames(object).size();
    if (index >= 0 && index < count) return {};
    // An action withdrawn since the reader counted them (a message came up)
    // is not done.
    if (member == u"DoAction" && index >= 0) return call.createReply(false);
    return InvalidArguments(call, QStringLiteral("there is no action %1 (%2 offered)").arg(index).arg(count));
}

// The deepest object at the point, as the bridge finds it, bounded.
QDBusMessage objectAtPoint(QAccessibleInterface *object, const QVariantList &args, const QDBusMessage &call,
                           const QString &service)
{
    const uint type = args.at(2).toUInt();
    if (!KnownCoordinateType(type))
        return InvalidArguments(call, QStringLiteral("AT-SPI has no coordinate type %1").arg(type));
    const QPoint at = OnTheScreen(object, args.at(0).toInt(), args.at(1).toInt(), type);
    QAccessibleInterface *found = nullptr;
    QAccessibleInterface *child = object->childAt(at.x(), at.y());
    for (int depth = 0; child && child != found && depth < 200; ++depth) {
        found = child;
        child = found->childAt(at.x(), at.y());
    }
    RegisterReaderObjectReference();
    return call.createReply(QVariant::fromValue(ReaderReferenceTo(found, service)));
}

QDBusMessage answerComponentCall(QAccessibleInterface *object, const QString &member, const QVariantList &args,
                                 const QDBusMessage &call, const QString &service)
{
    if (member == u"GetAccessibleAtPoint") return objectAtPoint(object, args, call, service);
    const int typeAt = member == u"Contains" ? 2 : (member == u"GetExtents" || member == u"GetPosition") ? 0 : -1;
    if (typeAt >= 0 && !KnownCoordinateType(args.at(typeAt).toUInt()))
        return InvalidArguments(call, QStringLiteral("AT-SPI has no coordinate type %1").arg(args.at(typeAt).toUInt()));
    return {};
}

// A Properties call: all of an interface's at once answered here; one read
// goes on as the interface's member "Get<name>"; one written is answered
// here or by the bridge, by what it is.
QDBusMessage answerProperties(QAccessibleInterface *object, const QDBusMessage &call, const QString &service)
{
    const QVariantList args = call.arguments();
    const QString member = call.member();
    const QString signature = member == u"GetAll" ? QStringLiteral("s")
                              : member == u"Get"  ? QStringLiteral("ss")
                              : member == u"Set"  ? QStringLiteral("ssv")
                                                  : QString();
    if (signature.isNull()) return NotSupported(call, QStringLiteral("Properties has no member %1").arg(member));
    if (!ArgumentsFit(args, signature))
        return InvalidArguments(call, QStringLiteral("Properties.%1 takes (%2)").arg(member, signature));
    const QString interface = args.at(0).toString();
    if (!offers(object, interface, call.path()))
        return NotSupported(call, QStringLiteral("the object offers no %1").arg(interface));
    if (member == u"GetAll") return call.createReply(QVariant(AllReaderProperties(object, interface, service)));
    const QString name = args.at(1).toString();
    if (!PropertiesTheBridgeAnswers(interface).contains(name))
        return UnknownProperty(call, QStringLiteral("%1 has no property %2").arg(interface, name));
    if (member == u"Get") return {};
    if (interface == spi() + QStringLiteral("Value") && name == u"CurrentValue") return AnswerValueWritten(object, args.at(2), call);
    if (interface == spi() + QStringLiteral("Application") && name == u"Id") {
        const QVariant id = qvariant_cast<QDBusVariant>(args.at(2)).variant();
        if (!ArgumentsFit({id}, QStringLiteral("i"))) return InvalidArguments(call, QStringLiteral("an id is a number"));
        RememberApplicationId(id.toInt());
        return {};
    }
    return PropertyReadOnly(call, QStringLiteral("%1 is read only").arg(name));
}

QDBusMessage answerFor(const QDBusMessage &call, const QString &service)
{
    QAccessibleInterface *object = liveObjectOf(call.path());
    if (!object) return {};
    const QString interface = call.interface(), member = call.member();
    if (interface == u"org.freedesktop.DBus.Properties") return answerProperties(object, call, service);
    if (!offers(object, interface, call.path()))
        return NotSupported(call, QStringLiteral("the object offers no %1").arg(interface.isEmpty() ? member : interface));
    const QString signature = ArgumentsTheBridgeReads(interface, member);
    // A property is written only through Properties.Set.
    if (signature.isNull() || member == u"SetId" || member == u"SetCurrentValue")
        return NotSupported(call, QStringLiteral("%1 has no member %2").arg(interface, member));
    const QVariantList args = call.arguments();
    if (!ArgumentsFit(args, signature))
        return InvalidArguments(call, QStringLiteral("%1 takes (%2)").arg(member, signature));
    const QStringView name = QStringView(interface).sliced(spi().size());
    if (name == u"Accessible" && member == u"GetChildAtIndex" && args.at(0).toInt() >= object->childCount())
        return InvalidArguments(call, QStringLiteral("there is no child %1").arg(args.at(0).toInt()));
    if (name == u"Component") return answerComponentCall(object, member, args, call, service);
    if (name == u"Action") return answerActionCall(object, member, args, call);
    if (name == u"Text") return AnswerTextCall(object, member, args, call);
    if (name == u"EditableText") return AnswerEditableTextCall(object, member, args, call);
    if (name == u"Table") return answerTableCall(object, member, args, call);
    return {};
}

// What QtDBus answers itself when the object does not.
bool answeredByQtDBus(const QDBusMessage &call)
{
    return call.member() == u"Introspect" || call.interface() == u"org.freedesktop.DBus.Introspectable"
           || call.interface() == u"org.freedesktop.DBus.Peer";
}

// Stands at the bridge's path on the bus and hands on what it lets through.
class Guard : public QDBusVirtualObject {
public:
    using QDBusVirtualObject::QDBusVirtualObject;

    QString introspect(const QString &path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }
    bool handleMessage(const QDBusMessage &call, const QDBusConnection &bus) override
    {
        if (!bridge_) return false;
        // A gone object is told as gone, by the bridge.
        if (answeredByQtDBus(call) || !liveObjectOf(call.path())) return bridge_->handleMessage(call, bus);
        QDBusMessage answer = answerFor(call, bus.baseService());
        if (answer.type() == QDBusMessage::InvalidMessage) {
            if (bridge_->handleMessage(call, bus)) return true;
            answer = NotSupported(call, QStringLiteral("%1.%2 is not answered").arg(call.interface(), call.member()));
        }
        bus.send(answer);
        return true;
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

QDBusMessage GuardsAnswer(const QDBusMessage &call)
{
    if (answeredByQtDBus(call)) return {};
    const QDBusConnection bus(bridgeBus());
    return answerFor(call, bus.isConnected() ? bus.baseService() : QString());
}

bool RefusedReaderCall(const QDBusMessage &call)
{
    return GuardsAnswer(call).type() == QDBusMessage::ErrorMessage;
}

void InstallReaderCallGuard()
{
    if (theGuard()) return;
    RegisterReaderObjectReference();
    theGuard() = new Guard(qApp);
    // Kept to the end: Qt holds on to it.
    static auto *observer = new BridgeComingOn;
    QAccessible::installActivationObserver(observer);
    theGuard()->standInFront();
    standInFrontSoon();
}

} // namespace rz
