// The itemise window typed into as a user does, in a frame with the entry
// pages: lists opened from Income Details and Deductions & Claims, rows typed
// and checked cell by cell, OK handing the totals to the page (field locked,
// ticked), the commit from a file command and from a page's activation, a
// cost list of one asset, layout and help line, Help, and Delete.
#include "itemise/ui/itemise_window.h"

#include "itemise/capital_gains_link.h"
#include "itemise/itemise_catalogue.h"
#include "itemise/itemise_model.h"
#include "itemise/ui/itemise_grid.h"
#include "itemise/ui/itemise_windows.h"
#include "itemise/itemise_test_support.h"
#include "pages/itemise_link.h"
#include "pages/page_test_support.h"
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/whole_cell_delegate.h"
#include "platform/ui/twips.h"
#include "records/record_hooks.h"
#include "shell/file_command_hooks.h"
#include "support/drawn_text.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>

#include <cstdio>
#include <optional>
#include <tuple>

using namespace rz;
using namespace rz::itemise;
using namespace rz::testing;

namespace {

constexpr const char *kRands11 = "Only a value between R 0 and R 99 999 999 999 can be accepted!";

class StandInWindow : public ChildWindow {
public:
    StandInWindow() { resize(300, 200); }
};

// The capital-gains window as far as the editor sees it: its cost and
// known-gain fields.
class CalculatorStandIn : public ChildWindow {
public:
    CalculatorStandIn()
    {
        resize(400, 300);
        for (const char *name : {"numAcquiCost", "numImproveMade", "numSaleCost", "numImproveMadeBefore",
                                 "numAdditionalCapGain", "numAdditionalCapGainForeign"}) {
            auto *edit = new NumericEdit(this);
            edit->setObjectName(QLatin1String(name));
        }
    }
};

class HelpStandIn : public ChildWindow {
public:
    HelpStandIn() { resize(200, 300); }
    bool isMdiChild() const override { return false; }
};

class ItemiseWindowTest : public PageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageTest::SetUp());
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(MAKENEWDB(dir.filePath("ZNVadid2020.Mdb")), 0);
        g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        RegisterItemiseWindows(registry);
    }
    void TearDown() override
    {
        registry.unloadAll();
        settle();
        SetCapitalGainsLink({});
        pages::SetItemiseCommit({});
        InstalledFileCommandHooks().commitItemise = {};
        records::InstalledRecordHooks().commitItemise = {};
        g.gItemiseOpen = 0;
        PageTest::TearDown();
    }

    frmItemise *editor() { return qobject_cast<frmItemise *>(registry.loadedWindow(kItemiseWindowName)); }
    // The list of a mode and number opened as its opener opens it.
    frmItemise *openSchedule(const char *mode, int number)
    {
        g.gItemiseMode = mode;
        g.gItemiseIncomeNo = VariantInteger(std::int16_t(number));
        g.gItemiseDeductNo = VariantInteger(std::int16_t(number));
        registry.show(kItemiseWindowName);
        settle();
        return editor();
    }

    // Types text key by key into whatever has the focus, as a keyboard does.
    static void type(const QString &text)
    {
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void key(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    }
    static QModelIndex current(frmItemise *w) { return w->dbgItemise->currentIndex(); }

    // Local interest's list opened from Income Details, its first source
    // typed and the cursor gone on to that line's amount; null where the
    // list did not open.
    frmItemise *atTheFirstAmount()
    {
        click(incomePage(0)->cmdItemise[1]);
        frmItemise *w = editor();
        if (!w) return nullptr;
        type("Standard Bank");
        key(Qt::Key_Tab);
        return w;
    }

    frmIncome *incomePage(int tab)
    {
        auto *p = activate<frmIncome>(pages::kIncomeWindow);
        p->SSIndexTab1->setCurrentIndex(tab);
        settle();
        return p;
    }
    QList<QVariantList> stored(const QString &table, const QStringList &columns)
    {
        db::Database db = db::Database::open(g.gMainDbPath);
        QList<QVariantList> out;
        for (const QSqlRecord &r :
             db.select("SELECT " + db::QuoteNames(columns) + " FROM " + db::QuoteName(table) + " ORDER BY rowid")) {
            QVariantList row;
            for (int i = 0; i < r.count(); ++i) row << r.value(i);
            out << row;
        }
        return out;
    }
    void addRow(const QString &table, const QVariantMap &row)
    {
        db::Database db = db::Database::open(g.gMainDbPath);
        QStringList names, marks;
        QVariantList values;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << it.key();
            marks << "?";
            values << it.value();
        }
        db.execute("INSERT INTO " + db::QuoteName(table) + " (" + db::QuoteNames(names) + ") VALUES ("
                       + marks.join(", ") + ")",
                   values);
    }

    QTemporaryDir dir;
};

