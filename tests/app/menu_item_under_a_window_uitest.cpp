// A screen reader presses a menu item of the frame while another window of
// the program stands over it: the Assessment printout's preview, the help
// window, or the Assessment window in front of the other child windows. The
// frame comes forward first, as the user brings it forward to reach its
// menus, and the item then acts: what it opens is the frame's window in
// front, seen; the File menu greyed by a file window never has that window
// out of sight behind another (Save File As left behind the preview kept
// the File menu grey until the preview was closed).
#include "app/keys_frame_fixture.h"
#include "app/typed_keys.h"

#include "files/file_command_lock.h"
#include "platform/report/report_preview.h"
#include "platform/ui/covered_controls.h"
#include "platform/ui/window_stacking.h"
#include "printing/ui/report_control.h"
#include "support/real_message_boxes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <tuple>

namespace rz::testing {
namespace {

// A menu item as a reader reaches it: a child of the menu showing it.
QAccessibleInterface *readerItem(QAction *item)
{
    for (QObject *o : item ? item->associatedObjects() : QList<QObject *>{})
        if (auto *menu = qobject_cast<QMenu *>(o))
            if (QAccessibleInterface *m = QAccessible::queryAccessibleInterface(menu))
                return m->child(int(menu->actions().indexOf(item)));
    return nullptr;
}

// The call as the bridge makes it: the action looked up among those
// offered, then done. False when it was not offered.
bool readerDoes(QAccessibleInterface *iface, const QString &action)
{
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action)) return false;
    actions->doAction(action);
    return true;
}

enum class Cover { AssessmentPreview, AssessmentWindow, HelpWindow };
struct CoverCase {
    const char *name;
    Cover cover;
};
std::ostream &operator<<(std::ostream &os, const CoverCase &c) { return os << c.name; }

struct ItemCase {
    const char *name;
    const char *item;
    const char *window; // the child window the item opens
};
std::ostream &operator<<(std::ostream &os, const ItemCase &c) { return os << c.name; }

class MenuItemUnderAWindow : public KeysFrameTest,
                             public ::testing::WithParamInterface<std::tuple<CoverCase, ItemCase>> {
protected:
    void TearDown() override
    {
        if (preview) preview->close();
        KeysFrameTest::TearDown();
    }

    // Report > Assessment, printed to its preview, which a desktop places
    // over the frame and makes the active window.
    bool assessmentPreviewed()
    {
        if (!QFile::exists(dir.filePath("Assessment.rpt"))
            && !QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath("Assessment.rpt"), dir.filePath("Assessment.rpt")))
            return false;
        ChildWindow *w = fromMenu("FullAsses", "frmSSumm");
        if (!w) return false;
        PageTest::click(w->findChild<QPushButton *>("cmdPrint"));
        PageTest::click(w->findChild<QPushButton *>("cmdVR"));
        const QList<report::ReportPreview *> previews = frame->rptMainReport()->openPreviews();
        if (previews.isEmpty()) return false;
        preview = previews.last();
        preview->setGeometry(QRect(frame->geometry().topLeft() + QPoint(20, 20), frame->size() - QSize(40, 40)));
        preview->activateWindow();
        PageTest::settle();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == preview.data(); }, 5000);
    }
    // F1 in the frame: the help window, the frame's own, stands over it.
    bool helpShown()
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame.get(), Qt::Key_F1);
        PageTest::settle();
        help = windows().loadedWindow("frmHelpBrowser");
        if (!help) return false;
        help->move(frame->geometry().topLeft() + QPoint(40, 60));
        help->activateWindow();
        if (!QTest::qWaitForWindowActive(help)) return false;
        // The last test's windows, closed with the focus, gave the focus
        // back to the display at its own time: a window asks for the focus
        // with the time of the last event the program had, and the display
        // refuses a time before that. A title changed brings the display's
        // time, as the user's own key or click does on a desktop.
        const QString title = help->windowTitle();
        help->setWindowTitle(title + QLatin1Char(' '));
        help->setWindowTitle(title);
        QTest::qWait(100);
        return QApplication::activeWindow() == help.data();
    }
    bool covered(Cover cover)
    {
        switch (cover) {
        case Cover::AssessmentPreview: return assessmentPreviewed() && CoveredByAnotherTopWindow(frame.get());
        case Cover::AssessmentWindow: return fromMenu("FullAsses", "frmSSumm") && activeChild()->windowName() == "frmSSumm";
        case Cover::HelpWindow: return helpShown() && CoveredByAnotherTopWindow(frame.get());
        }
        return false;
    }

    QPointer<report::ReportPreview> preview;
    QPointer<QWidget> help;
};

