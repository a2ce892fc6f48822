#include "shell/desktop_calculator.h"

#include <QFileInfo>

namespace rz {

QStringList DesktopCalculatorPaths()
{
    return {"/usr/bin/gnome-calculator", "/usr/bin/kcalc",       "/usr/bin/mate-calc", "/usr/bin/galculator",
            "/usr/bin/qalculate-gtk",    "/usr/bin/qalculate-qt", "/usr/bin/xcalc"};
}

QString FindDesktopCalculator(const QStringList &candidates)
{
    for (const QString &path : candidates) {
        const QFileInfo info(path);
        if (info.isAbsolute() && info.isFile() && info.isExecutable()) return path;
    }
    return {};
}

} // namespace rz