TEST_F(ItemiseWindowTest, Interest4201TwoRowsOneRefusedThenOk)
{
    frmIncome *page = incomePage(0);
    page->moveTwips(300, 150);
    settle();
    ASSERT_TRUE(page->cmdItemise[1]->isEnabled());
    click(page->cmdItemise[1]);
    frmItemise *w = editor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Itemising of 4201 - Interest Earned");
    EXPECT_EQ(w->frameWidget()->pos(), TwipsPoint(page->leftTwips() + 280, page->topTwips() + 400));
    EXPECT_FALSE(page->isEnabled());
    EXPECT_EQ(g.gItemiseOpen, 1);
    // The cursor waits in the first visible cell of the empty line.
    EXPECT_EQ(current(w), w->model()->index(0, 1));
    EXPECT_EQ(w->sivbLB1->text(), "Source(bank account/share details etc.)");

    // 1 200.50 is brought to the even rand: 1 200.
    type("Standard Bank");
    key(Qt::Key_Tab);
    EXPECT_EQ(w->sivbLB1->text(), "Amount of interest earned");
    type("1200.5");
    key(Qt::Key_Tab);
    EXPECT_EQ(current(w), w->model()->index(1, 1)); // wrapped to the next row
    EXPECT_EQ(stored("TempInvestInterest", {"DCLNO", "Source", "Amount"}),
              (QList<QVariantList>{{999999.0, "Standard Bank", 1200.0}}));

    // Letters in an amount are refused with the column's message; the cell
    // keeps the focus until a figure is typed.
    type("Nedbank");
    key(Qt::Key_Tab);
    dialogs.answer(MsgAnswer::Ok);
    type("abc");
    key(Qt::Key_Tab);
    ASSERT_EQ(dialogs.messageTexts(), QStringList{kRands11});
    EXPECT_EQ(dialogs.messages.first().title, "Redozozav 2020");
    EXPECT_EQ(dialogs.messages.first().icon, MsgIcon::None);
    EXPECT_EQ(current(w), w->model()->index(1, 2));
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr);
    EXPECT_EQ(w->dbgItemise->cellEditor()->text(), ""); // the old value came back
    type("350");
    // OK takes the cell still being typed.
    click(w->cmdOKItemise);

    // 1 200 + 350 = 1 550.
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(g.gItemiseOpen, 0);
    EXPECT_EQ(g.gINC4A, 1550);
    EXPECT_EQ(g.gIInvIntInc, 1);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(page->numInterestInc4201->value(), 1550);
    EXPECT_TRUE(page->numInterestInc4201->isReadOnly());
    EXPECT_EQ(page->Image1[1]->mark(), Mark::Tick);

    // Opened again, the list shows both rows.
    page->setEnabled(true);
    click(page->cmdItemise[1]);
    w = editor();
    ASSERT_EQ(w->model()->storedRowCount(), 2);
    EXPECT_EQ(w->model()->data(w->model()->index(1, 1)).toString(), "Nedbank");
    EXPECT_EQ(w->model()->data(w->model()->index(1, 2)).toString(), "350");
}

// A decimal comma in an amount is the point: 35 000,50 is 35 000.50, brought
// to the even rand 35 000. A comma that could be grouping ("1.234,56") is
// refused with a message that names the column and says why; the typed
// text stays in the cell to correct, and nothing is stored until it is.
TEST_F(ItemiseWindowTest, ACommaIsTheDecimalPointOrRefusedWithWhyNeverDropped)
{
    frmItemise *w = atTheFirstAmount();
    ASSERT_NE(w, nullptr);
    type("35000,50");
    key(Qt::Key_Tab);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(stored("TempInvestInterest", {"Source", "Amount"}), (QList<QVariantList>{{"Standard Bank", 35000.0}}));

    type("Nedbank");
    key(Qt::Key_Tab);
    dialogs.answer(MsgAnswer::Ok);
    type("1.234,56");
    key(Qt::Key_Tab);
    ASSERT_EQ(dialogs.messageTexts(),
              QStringList{"\"1.234,56\" cannot be accepted for Amount, which takes at most 2 digits after the "
                          "decimal point or comma. Type the figure without thousands separators."});
    EXPECT_EQ(current(w), w->model()->index(1, 2));
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr);
    EXPECT_EQ(w->dbgItemise->cellEditor()->text(), "1.234,56");
    for (const QVariantList &row : stored("TempInvestInterest", {"Amount"}))
        EXPECT_TRUE(row.value(0).isNull() || row.value(0).toDouble() == 35000.0) << "nothing of it stored";

    // Corrected, the figure is taken: 1 234,56 is 1 234.56, the even rand 1 235.
    w->dbgItemise->cellEditor()->selectAll();
    type("1234,56");
    click(w->cmdOKItemise);
    EXPECT_EQ(dialogs.messages.size(), 1);
    // 35 000 + 1 235 = 36 235.
    EXPECT_EQ(g.gINC4A, 36235);
}

// A third decimal in an amount cell, by every way a figure comes in: by a
// point as by a comma, refused once with the same message naming the
// column and its places, the text kept in the cell and nothing stored; two
// decimals are taken, brought to the even rand (35.50 is 36, 35,49 is 35).
enum class CellWay { Keys, Paste, ReaderText };
struct CellDecimalsCase {
    const char *name;
    const char *typed;
    std::optional<double> stored; // none: refused
};
std::ostream &operator<<(std::ostream &os, const CellDecimalsCase &c) { return os << c.name; }

const CellDecimalsCase kCellDecimals[] = {
    {"ThirdDecimalByPoint", "35.505", std::nullopt},
    {"ThirdDecimalByComma", "35,505", std::nullopt},
    {"PointThenComma", "1.234,56", std::nullopt},
    {"HalfACent", "0.005", std::nullopt},
    {"MaximumWithAThirdDecimal", "99999999999.495", std::nullopt},
    {"TwoDecimalsByPoint", "35.50", 36.0},
    {"TwoDecimalsByComma", "35,49", 35.0},
    {"OneDecimalByComma", "35,5", 36.0},
    {"Maximum", "99999999999", 99999999999.0},
};

class CellDecimals : public ItemiseWindowTest,
                     public ::testing::WithParamInterface<std::tuple<CellDecimalsCase, CellWay>> {};

