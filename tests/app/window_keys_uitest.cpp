// The keys a new user reaches for in the real frame: typed digits land in
// the first field of a window just opened, F1 opens the help from every
// window, Escape closes the picking windows and the preview, and closing a
// window goes back to the one the user came from.
#include "keys_frame_fixture.h"
#include "platform/controls/numeric_edit.h"
#include "platform/report/report_preview.h"

#include <QLineEdit>

namespace rz::testing {
namespace {

using WindowKeys = KeysFrameTest;

// ---- the first field of each calculator window ----

struct FirstStop {
    const char *item;
    const char *window;
    const char *field; // object name of the first visible stop of its tab order
};
std::ostream &operator<<(std::ostream &os, const FirstStop &c) { return os << c.window; }

class OpeningAWindow : public WindowKeys, public ::testing::WithParamInterface<FirstStop> {};

TEST_P(OpeningAWindow, TheFocusIsOnItsFirstVisibleStop)
{
    const FirstStop c = GetParam();
    ChildWindow *w = fromMenu(c.item, c.window);
    ASSERT_NE(w, nullptr);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.field));
    EXPECT_TRUE(focus->isVisible());
    EXPECT_TRUE(w->isAncestorOf(focus));
    if (auto *edit = qobject_cast<QLineEdit *>(focus)) {
        // The typing takes the place of the figure shown, and is taken.
        const qsizetype told = dialogs.messages.size(); // a window's own word on opening
        QTest::keyClicks(edit, "12");
        EXPECT_EQ(edit->text().trimmed(), "12");
        QTest::keyClick(edit, Qt::Key_Tab);
        PageTest::settle();
        if (auto *figure = qobject_cast<NumericEdit *>(edit)) {
            EXPECT_DOUBLE_EQ(figure->value(), 12);
        }
        EXPECT_EQ(dialogs.messages.size(), told) << dialogs.messageTexts().join("|").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(CalculatorsPayeAndUnitTrusts, OpeningAWindow,
                         ::testing::Values(FirstStop{"mnuInflaPro1", "frmInflation", "numPresCost"},
                                           FirstStop{"mnuLoans1", "frmLoans", "numPrinAmount"},
                                           FirstStop{"mnuLoanBuster1", "frmLoanBuster", "numPrinAmount"},
                                           FirstStop{"mnuLoanComp1", "frmLoanComp", "numBAmt"},
                                           FirstStop{"mnuLOCap1", "frmLOCap", "sidbEdit13"},
                                           FirstStop{"mnuOffShore1", "frmOffShore", "numInvAmount"},
                                           FirstStop{"mnuDailyBal1", "frmDayBal", "numCapAmount"},
                                           FirstStop{"mnuNomEff1", "frmNomEffec", "numAmount"},
                                           FirstStop{"mnuRRR", "frmRRRNEW", "cmdOk"},
                                           FirstStop{"UnitTrusts", "frmUnitTrusts", "numLumpsum"},
                                           FirstStop{"Annual", "frmAnnual", "silgEdit1"},
                                           FirstStop{"Monthly", "frmMonthly", "silgEdit9"},
                                           FirstStop{"Fortnightly", "frmFortNight", "silgEdit14"},
                                           FirstStop{"Weekly", "frmWeekly", "silgEdit14"},
                                           FirstStop{"Daily", "frmDaily", "silgEdit23"}),
                         [](const ::testing::TestParamInfo<FirstStop> &info) { return std::string(info.param.window); });

// ---- F1 ----

TEST_F(WindowKeys, F1OpensTheHelpFromTheFrameAndEveryChildWindow)
{
    QStringList from{""};
    for (const char *item : {"Page1", "Page2", "Page3", "mnuLoans1", "mnuInflaPro1", "Monthly", "UnitTrusts"})
        from << QString::fromLatin1(item);
    for (const QString &item : from) {
        SCOPED_TRACE(item.isEmpty() ? std::string("frame") : item.toStdString());
        if (!item.isEmpty()) frame->item(item)->trigger();
        PageTest::settle();
        dialogs.messages.clear();
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(target, Qt::Key_F1);
        PageTest::settle();
        ChildWindow *help = windows().loadedWindow("frmHelpBrowser");
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
        windows().unload("frmHelpBrowser");
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
}

// ---- Escape ----

TEST_F(WindowKeys, EscapeClosesBrowseAndRetrieve)
{
    for (const char *name : {"frmBrowse", "frmRetrieve"}) {
        SCOPED_TRACE(name);
        windows().show(QString::fromLatin1(name));
        PageTest::settle();
        ASSERT_EQ(activeChild(), windows().loadedWindow(QString::fromLatin1(name)));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape);
        PageTest::settle();
        EXPECT_EQ(windows().loadedWindow(QString::fromLatin1(name)), nullptr);
    }
}

TEST_F(WindowKeys, EscapeClosesThePreview)
{
    report::ReportPreview preview(report::PageModel{}, "Preview");
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &preview;
    QTest::keyClick(focus, Qt::Key_Escape);
    PageTest::settle();
    EXPECT_FALSE(preview.isVisible());
}

// ---- back where the user came from ----

TEST_F(WindowKeys, CancelInBrowseGoesBackToTheWindowTheUserCameFrom)
{
    ChildWindow *loans = fromMenu("mnuLoans1", "frmLoans");
    ASSERT_NE(loans, nullptr);
    ASSERT_EQ(activeChild(), loans);
    frame->item("BROWSE")->trigger();
    PageTest::settle();
    ChildWindow *browse = windows().loadedWindow("frmBrowse");
    ASSERT_NE(browse, nullptr);
    ASSERT_EQ(activeChild(), browse);
    PageTest::click(browse->findChild<QPushButton *>("cmdCancel"));
    EXPECT_EQ(windows().loadedWindow("frmBrowse"), nullptr);
    EXPECT_EQ(activeChild(), loans);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(loans->isAncestorOf(QApplication::focusWidget()));
}

} // namespace
} // namespace rz::testing
