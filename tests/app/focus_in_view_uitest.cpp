// The focus never rests where the user cannot see it: Tab through every
// stop of every window (each tab of a window with tabs), and each control
// that takes the focus is wholly in view, neither below its window's
// bottom nor outside the frame's window area. The frame at a roomy size
// and at a small one, where a window reaching past the area's edge is
// brought into view.
#include "keys_frame_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <tuple>

namespace rz::testing {
namespace {

// The part of `c` its parents show, in its own co-ordinates: a control
// below its window's bottom, or a window beyond the area's edge, is cut.
QRect shownPart(const QWidget *c)
{
    QRect shown = c->rect();
    QPoint offset(0, 0);
    for (const QWidget *w = c; w && !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

struct WindowCase {
    const char *item;
    const char *window;
};
std::ostream &operator<<(std::ostream &os, const WindowCase &c) { return os << c.window; }

enum class FrameSize { Roomy, Small };
using Case = std::tuple<WindowCase, FrameSize>;

class FocusInView : public KeysFrameTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FocusInView, EveryStopTabReachesIsWhollyInView)
{
    const auto &[c, size] = GetParam();
    if (size == FrameSize::Small) {
        frame->resize(760, 520);
        PageTest::settle();
    }
    ChildWindow *w = fromMenu(c.item, c.window);
    ASSERT_NE(w, nullptr);
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("SSIndexTab1"));
    const int pages = tabs ? tabs->count() : 1;
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        if (tabs) {
            tabs->setCurrentIndex(page);
            PageTest::settle();
            tabs->tabBar()->setFocus(Qt::TabFocusReason);
        } else if (!QApplication::focusWidget() || !w->isAncestorOf(QApplication::focusWidget())) {
            w->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w, Qt::Key_Tab);
        }
        PageTest::settle();
        QWidget *start = QApplication::focusWidget();
        ASSERT_NE(start, nullptr);
        QList<QWidget *> met;
        for (int k = 0; k < 200; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            PageTest::settle();
            QWidget *now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr) << "after " << met.size() << " stops";
            if (now == start || met.contains(now)) break;
            met << now;
            EXPECT_EQ(shownPart(now), now->rect())
                << now->objectName().toStdString() << ", stop " << met.size() << ", is not wholly in view";
        }
    }
}

const WindowCase kWindows[] = {
    {"Page1", "frmPersDetails"},   {"Page2", "frmIncome"},          {"Page3", "frmDeduct"},
    {"UnitTrusts", "frmUnitTrusts"}, {"mnuInflaPro1", "frmInflation"}, {"mnuLoans1", "frmLoans"},
    {"mnuLoanBuster1", "frmLoanBuster"}, {"mnuLoanComp1", "frmLoanComp"}, {"mnuLOCap1", "frmLOCap"},
    {"mnuOffShore1", "frmOffShore"}, {"mnuDailyBal1", "frmDayBal"},   {"mnuNomEff1", "frmNomEffec"},
    {"mnuRRR", "frmRRRNEW"},       {"FullAsses", "frmSSumm"},       {"Annual", "frmAnnual"},
    {"Monthly", "frmMonthly"},     {"Fortnightly", "frmFortNight"}, {"Weekly", "frmWeekly"},
    {"Daily", "frmDaily"},         {"HeadFoot", "frmHeadFoot"},     {"BROWSE", "frmBrowse"},
    {"Retrieve", "frmRetrieve"},   {"SavefileAs", "frmSaveFileAs"}, {"DelRecord", "frmDelete"},
};

INSTANTIATE_TEST_SUITE_P(EveryWindow, FocusInView,
                         ::testing::Combine(::testing::ValuesIn(kWindows),
                                            ::testing::Values(FrameSize::Roomy, FrameSize::Small)),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(std::get<0>(info.param).window)
                                    + (std::get<1>(info.param) == FrameSize::Small ? "_SmallFrame" : "");
                         });

// A window moved to show its focus in a small frame goes back once the frame
// is large again, and a window opened at its place (the capital-gains and
// itemise windows opened from Income Details) never opens with its caption
// out of view.
class MovedToShowTheFocus : public KeysFrameTest {
protected:
    // Opens the window `button` of Income Details leads to, on its tab.
    ChildWindow *openFromIncome(QPushButton *button, const char *name)
    {
        auto *p = windows().get<frmIncome>("frmIncome");
        for (int tab = 0; tab < p->SSIndexTab1->count(); ++tab)
            if (p->SSIndexTab1->widget(tab)->isAncestorOf(button)) p->SSIndexTab1->setCurrentIndex(tab);
        PageTest::settle();
        PageTest::click(button);
        return windows().loadedWindow(QString::fromLatin1(name));
    }
    // Makes the frame small, then Tabs until the window moves to show a stop.
    void shrinkAndTabUntilMoved(QMdiSubWindow *sub, const QPoint &home)
    {
        frame->resize(760, 520);
        PageTest::settle();
        for (int k = 0; k < 200 && sub->pos() == home; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            PageTest::settle();
        }
    }
    static void expectCaptionShown(ChildWindow *w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->subWindow(), nullptr);
        EXPECT_GE(w->subWindow()->y(), 0) << w->windowName().toStdString() << " opened with its caption hidden";
        EXPECT_GE(w->subWindow()->x(), 0) << w->windowName().toStdString() << " opened past the left edge";
    }
};

TEST_F(MovedToShowTheFocus, GoesBackWhenTheFrameGrowsAndWindowsOpenWithTheirCaptionsShown)
{
    const QSize roomy = frame->size();
    frmIncome *income = this->income(0);
    ASSERT_NE(income, nullptr);
    QMdiSubWindow *sub = income->subWindow();
    const QPoint home = sub->pos();

    // Small: Tab down the first tab until the window moves up to show a stop.
    shrinkAndTabUntilMoved(sub, home);
    ASSERT_NE(sub->pos(), home) << "no stop was out of view in the small frame";
    EXPECT_LT(sub->y(), 0);

    // Opened at its place while it is moved up.
    expectCaptionShown(openFromIncome(income->cmdItemise[10], "frmCGTCalcIncome"));
    windows().unload("frmCGTCalcIncome");
    PageTest::settle();

    // Large again: back where it stood; the focus is seen there.
    frame->resize(roomy);
    PageTest::settle();
    EXPECT_EQ(sub->pos(), home);
    expectCaptionShown(openFromIncome(income->cmdItemise[10], "frmCGTCalcIncome"));
    windows().unload("frmCGTCalcIncome");
    PageTest::settle();
    ChildWindow *itemise = openFromIncome(income->cmdItemise[13], "frmItemise");
    expectCaptionShown(itemise);
}

// A window the user put elsewhere after it was moved keeps the user's place.
TEST_F(MovedToShowTheFocus, AWindowMovedSinceKeepsItsNewPlace)
{
    const QSize roomy = frame->size();
    frmIncome *income = this->income(0);
    ASSERT_NE(income, nullptr);
    QMdiSubWindow *sub = income->subWindow();
    const QPoint home = sub->pos();
    shrinkAndTabUntilMoved(sub, home);
    ASSERT_NE(sub->pos(), home);
    const QPoint placed(30, sub->y() + 10);
    sub->move(placed);
    frame->resize(roomy);
    PageTest::settle();
    EXPECT_EQ(sub->pos(), placed);
}

} // namespace
} // namespace rz::testing
