#pragma once
// The name a message gives a field: what a screen reader calls it (its
// accessible name), else its caption label's text without the access-key
// mark and the closing colon.
#include <QString>

class QWidget;

namespace rz {

QString FigureName(const QWidget *field);

} // namespace rz