TEST_P(CellDecimals, AThirdDecimalIsRefusedWhicheverSeparatorAndWay)
{
    const auto &[c, way] = GetParam();
    frmItemise *w = atTheFirstAmount();
    ASSERT_NE(w, nullptr);
    const QModelIndex amount = current(w);
    ASSERT_EQ(amount.column(), 2);
    const QString typed = QString::fromLatin1(c.typed);
    dialogs.answer(MsgAnswer::Ok);
    if (way == CellWay::Keys) {
        type(typed);
    } else {
        key(Qt::Key_F2);
        QLineEdit *cell = w->dbgItemise->cellEditor();
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), cell);
        cell->selectAll();
        if (way == CellWay::Paste) {
            QGuiApplication::clipboard()->setText(typed);
            QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        } else {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(cell);
            ASSERT_TRUE(iface && iface->editableTextInterface() && iface->textInterface());
            iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), typed);
        }
        settle();
    }
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr);
    ASSERT_EQ(w->dbgItemise->cellEditor()->text(), typed) << "the text reached the cell whole";
    key(Qt::Key_Tab);

    if (c.stored) {
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
        EXPECT_EQ(stored("TempInvestInterest", {"Source", "Amount"}),
                  (QList<QVariantList>{{"Standard Bank", *c.stored}}));
        return;
    }
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("\"%1\" cannot be accepted for Amount, which takes at most 2 digits after "
                                         "the decimal point or comma. Type the figure without thousands separators.")
                              .arg(typed)});
    EXPECT_EQ(current(w), amount) << "the user is kept at the figure to correct";
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr);
    EXPECT_EQ(w->dbgItemise->cellEditor()->text(), typed);
    for (const QVariantList &row : stored("TempInvestInterest", {"Amount"}))
        EXPECT_TRUE(row.value(0).isNull()) << "nothing of it stored";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, CellDecimals,
                         ::testing::Combine(::testing::ValuesIn(kCellDecimals),
                                            ::testing::Values(CellWay::Keys, CellWay::Paste, CellWay::ReaderText)),
                         [](const ::testing::TestParamInfo<std::tuple<CellDecimalsCase, CellWay>> &info) {
                             const CellWay way = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name)
                                    + (way == CellWay::Keys ? "_Keys" : way == CellWay::Paste ? "_Paste" : "_ReaderText");
                         });

// Another program puts a new file in the database's place (a move) while
// the list is open: the row typed cannot reach it. The user is told once
// what happened, and OK still closes the window.
TEST_F(ItemiseWindowTest, ADatabaseReplacedUnderTheOpenListIsToldOnceAndOkStillCloses)
{
    frmItemise *w = atTheFirstAmount();
    ASSERT_NE(w, nullptr);
    type("700");
    const QString other = dir.filePath("replacement.Mdb");
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, other));
    ASSERT_EQ(0, ::rename(QFile::encodeName(other).constData(), QFile::encodeName(g.gMainDbPath).constData()));

    dialogs.answer(MsgAnswer::Ok);
    click(w->cmdOKItemise);
    settle();
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("changed outside the program")) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(editor(), nullptr) << "OK closed the window";
    EXPECT_EQ(g.gItemiseOpen, 0);
}

TEST_F(ItemiseWindowTest, ForeignListWithAnUntouchedCodeStoresTheTableDefault)
{
    frmIncome *page = incomePage(1);
    click(page->cmdItemise[4]);
    frmItemise *w = editor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(current(w), w->model()->index(0, 1));
    EXPECT_EQ(w->sivbLB1->text(), "Code");
    key(Qt::Key_Tab); // past the code, untouched
    type("US bonds");
    key(Qt::Key_Tab);
    type("800");
    key(Qt::Key_Tab);
    EXPECT_EQ(stored("TempForIntDiv", {"DCLNO", "Code", "Source", "Amount"}),
              (QList<QVariantList>{{999999.0, 4216.0, "US bonds", 800.0}}));
    click(w->cmdOKItemise);
    EXPECT_EQ(g.gINC4B, 800);
    EXPECT_EQ(g.gINC4C, 0);
    EXPECT_EQ(g.gItemiseForInvDivInc, 1);
    EXPECT_EQ(page->num4216ForDivInc->value(), 800);
    EXPECT_TRUE(page->num4218ForInterest->isReadOnly());
    EXPECT_TRUE(page->num4216ForDivInc->isReadOnly());
}

TEST_F(ItemiseWindowTest, ATypedCodeIsRewrittenAndAWrongOneRefusedSilently)
{
    frmIncome *page = incomePage(1);
    click(page->cmdItemise[6]);
    frmItemise *w = editor();
    type("4217");
    key(Qt::Key_Tab);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(current(w), w->model()->index(0, 1));
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr);
    QLineEdit *cell = w->dbgItemise->cellEditor();
    cell->selectAll();
    type("0193");
    key(Qt::Key_Tab);
    EXPECT_EQ(w->model()->data(w->model()->index(0, 1)).toString(), "193");
}

// A foreign tax-credit row left without its code would count in none of
// 4111, 4112 and 4113: leaving the row, or OK, refuses it with a message
// naming the Code column, and the cursor waits on its code.
class TaxCreditWithoutCodeTest : public ItemiseWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TaxCreditWithoutCodeTest, IsRefusedUntilItsCodeIsTyped)
{
    const bool byOk = GetParam();
    frmIncome *page = incomePage(1);
    click(page->cmdItemise[9]);
    frmItemise *w = editor();
    ASSERT_NE(w, nullptr);
    key(Qt::Key_Tab); // past the code, untouched
    type("No code row");
    key(Qt::Key_Tab);
    type("100.25");
    dialogs.answer(MsgAnswer::Ok);
    if (byOk) click(w->cmdOKItemise);
    else key(Qt::Key_Tab); // on to the next row
    settle();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"The Code of a row cannot be left empty: type 4111, 4112 or 4113."});
    EXPECT_EQ(dialogs.messages.first().icon, MsgIcon::None);
    ASSERT_EQ(editor(), w); // still open
    EXPECT_EQ(current(w), w->model()->index(0, 1));
    EXPECT_TRUE(stored("TempForTaxCredits", {"Source"}).isEmpty());
    // The row is still on screen as typed.
    EXPECT_EQ(w->model()->data(w->model()->index(0, 2)).toString(), "No code row");
    EXPECT_EQ(w->model()->data(w->model()->index(0, 3)).toString(), "100.25");

    type("4112");
    key(Qt::Key_Tab);
    click(w->cmdOKItemise);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(stored("TempForTaxCredits", {"Code", "Source", "Amount"}),
              (QList<QVariantList>{{4112.0, "No code row", 100.25}}));
    EXPECT_DOUBLE_EQ(g.gTP6D, 100.25);
    EXPECT_EQ(g.gTP6, 0);
    EXPECT_EQ(g.gTP6I, 0);
    EXPECT_EQ(page->num4112ForTaxCreditDiv->text().trimmed(), "100.25");
}

