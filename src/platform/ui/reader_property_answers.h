#pragma once
// A screen reader's Properties calls on an object, answered by the guard in
// front of Qt's AT-SPI bridge where the bridge does not answer them: all of
// an interface's properties at once (the bridge answers each alone), and a
// value written (the bridge writes whatever it was sent, a word as 0, and
// answers "done" where the control took nothing).
#include <QDBusMessage>
#include <QString>
#include <QVariantMap>

class QAccessibleInterface;

namespace rz {

// Every property of AT-SPI's `interface` the bridge answers for the object,
// by name, each as the bridge answers it alone. `service` names the
// program on the bus, for the objects among them.
QVariantMap AllReaderProperties(QAccessibleInterface *object, const QString &interface, const QString &service);

// Properties.Set(Value, CurrentValue, v): written where the control takes
// a value now, within its range; refused where it does not, or where v is
// no number.
QDBusMessage AnswerValueWritten(QAccessibleInterface *object, const QVariant &value, const QDBusMessage &call);

// The application's id as the registry last set it (the bridge keeps it
// to itself); -1 before it is set.
void RememberApplicationId(int id);

} // namespace rz