TEST_P(MenuItemUnderAWindow, BringsTheFrameForwardThenActs)
{
    const auto &[cover, item] = GetParam();
    RealMessageBoxes boxes;
    ASSERT_TRUE(covered(cover.cover));

    ASSERT_TRUE(readerDoes(readerItem(frame->item(item.item)), QAccessibleActionInterface::pressAction()))
        << "the press is offered";
    settleBoxes();

    ChildWindow *opened = windows().loadedWindow(QString::fromLatin1(item.window));
    ASSERT_NE(opened, nullptr) << "the item acted";
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(activeChild(), opened) << "opened behind another child window";
    EXPECT_EQ(QApplication::activeWindow(), frame.get()) << "the frame was left behind";
    if (preview) {
        EXPECT_TRUE(StandsAbove(frame.get(), preview)) << "opened behind the preview";
        EXPECT_FALSE(CoveredByAnotherTopWindow(opened));
        EXPECT_TRUE(preview->isVisible()) << "the preview stays open behind the frame";
    }
    if (help) {
        EXPECT_TRUE(help->isVisible()) << "the help window stays open, above its frame";
    }
    // A greyed File menu has the window that greys it in sight.
    for (const QString &holder : files::FileCommandLockHolders()) {
        ChildWindow *w = windows().loadedWindow(holder);
        ASSERT_NE(w, nullptr) << holder.toStdString() << " greys the File menu, closed";
        EXPECT_TRUE(w->isVisible()) << holder.toStdString();
        if (!help) {
            EXPECT_FALSE(CoveredByAnotherWindow(w)) << holder.toStdString() << " greys the File menu, out of sight";
        }
    }
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

const CoverCase kCovers[] = {
    {"AssessmentPreview", Cover::AssessmentPreview},
    {"AssessmentWindow", Cover::AssessmentWindow},
    {"HelpWindow", Cover::HelpWindow},
};
const ItemCase kItems[] = {
    {"SaveFileAs", "SavefileAs", "frmSaveFileAs"}, {"BrowseFiles", "BROWSE", "frmBrowse"},
    {"DeleteFile", "DelRecord", "frmDelete"},     {"PersonalDetails", "Page1", "frmPersDetails"},
    {"Loans", "mnuLoans1", "frmLoans"},           {"Weekly", "Weekly", "frmWeekly"},
    {"Assessment", "FullAsses", "frmSSumm"},      {"UnitTrusts", "UnitTrusts", "frmUnitTrusts"},
};

INSTANTIATE_TEST_SUITE_P(EveryCover, MenuItemUnderAWindow,
                         ::testing::Combine(::testing::ValuesIn(kCovers), ::testing::ValuesIn(kItems)),
                         [](const ::testing::TestParamInfo<std::tuple<CoverCase, ItemCase>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A title of the menu bar under the preview opens its menu once the frame
// has come forward: the File menu is seen over the frame, not beside the
// preview with the frame behind it.
class TitleUnderAWindow : public MenuItemUnderAWindow {};

TEST_F(TitleUnderAWindow, OpensItsMenuOverTheFrameBroughtForward)
{
    RealMessageBoxes boxes;
    ASSERT_TRUE(covered(Cover::AssessmentPreview));
    QMenuBar *bar = frame->menuBar();
    QAccessibleInterface *barIface = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(barIface, nullptr);
    QAccessibleInterface *title = barIface->child(int(bar->actions().indexOf(frame->item("FileMnu"))));
    ASSERT_TRUE(readerDoes(title, QAccessibleActionInterface::showMenuAction()));
    PageTest::settle();
    (void)QTest::qWaitFor([this] { return QApplication::activePopupWidget() == frame->menu("FileMnu"); }, 2000);
    EXPECT_EQ(QApplication::activePopupWidget(), frame->menu("FileMnu"));
    EXPECT_TRUE(StandsAbove(frame.get(), preview));
    if (QWidget *open = QApplication::activePopupWidget()) open->close();
    PageTest::settle();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

} // namespace
} // namespace rz::testing
