#pragma once
// How many arguments Qt 6.4's AT-SPI bridge reads of a call, by its
// interface and member: the bridge reads them without looking whether the
// call brought them, and reads past its list when it did not.
#include <QString>

namespace rz {

// The arguments the bridge reads for `member` of AT-SPI's `interface`
// ("org.a11y.atspi.Table"); a property written counts as "Set<name>" with
// its value. 0 for a call that reads none, or one the bridge does not know.
int ArgumentsTheBridgeReads(const QString &interface, const QString &member);

} // namespace rz
