#include "platform/ui/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace rz {

namespace {
bool &shown()
{
    static bool flag = false;
    return flag;
}
} // namespace

void ShowBusyCursor(bool busy)
{
    if (busy) {
        if (!shown()) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        shown() = true;
        return;
    }
    // Anything left on the cursor stack would keep the hourglass up.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    shown() = false;
}

bool BusyCursorShown()
{
    return shown();
}

} // namespace rz