INSTANTIATE_TEST_SUITE_P(LeavingTheRowOrOk, TaxCreditWithoutCodeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Ok" : "NextRow");
                         });

TEST_F(ItemiseWindowTest, DonationsFromDeductionsAndClaims)
{
    auto *page = activate<frmDeduct>(pages::kDeductionsWindow);
    click(page->cmdItemiseDonations);
    frmItemise *w = editor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Itemising of 4011 - Donations");
    EXPECT_EQ(w->model()->headerData(1, Qt::Horizontal).toString(), "Fund/Organisation");
    type("Red Cross");
    key(Qt::Key_Tab);
    type("250");
    key(Qt::Key_Tab);
    type("Hospice");
    key(Qt::Key_Tab);
    type("100");
    click(w->cmdOKItemise);
    EXPECT_EQ(g.gDED3, 350);
    EXPECT_EQ(g.gDDON, 1);
    EXPECT_EQ(page->num4011Donations->value(), 350);
    EXPECT_TRUE(page->num4011Donations->isReadOnly());
    EXPECT_EQ(page->markDonations->mark(), Mark::Tick);
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(ItemiseWindowTest, AFileCommandCommitsWithoutAMessageKeepingWhatWasTyped)
{
    auto *page = activate<frmDeduct>(pages::kDeductionsWindow);
    click(page->cmdItemiseOtherDed);
    type("Legal fees");
    key(Qt::Key_Tab);
    type("75"); // still being typed
    ASSERT_TRUE(InstalledFileCommandHooks().commitItemise);
    InstalledFileCommandHooks().commitItemise();
    settle();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(g.gItemiseOpen, 0);
    EXPECT_EQ(g.gODAMT2A, 75);
    EXPECT_EQ(g.gDODED, 1);
    EXPECT_EQ(stored("TempOtherDed", {"Other deductions", "Amount"}), (QList<QVariantList>{{"Legal fees", 75.0}}));
}

TEST_F(ItemiseWindowTest, ARefusedCellIsDroppedSilentlyByACommitFromElsewhere)
{
    auto *page = activate<frmDeduct>(pages::kDeductionsWindow);
    click(page->cmdItemiseOtherDed);
    type("Audit");
    key(Qt::Key_Tab);
    type("-5");
    records::InstalledRecordHooks().commitItemise();
    settle();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const auto rows = stored("TempOtherDed", {"Other deductions", "Amount"});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], "Audit");
    EXPECT_TRUE(rows[0][1].isNull());
    EXPECT_EQ(g.gODAMT2A, 0);
}

TEST_F(ItemiseWindowTest, ActivatingTheOtherPageCommitsTheOpenList)
{
    auto *deduct = activate<frmDeduct>(pages::kDeductionsWindow);
    click(deduct->cmdItemiseDonations);
    type("Church");
    key(Qt::Key_Tab);
    type("400");
    auto *income = activate<frmIncome>(pages::kIncomeWindow);
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(g.gDED3, 400);
    EXPECT_TRUE(deduct->isEnabled());
    EXPECT_EQ(deduct->num4011Donations->value(), 400);
}

TEST_F(ItemiseWindowTest, RowsOfASavedRecordCarryItsNumber)
{
    g.gAssessmentLoaded = 1;
    g.gDCLNO = 17;
    frmIncome *page = incomePage(2);
    click(page->cmdItemise[14]);
    type("Growthpoint");
    key(Qt::Key_Tab);
    type("3000");
    key(Qt::Key_Tab);
    EXPECT_EQ(g.gLoadedDCLNO, 17);
    EXPECT_EQ(stored("TempREITS", {"DCLNO", "Source", "Amount"}), (QList<QVariantList>{{17.0, "Growthpoint", 3000.0}}));
}

TEST_F(ItemiseWindowTest, AnotherItemiseButtonCommitsTheOpenListFirst)
{
    frmIncome *page = incomePage(0);
    click(page->cmdItemise[1]);
    type("Bank");
    key(Qt::Key_Tab);
    type("900");
    page->cmdItemise_Click(2);
    settle();
    EXPECT_EQ(g.gINC4A, 900);
    EXPECT_EQ(g.gIInvIntInc, 1);
    frmItemise *w = editor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Itemising of - Income source");
    EXPECT_FALSE(page->isEnabled());
}

TEST_F(ItemiseWindowTest, DeleteRemovesTheSelectedRow)
{
    addRow("TempForCFC", {{"DCLNO", 999999}, {"Source", "one"}, {"Amount", 10}});
    addRow("TempForCFC", {{"DCLNO", 999999}, {"Source", "two"}, {"Amount", 20}});
    frmIncome *page = incomePage(1);
    click(page->cmdItemise[8]);
    frmItemise *w = editor();
    ASSERT_EQ(w->model()->storedRowCount(), 2);
    w->dbgItemise->selectRow(0);
    key(Qt::Key_Delete);
    EXPECT_EQ(stored("TempForCFC", {"Source"}), (QList<QVariantList>{{"two"}}));
    click(w->cmdOKItemise);
    EXPECT_EQ(g.gProfCFC4230, 20);
}

