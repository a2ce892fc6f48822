#pragma once
// A reader's calls as the accessibility bus brings them to Qt 6.4's bridge,
// and what the bridge then does with the object's interfaces: it uses each
// one it asks for without looking whether it got one. Used here with a look
// first, so that a test tells what the bridge would have met instead of
// ending the way the program would.
#include <QAccessible>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

#include <vector>

namespace rz::testing {

// The call `member` of AT-SPI's interface `interface` ("Table", "Text", ...)
// on the object, as the bus brings it.
QDBusMessage BridgeCall(QAccessibleInterface *object, const QString &interface, const QString &member,
                        const QVariantList &args = {});
// A property read, as the bus brings it: Properties.Get(interface, name).
QDBusMessage BridgeProperty(QAccessibleInterface *object, const QString &interface, const QString &name);

// What the bridge would meet answering the call: empty when every
// interface and cell it uses is there, else what was missing.
QString WhatTheBridgeMisses(QAccessibleInterface *object, const QDBusMessage &call);

// One call of every interface the bridge answers for, the table's at the
// places given (each row with each column).
std::vector<QDBusMessage> EveryInterfaceCall(QAccessibleInterface *object, const std::vector<int> &rows,
                                             const std::vector<int> &columns);

// Text calls Qt's bridge would not end (a word or sentence sought at the
// text's end or before it, a range far past it) or would end the program
// with (a point in window coordinates on what has no window).
std::vector<QDBusMessage> TextCallsQtWouldNotEnd(QAccessibleInterface *object);

// A short line naming the call, for a failure's message.
QString Described(const QDBusMessage &call);

} // namespace rz::testing
