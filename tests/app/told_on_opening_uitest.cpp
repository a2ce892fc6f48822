// What reaches a screen reader's bridge when a window opens: nothing of an
// object that is not showing (a page not shown, a window not yet shown), and
// no more than a few times what a stock Qt window of the same size and
// fields sends. Qt hands its events on only while a reader's bridge is at
// work: these run on a real display with an accessibility bus (ctest's
// ReaderEventsUnderARealDisplay), and are skipped elsewhere.
#include "app/keys_frame_fixture.h"
#include "app/reader_events_heard.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace rz::testing {
namespace {

struct Opening {
    const char *item;
    const char *window;
};

std::ostream &operator<<(std::ostream &out, const Opening &o) { return out << o.window; }

// The fields and captions of a window, page by page (one page where it has
// no tabs).
struct Shape {
    int pages = 1;
    int labels = 0;
    int fields = 0;
    QSize size;
};

Shape shapeOf(QWidget *window, QWidget *frame)
{
    Shape s;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) s.pages = std::max(s.pages, tabs->count());
    s.labels = int(window->findChildren<QLabel *>().size());
    s.fields = int(window->findChildren<QLineEdit *>().size());
    s.size = frame->size();
    return s;
}

// A stock Qt window of that shape, filled before it is shown, as Qt's own
// examples build one.
QMdiSubWindow *stockWindow(QMdiArea *area, const Shape &shape)
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    auto *tabs = new QTabWidget(window);
    layout->addWidget(tabs);
    QList<QVBoxLayout *> pages;
    for (int p = 0; p < shape.pages; ++p) {
        auto *page = new QWidget;
        pages << new QVBoxLayout(page);
        tabs->addTab(page, QStringLiteral("Page %1").arg(p + 1));
    }
    for (int i = 0; i < std::max(shape.labels, shape.fields); ++i) {
        QVBoxLayout *page = pages[i % pages.size()];
        if (i < shape.labels) page->addWidget(new QLabel(QStringLiteral("Caption %1").arg(i)));
        if (i < shape.fields) page->addWidget(new QLineEdit(QStringLiteral("%1.00").arg(i * 1000)));
    }
    QMdiSubWindow *sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(shape.size);
    return sub;
}

class ToldOnOpening : public KeysFrameTest, public ::testing::WithParamInterface<Opening> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeysFrameTest::SetUp());
        if (!ReaderEventsHeard::bridgeAtWork()) GTEST_SKIP() << "Qt tells its events only to a reader's bridge at work";
    }
    // The window the case's menu item opens, shown, once its opening has
    // settled; null where it did not open.
    ChildWindow *openedByItsItem()
    {
        frame->item(QString::fromLatin1(GetParam().item))->trigger();
        settleOpening();
        ChildWindow *w = windows().loadedWindow(QString::fromLatin1(GetParam().window));
        return w && w->isVisible() ? w : nullptr;
    }
    // Lets every deferred refill, refit and focus move of the opening run.
    static void settleOpening()
    {
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(50);
            PageTest::settle();
        }
    }
};

TEST_P(ToldOnOpening, NothingOfWhatIsNotShowingAndNoMoreThanAStockWindow)
{
    ReaderEventsHeard heard;
    ChildWindow *w = openedByItsItem();
    ASSERT_NE(w, nullptr) << "the window opens and shows";
    const QList<ReaderEventsHeard::Told> told = heard.told;
    const int raw = heard.sentByQt;
    for (const ReaderEventsHeard::Told &t : told)
        EXPECT_TRUE(t.showing || ReaderEventsHeard::toldOfAnyObject(t.type)) << t.what.toStdString() << " of an object not showing";
    const Shape shape = shapeOf(w, w->frameWidget());
    windows().unloadAll();
    settleOpening();

    heard.clear();
    QMdiSubWindow *stock = stockWindow(windows().mdiArea(), shape);
    stock->show();
    windows().mdiArea()->setActiveSubWindow(stock);
    settleOpening();
    const int stockTold = int(heard.told.size());
    std::printf("[ opening ] %s: Qt sent %d, the bridge told %d; a stock window of %d pages, %d captions and %d fields"
                " told %d\n",
                GetParam().window, raw, int(told.size()), shape.pages, shape.labels, shape.fields, stockTold);
    EXPECT_GT(stockTold, 0);
    EXPECT_LE(told.size(), 3 * stockTold) << heard.summary(told).toStdString();
    stock->close();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ToldOnOpening,
                         ::testing::Values(Opening{"Page2", "frmIncome"}, Opening{"Page1", "frmPersDetails"},
                                           Opening{"Page3", "frmDeduct"}, Opening{"FullAsses", "frmSSumm"}),
                         [](const ::testing::TestParamInfo<Opening> &info) {
                             return std::string(info.param.window);
                         });

