/*
 * Builds the replies the guard sends itself: error replies under D-Bus's own error names, the (so)
 * and (iisv) structures written to and read from the bus, the path the bridge gives an object, and
 * the screen origin of a call's coordinates. The stream operators take effect only once
 * RegisterReaderObjectReference has registered the types, before a reference or range is put into
 * a reply. CoordinateOrigin feeds OnTheScreen, which turns a point in AT-SPI coordinates into one
 * on the screen.
 */
#include "platform/ui/reader_call_replies.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>

#include <climits>

namespace rz {

// Each refusal is an error reply to `call` itself, with `why` as its message.
QDBusMessage NotSupported(const QDBusMessage &call, const QString &why)
{
    return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"), why);
}

QDBusMessage InvalidArguments(const QDBusMessage &call, const QString &why)
{
    return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), why);
}

QDBusMessage UnknownProperty(const QDBusMessage &call, const QString &why)
{
    return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), why);
}

QDBusMessage PropertyReadOnly(const QDBusMessage &call, const QString &why)
{
    return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"), why);
}

QDBusMessage AccessDenied(const QDBusMessage &call, const QString &why)
{
    return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), why);
}

QDBusArgument &operator<<(QDBusArgument &out, const ReaderObjectReference &reference)
{
    // One structure, service then path, in the order of AT-SPI's (so).
    out.beginStructure();
    out << reference.service << reference.path;
    out.endStructure();
    return out;
}

const QDBusArgument &operator>>(const QDBusArgument &in, ReaderObjectReference &reference)
{
    in.beginStructure();
    in >> reference.service >> reference.path;
    in.endStructure();
    return in;
}

QDBusArgument &operator<<(QDBusArgument &out, const ReaderTextRange &range)
{
    out.beginStructure();
    // The data goes wrapped in a QDBusVariant so it is written as a D-Bus variant ("v"), not as
    // the type it holds.
    out << range.start << range.end << range.text << QDBusVariant(range.data);
    out.endStructure();
    return out;
}

const QDBusArgument &operator>>(const QDBusArgument &in, ReaderTextRange &range)
{
    // Read back through a QDBusVariant for the same reason, then unwrapped into the range.
    QDBusVariant data;
    in.beginStructure();
    in >> range.start >> range.end >> range.text >> data;
    in.endStructure();
    range.data = data.variant();
    return in;
}

void RegisterReaderObjectReference()
{
    // The static's initializer registers the types on the first call only; later calls do nothing.
    static const bool registered = [] {
        qDBusRegisterMetaType<ReaderObjectReference>();
        qDBusRegisterMetaType<ReaderTextRange>();
        qDBusRegisterMetaType<QList<ReaderTextRange>>();
        return true;
    }();
    (void)registered;
}

QString ReaderPathOf(QAccessibleInterface *object)
{
    // No object, or one no longer valid, gets the null path rather than an id.
    if (!object || !object->isValid()) return QStringLiteral("/org/a11y/atspi/null");
    if (object->role() == QAccessible::Application) return QStringLiteral("/org/a11y/atspi/accessible/root");
    // Otherwise the path ends in QAccessible's unique id: an id of 42 gives
    // /org/a11y/atspi/accessible/42.
    return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(object));
}

ReaderObjectReference ReaderReferenceTo(QAccessibleInterface *object, const QString &service)
{
    return {service, QDBusObjectPath(ReaderPathOf(object))};
}

QStringList ReaderActionNames(QAccessibleInterface *object)
{
    QStringList names;
    if (QAccessibleActionInterface *actions = object->actionInterface()) names = actions->actionNames();
    // A value adds the increase and decrease steps after the object's own actions, each only where
    // it is not among them already, so no name is counted twice.
    if (object->valueInterface()) {
        for (const QString &step : {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()})
            if (!names.contains(step)) names << step;
    }
    return names;
}

bool KnownCoordinateType(uint type)
{
    // 0 is the screen, 1 the window, 2 the parent; anything above 2 is unknown.
    return type <= 2;
}

QPoint CoordinateOrigin(QAccessibleInterface *object, uint type)
{
    if (!object) return {};
    // Parent coordinates start at the parent's top left; no parent gives (0,0).
    if (type == 2) {
        QAccessibleInterface *parent = object->parent();
        return parent ? parent->rect().topLeft() : QPoint();
    }
    // Screen coordinates, and any unknown type, start at (0,0).
    if (type != 1) return {};
    // (Bounded: a chain of parents that turns back on itself ends too.)
    QAccessibleInterface *above = object;
    // Starts at the object itself, so a window or dialog asked about is its own origin.
    for (int depth = 0; above && depth < 200; ++depth, above = above->parent())
        if (above->role() == QAccessible::Window || above->role() == QAccessible::Dialog) return above->rect().topLeft();
    return {};
}

QPoint OnTheScreen(QAccessibleInterface *object, qint64 x, qint64 y, uint type)
{
    const QPoint origin = CoordinateOrigin(object, type);
    // The sum is taken in 64 bits and clamped into int: x = INT_MAX with an origin of 100 gives
    // INT_MAX, not a wrapped negative.
    auto within = [](qint64 v) { return int(qBound(qint64(INT_MIN), v, qint64(INT_MAX))); };
    return {within(x + origin.x()), within(y + origin.y())};
}

} // namespace rz
