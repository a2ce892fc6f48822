#pragma once
// The calculator item starts a desktop calculator from fixed system paths
// only: never a program found on a search path or in the program's folder,
// where anyone could have put one by that name.
#include <QString>
#include <QStringList>

namespace rz {

inline constexpr const char *kNoCalculatorMessage =
    "The Microsoft Calculator is not installed or in the Windows directory";

// Where the desktops install their calculators, in order of preference.
QStringList DesktopCalculatorPaths();
// The first of the candidates that is an executable file; empty when none.
QString FindDesktopCalculator(const QStringList &candidates = DesktopCalculatorPaths());

} // namespace rz