// Whatever a window does while it is being shown (made the active one, its
// fields filled, a figure selected for typing) reaches a reader after the
// window itself: told before, a reader reads a figure out of any window
// ("0.00", then the window's name).
class ToldAfterTheWindow : public ToldOnOpening {};

TEST_P(ToldAfterTheWindow, NothingInsideItBeforeItsOwnShow)
{
    ReaderEventsHeard heard;
    ChildWindow *w = openedByItsItem();
    ASSERT_NE(w, nullptr) << "the window opens and shows";
    const QList<ReaderEventsHeard::Told> told = heard.told;
    qsizetype shown = -1;
    for (qsizetype i = 0; i < told.size() && shown < 0; ++i)
        if (told[i].type == QAccessible::ObjectShow && told[i].object == w) shown = i;
    ASSERT_GE(shown, 0) << "the window is told shown";
    for (qsizetype i = 0; i < shown; ++i) {
        const ReaderEventsHeard::Told &t = told[i];
        auto *widget = qobject_cast<QWidget *>(t.object.data());
        if (!widget || !w->isAncestorOf(widget)) continue;
        EXPECT_TRUE(t.type == QAccessible::ObjectShow || ReaderEventsHeard::toldOfAnyObject(t.type))
            << t.what.toStdString() << " told before the window is";
    }
    // What was held is told once it shows: the option chosen on activation
    // reads as chosen.
    for (QRadioButton *option : w->findChildren<QRadioButton *>()) {
        if (!option->isChecked() || !option->isVisible()) continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(option);
        ASSERT_NE(iface, nullptr);
        EXPECT_TRUE(iface->state().checked) << option->objectName().toStdString();
    }
    windows().unloadAll();
    settleOpening();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, ToldAfterTheWindow,
    ::testing::Values(Opening{"Page1", "frmPersDetails"}, Opening{"Page2", "frmIncome"}, Opening{"Page3", "frmDeduct"},
                      Opening{"UnitTrusts", "frmUnitTrusts"}, Opening{"mnuInflaPro1", "frmInflation"},
                      Opening{"mnuLoans1", "frmLoans"}, Opening{"mnuLoanBuster1", "frmLoanBuster"},
                      Opening{"mnuLoanComp1", "frmLoanComp"}, Opening{"mnuLOCap1", "frmLOCap"},
                      Opening{"mnuOffShore1", "frmOffShore"}, Opening{"mnuDailyBal1", "frmDayBal"},
                      Opening{"mnuNomEff1", "frmNomEffec"}, Opening{"mnuRRR", "frmRRRNEW"},
                      Opening{"FullAsses", "frmSSumm"}, Opening{"Annual", "frmAnnual"},
                      Opening{"Monthly", "frmMonthly"}, Opening{"Fortnightly", "frmFortNight"},
                      Opening{"Weekly", "frmWeekly"}, Opening{"Daily", "frmDaily"},
                      Opening{"HeadFoot", "frmHeadFoot"}, Opening{"VHIntermediarySetup", "frmVHIntermediarySetup"}),
    [](const ::testing::TestParamInfo<Opening> &info) { return std::string(info.param.window); });

} // namespace
} // namespace rz::testing