class DeletingByKeys : public ItemiseWindowTest {
protected:
    // The 4201 interest list with three rows, the cursor on the empty line
    // below them, as after typing them.
    frmItemise *threeInterestRows()
    {
        for (auto [source, amount] : {std::pair{"First bank", 100}, {"Second bank", 200}, {"Third bank", 400}})
            addRow("TempInvestInterest", {{"DCLNO", 999999}, {"Source", source}, {"Amount", amount}});
        frmIncome *page = incomePage(0);
        click(page->cmdItemise[1]);
        frmItemise *w = editor();
        EXPECT_EQ(w->model()->storedRowCount(), 3);
        for (int k = 0; k < 3; ++k) key(Qt::Key_Down);
        EXPECT_EQ(current(w).row(), 3);
        return w;
    }
    QList<QVariantList> sources() { return stored("TempInvestInterest", {"Source"}); }
};

TEST_F(DeletingByKeys, DeleteRemovesTheCurrentRowWithoutAsking)
{
    frmItemise *w = threeInterestRows();
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Delete);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(sources(), (QList<QVariantList>{{"First bank"}, {"Third bank"}}));
    EXPECT_EQ(QApplication::focusWidget(), w->dbgItemise);
    click(w->cmdOKItemise);
    // 100 + 400.
    EXPECT_EQ(g.gINC4A, 500);
    EXPECT_EQ(g.gIInvIntInc, 1);
}

TEST_F(DeletingByKeys, DeleteOnTheEmptyLineRemovesNothing)
{
    threeInterestRows();
    key(Qt::Key_Delete);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(sources().size(), 3);
}

TEST_F(DeletingByKeys, SeveralRowsGoOnlyAfterOneQuestion)
{
    frmItemise *w = threeInterestRows();
    // Up, Shift+Up: two rows chosen by the cells the keys can reach.
    key(Qt::Key_Up);
    QTest::keyClick(w->dbgItemise, Qt::Key_Up, Qt::ShiftModifier);
    settle();
    dialogs.answer(MsgAnswer::No);
    key(Qt::Key_Delete);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Delete Rows ?");
    EXPECT_EQ(dialogs.messages[0].text, "Delete the 2 selected rows ?");
    EXPECT_EQ(sources().size(), 3);

    QTest::keyClick(w->dbgItemise, Qt::Key_A, Qt::ControlModifier);
    settle();
    dialogs.answer(MsgAnswer::Yes);
    key(Qt::Key_Delete);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "Delete the 3 selected rows ?");
    EXPECT_TRUE(sources().isEmpty());
    click(w->cmdOKItemise);
    EXPECT_EQ(g.gINC4A, 0);
    EXPECT_EQ(g.gIInvIntInc, 0);
}

TEST_F(ItemiseWindowTest, LayoutAndHelpLineOfTheLocalIncomeList)
{
    frmIncome *page = incomePage(0);
    click(page->cmdItemise[2]);
    frmItemise *w = editor();
    EXPECT_TRUE(w->dbgItemise->isColumnHidden(0));
    EXPECT_EQ(w->dbgItemise->columnWidth(1), Twips(620));
    EXPECT_EQ(w->dbgItemise->columnWidth(2), Twips(5980));
    EXPECT_EQ(w->dbgItemise->columnWidth(3), Twips(1000));
    w->dbgItemise->setCurrentIndex(w->model()->index(0, 3));
    EXPECT_EQ(w->sivbLB1->text(), "Income");
    w->dbgItemise->setCurrentIndex(w->model()->index(0, 4));
    EXPECT_EQ(w->sivbLB1->text(), "Tax paid at Source");
    EXPECT_EQ(w->size(), TwipsSize(9735, 3345));
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
    EXPECT_FALSE(w->subWindow()->windowFlags() & Qt::WindowCloseButtonHint);
}

class CapitalGainsListTest : public ItemiseWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ItemiseWindowTest::SetUp());
        registry.registerWindow<CalculatorStandIn>(kCapitalGainsWindowName);
        SetCapitalGainsLink({[this] { ++cgtcalc; }, [this] { ++additcgtcalc; }});
        RedimCGTArrays(3, false);
        g.gCGTMaxNum = 3;
        calculator = registry.show(kCapitalGainsWindowName);
        settle();
    }
    frmItemise *openList(const char *mode, int asset = 0)
    {
        g.gItemiseMode = mode;
        g.gItemiseAsset = static_cast<std::int16_t>(asset);
        g.gCGTCurAsset = static_cast<std::int16_t>(asset);
        calculator->setEnabled(false);
        registry.show(kItemiseWindowName);
        settle();
        return editor();
    }
    ChildWindow *calculator = nullptr;
    int cgtcalc = 0;
    int additcgtcalc = 0;
};

TEST_F(CapitalGainsListTest, ACostListShowsAndStampsOnlyItsAsset)
{
    addRow("TempCGTAcqCost", {{"DCLNO", 999999}, {"Acquisition costs Details", "asset 1"}, {"Cost", 999},
                              {"CGTAsset Number", 1}});
    addRow("TempCGTAcqCost", {{"DCLNO", 999999}, {"Acquisition costs Details", "valuation"}, {"Cost", 100},
                              {"CGTAsset Number", 3}});
    frmItemise *w = openList("CGTAcqCost", 3);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->model()->storedRowCount(), 1);
    EXPECT_TRUE(w->dbgItemise->isColumnHidden(0));
    EXPECT_TRUE(w->dbgItemise->isColumnHidden(3));
    w->dbgItemise->setCurrentIndex(w->model()->index(1, 1));
    type("transfer duty");
    key(Qt::Key_Tab);
    type("250");
    click(w->cmdOKItemise);
    // 100 + 250 = 350 for asset 3; asset 1's 999 not counted.
    EXPECT_EQ(g.gCGTAcquiCost[3], 350);
    EXPECT_EQ(g.gCGTItemiseAcqCost(0, 3), 1);
    EXPECT_EQ(calculator->findChild<NumericEdit *>("numAcquiCost")->value(), 350);
    EXPECT_EQ(g.gItemiseReturn, 1);
    EXPECT_TRUE(calculator->isEnabled());
    EXPECT_EQ(cgtcalc, 1);
    EXPECT_EQ(stored("TempCGTAcqCost", {"Acquisition costs Details", "CGTAsset Number"}),
              (QList<QVariantList>{{"asset 1", 1.0}, {"valuation", 3.0}, {"transfer duty", 3.0}}));
}

