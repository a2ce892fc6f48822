#pragma once
// The export button's picture: a suitcase, since every preview title tells
// the user to click the suitcase to export. Drawn here, not loaded.
#include <QIcon>

namespace rz::report {
QIcon SuitcaseIcon();
}
