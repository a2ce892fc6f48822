#pragma once
// What the guard in front of Qt's AT-SPI bridge sends back itself: a
// refusal that says what it is, an object as AT-SPI names it, and the
// origin of the coordinates a call gives.
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMetaType>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAccessibleInterface;
class QDBusArgument;

namespace rz {

// The refusals, by D-Bus's own names.
QDBusMessage NotSupported(const QDBusMessage &call, const QString &why);
QDBusMessage InvalidArguments(const QDBusMessage &call, const QString &why);
QDBusMessage UnknownProperty(const QDBusMessage &call, const QString &why);
QDBusMessage PropertyReadOnly(const QDBusMessage &call, const QString &why);
QDBusMessage AccessDenied(const QDBusMessage &call, const QString &why);

// An object as AT-SPI names it on the bus: the program's connection and
// the object's path ("(so)"); nothing is the null path.
struct ReaderObjectReference {
    QString service;
    QDBusObjectPath path;
};
QDBusArgument &operator<<(QDBusArgument &out, const ReaderObjectReference &reference);
const QDBusArgument &operator>>(const QDBusArgument &in, ReaderObjectReference &reference);
// A range of text found in a box ("(iisv)"): none is ever found here, but
// the list of them is sent by its type.
struct ReaderTextRange {
    int start = 0;
    int end = 0;
    QString text;
    QVariant data;
};
QDBusArgument &operator<<(QDBusArgument &out, const ReaderTextRange &range);
const QDBusArgument &operator>>(const QDBusArgument &in, ReaderTextRange &range);

// Once, before the first reference or range is sent.
void RegisterReaderObjectReference();

// The path the bridge gives the object: the application's root, the
// object's id, or the null path for none.
QString ReaderPathOf(QAccessibleInterface *object);
ReaderObjectReference ReaderReferenceTo(QAccessibleInterface *object, const QString &service);

// The actions the bridge numbers and counts for the object: its own, then
// a value's steps where it has a value.
QStringList ReaderActionNames(QAccessibleInterface *object);

// AT-SPI's coordinate types: the screen, the object's window, its parent.
bool KnownCoordinateType(uint type);
// Where on the screen the coordinates of `type` start for the object: the
// window is the nearest dialog or window above it (a list item has no
// window of its own), the screen's origin where there is none.
QPoint CoordinateOrigin(QAccessibleInterface *object, uint type);
// A point given in those coordinates, on the screen (kept within int).
QPoint OnTheScreen(QAccessibleInterface *object, qint64 x, qint64 y, uint type);

} // namespace rz

Q_DECLARE_METATYPE(rz::ReaderObjectReference)
Q_DECLARE_METATYPE(rz::ReaderTextRange)