TEST_F(CapitalGainsListTest, ACostRowDeletedWhileBeingTypedIsNeitherWrittenNorCounted)
{
    frmItemise *w = openList("CGTAcqCost", 1);
    ASSERT_NE(w, nullptr);
    type("Agent");
    key(Qt::Key_Tab);
    type("10000");
    key(Qt::Key_Tab);
    type("Transfer duty");
    key(Qt::Key_Tab);
    type("5000");
    key(Qt::Key_Tab);
    type("Mistake");
    key(Qt::Key_Tab);
    type("7777"); // still in the cell
    QHeaderView *header = w->dbgItemise->verticalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->width() / 2, header->sectionViewportPosition(2) + header->sectionSize(2) / 2));
    settle();
    key(Qt::Key_Delete);
    ASSERT_EQ(w->model()->storedRowCount(), 2);
    click(w->cmdOKItemise);
    // 10 000 + 5 000 = 15 000; the deleted 7 777 is nowhere.
    EXPECT_EQ(g.gCGTAcquiCost[1], 15000);
    EXPECT_EQ(calculator->findChild<NumericEdit *>("numAcquiCost")->value(), 15000);
    EXPECT_EQ(stored("TempCGTAcqCost", {"Acquisition costs Details", "Cost"}),
              (QList<QVariantList>{{"Agent", 10000.0}, {"Transfer duty", 5000.0}}));
}

TEST_F(CapitalGainsListTest, TrustGainsSplitLocalAndForeign)
{
    frmItemise *w = openList("CGTAdditCapGain");
    EXPECT_EQ(w->model()->headerData(2, Qt::Horizontal).toString(), "Foreign Y/N?");
    EXPECT_EQ(w->model()->headerData(5, Qt::Horizontal).toString(), "Gain/Loss");
    type("Trust A");
    key(Qt::Key_Tab);
    type("n");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type("500");
    key(Qt::Key_Tab);
    type("Trust B");
    key(Qt::Key_Tab);
    type("Y");
    key(Qt::Key_Tab);
    EXPECT_EQ(w->model()->data(w->model()->index(1, 2)).toString(), "Yes");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type("-200");
    click(w->cmdOKItemise);
    EXPECT_EQ(g.gAdditCapGainLocal, 500);
    EXPECT_EQ(g.gAdditCapGainForeign, -200);
    EXPECT_EQ(g.gAdditCapGain, 300);
    EXPECT_EQ(g.gItemiseAdditCapGain, 1);
    EXPECT_EQ(calculator->findChild<NumericEdit *>("numAdditionalCapGain")->value(), 500);
    EXPECT_EQ(calculator->findChild<NumericEdit *>("numAdditionalCapGainForeign")->value(), -200);
    EXPECT_EQ(additcgtcalc, 1);
    EXPECT_EQ(g.gItemiseReturn, 0);
}

TEST_F(ItemiseWindowTest, TotalsThatCannotBeReadAreToldOnceAndThePageKeepsItsValues)
{
    g.gINC4A = 1234;
    frmIncome *page = incomePage(0);
    click(page->cmdItemise[1]);
    frmItemise *w = editor();
    ASSERT_TRUE(QFile::remove(g.gMainDbPath));
    dialogs.answer(MsgAnswer::Ok);
    click(w->cmdOKItemise);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(g.gINC4A, 1234);
    EXPECT_EQ(g.gIInvIntInc, 0);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(page->numInterestInc4201->value(), 1234);
}

TEST_F(ItemiseWindowTest, HelpPlacesTheHelpWindowOrShowsItWhereItWasWhenMinimised)
{
    registry.registerWindow<HelpStandIn>("frmHelpBrowser");
    frmIncome *page = incomePage(0);
    click(page->cmdItemise[1]);
    frmItemise *w = editor();
    click(w->cmdHelp);
    ChildWindow *help = registry.loadedWindow("frmHelpBrowser");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QRect outer = frame.frameGeometry();
    const QSize size = help->frameGeometry().size();
    EXPECT_EQ(help->frameGeometry().topLeft(),
              QPoint(outer.x() + (outer.width() - size.width()) / 2, outer.y() + (outer.height() - size.height()) / 4));

    help->move(help->pos() + QPoint(40, 30));
    const QPoint where = help->pos();
    help->showMinimized();
    settle();
    click(w->cmdHelp);
    EXPECT_FALSE(help->isMinimized());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->pos(), where);
}

} // namespace

namespace {

TEST_F(ItemiseWindowTest, ComingBackFromAnotherWindowReReadsTheRowsAndKeepsACellBeingTyped)
{
    frmIncome *page = incomePage(2);
    click(page->cmdItemise[12]);
    frmItemise *w = editor();
    type("3696");
    key(Qt::Key_Tab);
    type("Pension lump sum");
    key(Qt::Key_Tab);
    type("9000");
    key(Qt::Key_Tab); // the row is written
    type("36");       // a code still being typed

    // Personal Details does not commit the list.
    registry.show(pages::kPersonalDetailsWindow);
    settle();
    ASSERT_EQ(editor(), w);
    EXPECT_EQ(g.gItemiseOpen, 1);
    registry.show(kItemiseWindowName);
    settle();
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr);
    EXPECT_EQ(w->dbgItemise->cellEditor()->text(), "36");
    type("99");
    key(Qt::Key_Tab);
    EXPECT_EQ(w->model()->data(w->model()->index(1, 1)).toString(), "3699");

