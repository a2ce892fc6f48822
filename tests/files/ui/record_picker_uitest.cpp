// The list Browse and Delete share: a line longer than the list is wide ends
// in an ellipsis within the list (no sideways scrolling that cuts it) and
// shows whole as its tool tip; a line that fits has no tool tip.
#include "files/ui/record_picker.h"
#include "platform/controls/elided_line_delegate.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QToolTip>
#include <gtest/gtest.h>

namespace rz::testing {
namespace {

using files::RecordEntry;
using files::RecordPicker;

RecordEntry entry(const QString &surname, const QString &description)
{
    RecordEntry e;
    e.surname = surname;
    e.initials = QStringLiteral("Mr J");
    e.reference = QStringLiteral("1234567890");
    e.description = description;
    return e;
}

QString toolTipAt(QListWidget *list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(RecordPickerList, ALongLineEndsInAnEllipsisAndShowsWholeAsItsToolTip)
{
    QWidget window;
    window.resize(700, 400);
    RecordPicker picker(&window, 2295);
    // The short line first: the list sizes its lines by the first.
    const RecordEntry shortOne = entry("Botha", "estate");
    const RecordEntry longOne = entry(QString(33, QLatin1Char('W')), QStringLiteral("a description of 25 chars"));
    picker.fill({shortOne, longOne, entry(QString(33, QLatin1Char('M')), QString(25, QLatin1Char('M')))});
    window.show();
    QApplication::processEvents();
    QListWidget *list = picker.List1;
    const int width = list->viewport()->width();
    ASSERT_GT(list->fontMetrics().horizontalAdvance(longOne.listText()), width) << "the line must be too long";
    for (int row = 0; row < list->count(); ++row) {
        const QRect line = list->visualItemRect(list->item(row));
        EXPECT_GE(line.left(), 0) << row;
        EXPECT_LE(line.right(), width - 1) << row;
    }
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);

    auto *delegate = qobject_cast<ElidedLineDelegate *>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_FALSE(delegate->elided(list->model()->index(0, 0)));
    EXPECT_TRUE(delegate->elided(list->model()->index(1, 0)));
    EXPECT_EQ(toolTipAt(list, 0), QString());
    EXPECT_EQ(toolTipAt(list, 1), longOne.listText());
}

} // namespace
} // namespace rz::testing
