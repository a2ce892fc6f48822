#pragma once
// What Qt 6.4's AT-SPI bridge answers, member by member: the arguments it
// reads of each call (it reads them without looking whether the call
// brought them, or brought them of the kind it reads), and the properties
// it answers. A member missing here is one the bridge does not answer, or
// answers with nothing at all (a TableCell member it does not know keeps
// the caller waiting for a reply that never comes).
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace rz {

// The arguments the bridge reads for `member` of AT-SPI's `interface`
// ("org.a11y.atspi.Table") as a D-Bus signature ("ii"); a null string for a
// member it does not answer. A property read counts as "Get<name>", one
// written as "Set<name>".
QString ArgumentsTheBridgeReads(const QString &interface, const QString &member);

// The properties the bridge answers of AT-SPI's `interface`, each as it
// answers "Get<name>".
QStringList PropertiesTheBridgeAnswers(const QString &interface);

// Whether the arguments are of the kinds `signature` asks, one for one: any
// integer where an integer is asked (the bridge converts), else the type
// itself.
bool ArgumentsFit(const QVariantList &args, const QString &signature);

} // namespace rz