    // With no cell open, coming back reads the table again.
    key(Qt::Key_Escape);
    registry.show(pages::kPersonalDetailsWindow);
    settle();
    registry.show(kItemiseWindowName);
    settle();
    EXPECT_EQ(w->model()->storedRowCount(), 2);
    EXPECT_EQ(w->model()->data(w->model()->index(0, 3)).toString(), "9 000");
    EXPECT_EQ(current(w), w->model()->index(0, 1));
}

struct LayoutCase {
    const char *mode;
    int number;
    int column;
    int widthTwips;
    const char *heading;
    const char *help;
    bool left;
};
std::ostream &operator<<(std::ostream &os, const LayoutCase &c)
{
    return os << c.mode << ' ' << c.number << " col " << c.column;
}

class ItemiseLayoutTest : public ItemiseWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ItemiseLayoutTest, WidthHeadingAlignmentAndHelpLine)
{
    const LayoutCase &c = GetParam();
    addRow("TempTaxFreeDivs", {{"Source Company", "Sasol"}, {"Certificate ref", "00123"}, {"Nett", 800}});
    frmItemise *w = openSchedule(c.mode, c.number);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->dbgItemise->isColumnHidden(0));
    // Its designed width, or more where its heading needs more.
    const int headingNeeds = w->dbgItemise->horizontalHeader()->sectionSizeHint(c.column);
    EXPECT_EQ(w->dbgItemise->columnWidth(c.column), std::max(Twips(c.widthTwips), headingNeeds));
    EXPECT_EQ(w->model()->headerData(c.column, Qt::Horizontal).toString(), c.heading);
    w->dbgItemise->setCurrentIndex(w->model()->index(0, c.column));
    EXPECT_EQ(w->sivbLB1->text(), c.help);
    const auto align = w->model()->data(w->model()->index(0, c.column), Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_EQ(bool(align & Qt::AlignLeft), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, ItemiseLayoutTest,
    ::testing::Values(LayoutCase{"IncomeScreen", 1, 2, 1200, "Amount", "Amount of interest earned", false},
                      LayoutCase{"IncomeScreen", 9, 1, 620, "Code", "Code", true},
                      LayoutCase{"IncomeScreen", 11, 1, 7600, "Source",
                                 "Foreign tax credit in respect of foreign capital gain.", true},
                      LayoutCase{"IncomeScreen", 13, 2, 1000, "Certificate ref", "Certificate ref.", true},
                      LayoutCase{"IncomeScreen", 13, 5, 1000, "Nett", "Nett", false},
                      LayoutCase{"DeductionScreen", 12, 1, 7400, "Other deductions", "Nature of claim", true},
                      LayoutCase{"CGTImproveMadeBefore", 0, 1, 7350, "Improvements made Details",
                                 "Improvements made before 01/10/2001 Particulars", true},
                      LayoutCase{"CGTAdditCapGain", 0, 2, 1080, "Foreign Y/N?",
                                 "Is this a Foreign Trust/Other Capital Gain Income Yes or No?", true}));

TEST_F(ItemiseWindowTest, TheCertificateReferenceIsShownAsEntered)
{
    addRow("TempTaxFreeDivs", {{"Source Company", "Sasol"}, {"Certificate ref", "00123"}, {"Gross", 1000},
                               {"Tax", 200}, {"Nett", 800}});
    frmIncome *page = incomePage(2);
    click(page->cmdItemise[13]);
    frmItemise *w = editor();
    EXPECT_EQ(w->model()->data(w->model()->index(0, 2)).toString(), "00123");
    EXPECT_EQ(w->model()->data(w->model()->index(0, 3)).toString(), "1 000");
}

} // namespace

namespace {

class IncomeButtonTest : public ItemiseWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(IncomeButtonTest, OpensItsListUnderTheCataloguesCaption)
{
    const int index = GetParam();
    auto *page = activate<frmIncome>(pages::kIncomeWindow);
    QPushButton *button = page->cmdItemise[index];
    for (int tab = 0; tab < 3; ++tab)
        if (page->SSIndexTab1->widget(tab)->isAncestorOf(button)) page->SSIndexTab1->setCurrentIndex(tab);
    settle();
    ASSERT_TRUE(button->isEnabled());
    click(button);
    const Schedule *s = FindSchedule("IncomeScreen", index);
    ASSERT_NE(s, nullptr);
    frmItemise *w = editor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromLatin1(s->caption));
    EXPECT_EQ(w->schedule(), s);
    EXPECT_EQ(w->model()->columnCount(), static_cast<int>(s->columns.size()));
    click(w->cmdOKItemise);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(page->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Buttons, IncomeButtonTest, ::testing::Values(1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14));

} // namespace

namespace {

TEST_F(ItemiseWindowTest, ClosedByTheWindowManagerItCommitsAsOkDoes)
{
    auto *page = activate<frmDeduct>(pages::kDeductionsWindow);
    click(page->cmdItemiseOtherDed);
    frmItemise *w = editor();
    type("Funeral costs");
    key(Qt::Key_Tab);
    type("5000");
    w->frameWidget()->close();
    settle();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(g.gODAMT2A, 5000);
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(ItemiseWindowTest, UnloadedWithoutItsCommitTheTypedRowIsStillWritten)
{
    frmIncome *page = incomePage(2);
    click(page->cmdItemise[14]);
    type("Redefine");
    key(Qt::Key_Tab);
    type("640");
    registry.unloadWindow(QString::fromLatin1(kItemiseWindowName), UnloadMode::ProgramExit);
    settle();
    EXPECT_EQ(g.gItemiseOpen, 0);
    EXPECT_EQ(stored("TempREITS", {"Source", "Amount"}), (QList<QVariantList>{{"Redefine", 640.0}}));
}

} // namespace

namespace {

TEST_F(ItemiseWindowTest, ArrowsMoveBetweenRowsAndARefusedCellHoldsTheCursor)
{
    addRow("TempForCFC", {{"DCLNO", 999999}, {"Source", "one"}, {"Amount", 10}});
    frmIncome *page = incomePage(1);
    click(page->cmdItemise[8]);
    frmItemise *w = editor();
    w->dbgItemise->setCurrentIndex(w->model()->index(0, 2));
    type("25");
    key(Qt::Key_Down);
    EXPECT_EQ(current(w), w->model()->index(1, 2));
    EXPECT_EQ(stored("TempForCFC", {"Amount"}), (QList<QVariantList>{{25.0}}));

    key(Qt::Key_Up);
    EXPECT_EQ(current(w), w->model()->index(0, 2));
    dialogs.answer(MsgAnswer::Ok);
    type("100000000");
    key(Qt::Key_Down);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Only a value between R 0 and R 99 999 999 can be accepted!"});
    EXPECT_EQ(current(w), w->model()->index(0, 2));
    EXPECT_EQ(stored("TempForCFC", {"Amount"}), (QList<QVariantList>{{25.0}}));
}

} // namespace

namespace {

// Cells drawn whole: each list filled with the largest figures its columns
// accept (and the most negative where a column takes a sign) and its longest
// reference, read back from what the grid draws.
struct WholeCellCase {
    const char *mode;
    int number;
    const char *table;
    QVariantMap row;
};
std::ostream &operator<<(std::ostream &os, const WholeCellCase &c)
{
    return os << c.mode << ' ' << c.number;
}

class ItemiseWholeCellTest : public ItemiseWindowTest, public ::testing::WithParamInterface<WholeCellCase> {};

TEST_P(ItemiseWholeCellTest, EveryCellOfTheLargestRowIsDrawnWhole)
{
    const WholeCellCase &c = GetParam();
    addRow(c.table, c.row);
    frmItemise *w = openSchedule(c.mode, c.number);
    ASSERT_NE(w, nullptr);
    ItemiseGrid *grid = w->dbgItemise;
    auto *delegate = qobject_cast<WholeCellDelegate *>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    int total = 0;
    for (int col = 0; col < w->model()->columnCount(); ++col) {
        if (grid->isColumnHidden(col)) continue;
        total += grid->columnWidth(col);
        const QModelIndex cell = w->model()->index(0, col);
        const QFont drawn = CellDrawnFont(grid, cell);
        EXPECT_TRUE(DrawnWhole(grid, cell, drawn)) << c;
        // There is room in the list for the figures at the grid's own size.
        EXPECT_EQ(drawn.pointSizeF(), grid->font().pointSizeF()) << c << " column " << col;
    }
    // The columns share the grid's width; none pushed past it.
    EXPECT_LE(total, grid->viewport()->width());
    grid->grab().save(dir.filePath(QStringLiteral("whole-cells.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ItemiseWholeCellTest,
    ::testing::Values(
        WholeCellCase{"IncomeScreen", 1, "TempInvestInterest",
                      {{"Source", "Standard Bank"}, {"Amount", 99999999999.0}}},
        WholeCellCase{"IncomeScreen", 2, "TempLocIncTaxP",
                      {{"Code", 3601}, {"Source", "Employer"}, {"Amount", 99999999999.0}, {"Taxpaid", 99999999999.0}}},
        WholeCellCase{"IncomeScreen", 13, "TempTaxFreeDivs",
                      {{"Source Company", "Sasol"}, {"Certificate ref", "CERT-0123456789-0123456789-ABC"},
                       {"Gross", 99999999}, {"Tax", 99999999}, {"Nett", 99999999}}},
        WholeCellCase{"IncomeScreen", 9, "TempForTaxCredits",
                      {{"Code", 4113}, {"Source", "Foreign dividends"}, {"Amount", 9999999.99}}},
        WholeCellCase{"IncomeScreen", 11, "TempForTaxCredCGT",
                      {{"Source", "Foreign gain"}, {"Amount", 99999999.99}}},
        WholeCellCase{"IncomeScreen", 14, "TempREITS", {{"Source", "Growthpoint"}, {"Amount", 99999999}}},
        WholeCellCase{"CGTAdditCapGain", 0, "TempCGTTrustOther",
                      {{"Trust or Other Source", "Family trust"}, {"COP Split", -1}, {"Base Cost", -999999999},
                       {"Proceeds", -999999999}, {"Amount", -999999999}}}));

} // namespace

namespace {

// Every heading of every list is shown whole: its text, in the heading's own
// font, with the style's margin on each side, fits its section. "Certificate
// ref" was cut to "ertificate re" in its designed 1 000 twips.
class ItemiseHeadingTest : public ItemiseWindowTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ItemiseHeadingTest, EveryHeadingFitsItsSection)
{
    const Schedule &s = Schedules()[GetParam()];
    frmItemise *w = openSchedule(s.mode, s.number);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->model()->columnCount(), static_cast<int>(s.columns.size()));
    ItemiseGrid *grid = w->dbgItemise;
    QHeaderView *header = grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int total = 0;
    for (int col = 0; col < w->model()->columnCount(); ++col) {
        if (grid->isColumnHidden(col)) continue;
        const QString heading = w->model()->headerData(col, Qt::Horizontal).toString();
        EXPECT_EQ(heading, s.columns[static_cast<std::size_t>(col)].heading()) << s.caption;
        EXPECT_LE(metrics.horizontalAdvance(heading) + 2 * margin, header->sectionSize(col))
            << s.caption << ": \"" << heading.toStdString() << '"';
        total += header->sectionSize(col);
    }
    // Room made by the other columns, none pushed past the grid.
    EXPECT_LE(total, grid->viewport()->width());
    w->grab().save(dir.filePath(QStringLiteral("headings.png")));
}

INSTANTIATE_TEST_SUITE_P(EveryList, ItemiseHeadingTest, ::testing::Range<std::size_t>(0, Schedules().size()));

} // namespace
