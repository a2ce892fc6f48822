// The form generator in the real frame, opened as the program opens it
// (MDIForm1::ShowFormGenerator; no menu reaches it): its controls, the list
// and the copies spin, every form shown in the preview and exported as a
// PDF that reads as the form, a direct print in copies, and every run that
// cannot be made told and leaving FormGen.mdb as it was.
#include "engine/assessment_variables.h"
#include "platform/controls/long_edit.h"
#include "platform/controls/spin_button.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_printer.h"
#include "printing/form_generator.h"
#include "printing/ui/frm_form_gen.h"
#include "printing/ui/report_control.h"
#include "shell/ui/frame_fixture.h"
#include "support/print_fixture.h"
#include "support/sqlite_rows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <tuple>

namespace rz {
namespace {

using rz::testing::FrameTest;

// The fourteen entries in list order; a row index is used both to click the list and to look up
// kFormGenForms.
const QStringList kEntries{"Acknowledgment Of Debt",       "Affidavit",
                           "Cession",                      "General Waiver",
                           "Indemnity",                    "Irrevocable Proxy",
                           "Lease Agreement - Industrial", "Lease Agreement - Residential",
                           "Power Of Attorney",            "Sale Agreement - General",
                           "Sale Agreement - Property",    "Sale Agreement - Vehicle",
                           "Suretyship",                   "Tenancy Termination"};

// ASSERT in a void helper returns only from the helper, and the block closes the connection before
// removeDatabase releases it.
void Exec(const QString &db, const QStringList &statements)
{
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "formgen-test");
        c.setDatabaseName(db);
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        for (const QString &sql : statements) ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase("formgen-test");
}

// The PDF's words in reading order, page numbers left out.
QString PdfWords(const QString &pdf)
{
    QStringList kept;
    // A line is dropped only when it consists of "Page n of m" alone.
    static const QRegularExpression pageNumber("^\\s*Page \\d+ of \\d+\\s*$");
    for (const QString &line : test::PdfText(pdf).split('\n'))
        if (!pageNumber.match(line).hasMatch()) kept << line;
    // Ligatures ("fi", "ff") read back as their letters.
    return kept.join(' ').normalized(QString::NormalizationForm_KC).simplified();
}

class FormGenWindow : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        // The form database and the report template are copied from the program folder, so each
        // test can change its own copies.
        for (const char *name : {"FormGen.mdb", "formgen.rpt"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name))) << name;
        // The copy is made writable by its owner, so the tests and the form generator can write to
        // its tables.
        QFile::setPermissions(formGenDb(), QFile::ReadOwner | QFile::WriteOwner);
        g.gFormGenDbPath = formGenDb();
        g.gPrintDirect = 0;
    }
    void TearDown() override
    {
        // Open previews are deleted and the printer redirect is cleared, so a later test neither
        // sees this test's previews nor prints into its file.
        if (ReportControl *control = MainReportControl())
            for (auto *p : control->openPreviews()) delete p;
        report::SetPrinterRedirect({});
        // Every answer a test queued for a dialog must have been used.
        EXPECT_EQ(dialogs.unanswered, 0);
        FrameTest::TearDown();
    }

    QString formGenDb() const { return dir.filePath("FormGen.mdb"); }
    ReportControl &control() { return *frame->rptMainReport(); }
    QList<QVariantList> printTable() { return Rows(formGenDb(), "SELECT PrintField FROM PrintTable ORDER BY rowid"); }
    QList<QVariantList> headFoot()
    {
        return Rows(formGenDb(), "SELECT HEADERV0, HEADERV1, HEADERV2, HEADERV3, footv0, footv1, footv2, footv3 "
                                 "FROM HeadFoot ORDER BY rowid");
    }
    QList<QVariantList> formRows(const QString &table)
    {
        return Rows(formGenDb(), QString("SELECT Field FROM %1 ORDER BY rowid").arg(table));
    }

    // The frame is activated and the test waits for it, because the focus checks need an active
    // window; the form is then found among the loaded windows.
    frmFormGen *open()
    {
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        frame->ShowFormGenerator();
        QApplication::processEvents();
        auto *w = qobject_cast<frmFormGen *>(windows().loadedWindow("frmFormGen"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // An item whose centre lies outside the viewport is scrolled into view, and its rectangle is
    // computed again before the click.
    void choose(frmFormGen *w, int row)
    {
        QListWidgetItem *item = w->List1->item(row);
        const QRect r = w->List1->visualItemRect(item);
        if (!w->List1->viewport()->rect().contains(r.center())) w->List1->scrollToItem(item);
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, w->List1->visualItemRect(item).center());
    }
    // Select-all followed by Backspace empties the edit; an empty text then leaves it empty and
    // still unfinished.
    static void typeCopies(frmFormGen *w, const QString &text)
    {
        w->numCopies->setFocus();
        w->numCopies->selectAll();
        QTest::keyClick(w->numCopies, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(w->numCopies, text);
    }
    report::ReportPreview *onlyPreview()
    {
        const auto previews = control().openPreviews();
        EXPECT_EQ(previews.size(), 1);
        return previews.isEmpty() ? nullptr : previews.first();
    }
    // The queued file choice answers the save dialog that exportPdf opens.
    QString exportPreview(report::ReportPreview *preview, const QString &name)
    {
        const QString pdf = dir.filePath(name);
        dialogs.chooseFile(pdf);
        EXPECT_TRUE(preview->exportPdf());
        return pdf;
    }
    // An earlier run's rows are left behind, a PrintTable line and a HeadFoot row mixing Null, ''
    // and text, so a test can see whether its run replaces them.
    void leaveEarlierRun()
    {
        Exec(formGenDb(), {"INSERT INTO PrintTable (PrintField) VALUES ('left over')",
                           "INSERT INTO HeadFoot VALUES ('H1', NULL, '', 'H4', 'F1', 'F2', NULL, '')"});
    }
};

TEST_F(FormGenWindow, NoMenuOpensItTheFrameRoutineDoes)
{
    QAction *item = frame->item("mnuFormGen1");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), "Form Generator");
    // The menu item belongs to mnuFinTools1 but stays hidden and disabled both before and after
    // the window opens.
    EXPECT_EQ(frame->menu("mnuFinTools1")->actions().indexOf(item) >= 0, true);
    EXPECT_TRUE(windows().isRegistered("frmFormGen"));
    frame->refreshAvailability();
    EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(item->isEnabled());

    frmFormGen *w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    frame->refreshAvailability();
    EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(item->isEnabled());
    for (QAction *a : frame->menu("mnuFinTools1")->actions()) {
        if (a->isVisible()) {
            EXPECT_NE(a->text(), "Form Generator");
        }
    }

    // Minimised, it is not shown again: a beep.
    w->frameWidget()->showMinimized();
    QApplication::processEvents();
    const int beeps = dialogs.beeps;
    frame->ShowFormGenerator();
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_TRUE(w->frameWidget()->isMinimized());
}

TEST_F(FormGenWindow, ControlsAsDesigned)
{
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Form Generator");
    // At 15 twips per pixel, 6660 by 3000 twips is 444 by 200 pixels.
    EXPECT_EQ(w->size(), QSize(444, 200)); // 6660 x 3000 twips
    const Qt::WindowFlags flags = w->subWindow()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w->font().bold());
    EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 8.25);

    QStringList listed;
    for (int i = 0; i < w->List1->count(); ++i) listed << w->List1->item(i)->text();
    EXPECT_EQ(listed, kEntries);

    EXPECT_EQ(w->Label1[0]->text(), "Select a form                      :");
    EXPECT_EQ(w->Label1[1]->text(), "Form selected                     :");
    EXPECT_EQ(w->Label1[2]->text(), "Number of copies                :");
    EXPECT_EQ(w->Label1[3]->text(), "This value only applies to printing directly to the printer");
    EXPECT_EQ(w->CSCmdBtn2->text(), "&OK");
    EXPECT_EQ(w->cmdPD->text(), "P&rint directly to printer ");
    EXPECT_EQ(w->cmdVR->text(), "&View/Export report ");
    EXPECT_EQ(w->Check1->text(), "Include Header and Footer  :");

    // Each input the buddy of its caption, and named by it.
    EXPECT_EQ(w->Label1[0]->buddy(), w->List1);
    EXPECT_EQ(w->Label1[1]->buddy(), w->txtFormSelected);
    EXPECT_EQ(w->Label1[2]->buddy(), w->numCopies);
    EXPECT_EQ(w->List1->accessibleName(), "Select a form");
    EXPECT_EQ(w->txtFormSelected->accessibleName(), "Form selected");
    EXPECT_EQ(w->numCopies->accessibleName(), "Number of copies");
    EXPECT_EQ(w->CSCmdBtn2->accessibleName(), "OK");
    EXPECT_EQ(w->cmdPD->accessibleName(), "Print directly to printer");
    EXPECT_EQ(w->cmdVR->accessibleName(), "View/Export report");
    EXPECT_FALSE(w->spCopies->accessibleName().isEmpty());
    EXPECT_EQ(w->spCopies->upButton()->accessibleName(), "Number of copies up");
    EXPECT_EQ(w->spCopies->downButton()->accessibleName(), "Number of copies down");

    EXPECT_EQ(w->numCopies->toolTip(), "This value only applies to printing directly to the printer");
    EXPECT_EQ(w->spCopies->toolTip(), w->numCopies->toolTip());
    EXPECT_TRUE(w->txtFormSelected->isReadOnly());
    EXPECT_TRUE(w->txtFormSelected->text().isEmpty());
    EXPECT_EQ(w->numCopies->longValue(), 1);
    EXPECT_DOUBLE_EQ(w->numCopies->minimum(), 1);
    EXPECT_DOUBLE_EQ(w->numCopies->maximum(), 99);
    EXPECT_EQ(w->spCopies->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(w->Check1->isVisible());
    EXPECT_FALSE(w->Check1->isChecked());
    // The check box sits below the client area, hidden, and is never ticked by the window itself.
    EXPECT_GE(w->Check1->y(), w->height()); // below the client area
    EXPECT_EQ(w->List1->geometry(), QRect(192, 8, 241, 69));

    // Tab order: the list, the copies, the two print buttons, the box, OK.
    QWidget *expected[] = {w->numCopies, w->cmdPD, w->cmdVR, w->txtFormSelected, w->CSCmdBtn2, w->List1};
    // Focus starts on the list, and after six Tabs it has wrapped back to the list.
    ASSERT_TRUE(w->List1->hasFocus());
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // For looking at: REDOZOZAV_FORMGEN_PNG=/some/file.png
    if (const QString out = qEnvironmentVariable("REDOZOZAV_FORMGEN_PNG"); !out.isEmpty()) {
        // Row 7 is chosen so that the screenshot shows a selected form.
        choose(w, 7);
        w->subWindow()->grab().save(out);
    }
}

TEST_F(FormGenWindow, EveryActivationPutsTheFocusOnTheList)
{
    // A probe window is registered so that activation can be moved away from the form generator
    // and back.
    registerProbe("frmProbe");
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(QApplication::focusWidget(), w->List1);
    // Nothing is chosen by the focus alone.
    EXPECT_TRUE(w->txtFormSelected->text().isEmpty());

    // The focus is first left on the View button, so the check after reactivation shows it moved
    // back to the list.
    w->cmdVR->setFocus();
    windows().show("frmProbe");
    QApplication::processEvents();
    EXPECT_FALSE(w->List1->hasFocus());
    frame->ShowFormGenerator();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->List1);

    // Back from the other window by a click on its own frame.
    windows().show("frmProbe");
    QApplication::processEvents();
    // Activating the subwindow through the MDI area, like a click on its frame, must also put the
    // focus on the list.
    frame->mdiArea()->setActiveSubWindow(w->subWindow());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->List1);
}

TEST_F(FormGenWindow, MouseAndKeysChooseTheFormTypingIntoTheBoxDoesNot)
{
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    choose(w, 2);
    EXPECT_EQ(w->txtFormSelected->text(), "Cession");
    // From row 2 ("Cession"), Down reaches row 3 and two Ups reach row 1; End and Home reach rows
    // 13 and 0.
    QTest::keyClick(w->List1, Qt::Key_Down);
    EXPECT_EQ(w->txtFormSelected->text(), "General Waiver");
    QTest::keyClick(w->List1, Qt::Key_Up);
    QTest::keyClick(w->List1, Qt::Key_Up);
    EXPECT_EQ(w->txtFormSelected->text(), "Affidavit");
    QTest::keyClick(w->List1, Qt::Key_End);
    EXPECT_EQ(w->txtFormSelected->text(), "Tenancy Termination");
    QTest::keyClick(w->List1, Qt::Key_Home);
    EXPECT_EQ(w->txtFormSelected->text(), "Acknowledgment Of Debt");
    choose(w, 12);
    EXPECT_EQ(w->txtFormSelected->text(), "Suretyship");

    // The box is read-only, so neither typing nor Backspace changes the chosen form.
    w->txtFormSelected->setFocus();
    QTest::keyClicks(w->txtFormSelected, "Last Will");
    QTest::keyClick(w->txtFormSelected, Qt::Key_Backspace);
    EXPECT_EQ(w->txtFormSelected->text(), "Suretyship");
}

struct FirstKeyCase {
    const char *name;
    Qt::Key key;
    const char *chosen;
};
// Prints the case name, so gtest's failure output shows which case failed.
std::ostream &operator<<(std::ostream &os, const FirstKeyCase &c) { return os << c.name; }

class FirstKey : public FormGenWindow, public ::testing::WithParamInterface<FirstKeyCase> {};

// With no form chosen yet, the first key goes where it says.
TEST_P(FirstKey, GoesWhereItSays)
{
    const FirstKeyCase &c = GetParam();
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    // With no current item, Down and Up both pick the first form, Home picks the first and End
    // picks the last.
    ASSERT_TRUE(w->List1->selectedItems().isEmpty());
    QTest::keyClick(w->List1, c.key);
    EXPECT_EQ(w->txtFormSelected->text(), c.chosen);
    ASSERT_EQ(w->List1->selectedItems().size(), 1);
    EXPECT_EQ(w->List1->selectedItems().first()->text(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Keys, FirstKey,
                         ::testing::Values(FirstKeyCase{"Down", Qt::Key_Down, "Acknowledgment Of Debt"},
                                           FirstKeyCase{"Up", Qt::Key_Up, "Acknowledgment Of Debt"},
                                           FirstKeyCase{"Home", Qt::Key_Home, "Acknowledgment Of Debt"},
                                           FirstKeyCase{"End", Qt::Key_End, "Tenancy Termination"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FormGenWindow, AfterEndTheArrowsStepFromTheLastForm)
{
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    QTest::keyClick(w->List1, Qt::Key_End);
    // From row 13, Up goes to row 12, and two Downs stop at row 13 because nothing lies below it.
    QTest::keyClick(w->List1, Qt::Key_Up);
    EXPECT_EQ(w->List1->currentRow(), 12);
    EXPECT_EQ(w->txtFormSelected->text(), w->List1->item(12)->text());
    QTest::keyClick(w->List1, Qt::Key_Down);
    QTest::keyClick(w->List1, Qt::Key_Down); // nothing below the last
    EXPECT_EQ(w->txtFormSelected->text(), "Tenancy Termination");
}

// The copies edit and its spin buttons, clicked with the mouse inside the frame.
struct CopiesCase {
    const char *name;
    const char *typed;  // left in the edit, not yet finished
    int step;           // +1 up, -1 down, 0 leave the edit by Tab
    const char *shown;  // the edit's text afterwards (without padding)
    int value;          // its value once finished
    int beeps;
};
std::ostream &operator<<(std::ostream &os, const CopiesCase &c) { return os << c.name; }

class Copies : public FormGenWindow, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(Copies, StepWrapAndRange)
{
    const CopiesCase &c = GetParam();
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    typeCopies(w, c.typed);
    // A step of 0 skips the arrows, and Tab alone finishes the typed text.
    if (c.step != 0) {
        QToolButton *arrow = c.step > 0 ? w->spCopies->upButton() : w->spCopies->downButton();
        QTest::mouseClick(arrow, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(w->numCopies->text().trimmed(), c.shown);
        // A click on the arrows leaves the focus in the edit.
        EXPECT_EQ(QApplication::focusWidget(), w->numCopies);
    }
    // Tab finishes the edit, and only then is the value checked against the range 1 to 99.
    QTest::keyClick(w->numCopies, Qt::Key_Tab);
    EXPECT_EQ(w->numCopies->longValue(), c.value);
    EXPECT_EQ(dialogs.beeps, c.beeps);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
}

// Down from 1 wraps to 99 with one beep, while up from 99 wraps to 1 silently; with an empty edit
// the arrows do nothing and Tab gives 1.
const CopiesCase kCopies[] = {
    {"OneDownWrapsTo99WithABeep", "1", -1, "99", 99, 1},
    {"NinetyNineUpWrapsTo1Quietly", "99", +1, "1", 1, 0},
    {"FiftyDown", "50", -1, "49", 49, 0},
    {"FiftyUp", "50", +1, "51", 51, 0},
    {"EmptiedEditDownDoesNothing", "", -1, "", 1, 0},
    {"EmptiedEditUpDoesNothing", "", +1, "", 1, 0},
    {"Typed150IsSetBackTo1", "150", 0, "", 1, 0},
    {"Typed0IsSetBackTo1", "0", 0, "", 1, 0},
    {"TypedNegativeIsSetBackTo1", "-3", 0, "", 1, 0},
    {"Typed150StepsBackInRange", "150", +1, "1", 1, 0},
    {"Typed7", "7", 0, "", 7, 0},
};
INSTANTIATE_TEST_SUITE_P(FormGen, Copies, ::testing::ValuesIn(kCopies));

// A comma or a decimal in the count is never read around ("1,5" is not 1
// copy, nor "1.5" 2): the arrows and Tab alike meet the same message, once,
// and the count stays.
class CopiesWithAComma : public FormGenWindow,
                         public ::testing::WithParamInterface<std::tuple<const char *, int>> {};

TEST_P(CopiesWithAComma, IsRefusedWithItsMessageAndNotStepped)
{
    // Each typed value is combined with down, Tab and up, six cases in all.
    const auto [typed, step] = GetParam();
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    typeCopies(w, typed);
    EXPECT_EQ(w->numCopies->text(), typed) << "the key is not dropped";
    // One Ok is queued for the single message every case expects.
    dialogs.answer(MsgAnswer::Ok);
    if (step != 0) QTest::mouseClick(step > 0 ? w->spCopies->upButton() : w->spCopies->downButton(), Qt::LeftButton);
    else QTest::keyClick(w->numCopies, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("Number of copies takes a whole number: \"%1\" cannot be accepted. Type the "
                                         "figure without a decimal point or comma.")
                              .arg(typed)});
    // After the message the value is still 1, the typed text stays, the focus stays in the edit
    // and there is no beep.
    EXPECT_EQ(w->numCopies->longValue(), 1);
    EXPECT_EQ(w->numCopies->text(), typed);
    EXPECT_EQ(QApplication::focusWidget(), w->numCopies);
    EXPECT_EQ(dialogs.beeps, 0);
}
INSTANTIATE_TEST_SUITE_P(FormGen, CopiesWithAComma,
                         ::testing::Combine(::testing::Values("1,5", "1.5"), ::testing::Values(-1, 0, +1)),
                         [](const ::testing::TestParamInfo<std::tuple<const char *, int>> &info) {
                             // Case names such as "CommaDown" or "PointTab" come from the
                             // character typed and the step taken.
                             const int step = std::get<1>(info.param);
                             return std::string(QString(std::get<0>(info.param)).contains(',') ? "Comma" : "Point")
                                    + (step < 0 ? "Down" : step > 0 ? "Up" : "Tab");
                         });

TEST_F(FormGenWindow, PrintButtonsDoNothingBeforeAFormIsChosen)
{
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    // The leftover rows must survive clicks that find no form chosen, with PrintTable unchanged
    // and HeadFoot still holding one row.
    leaveEarlierRun();
    const auto printBefore = printTable();
    control().clearSettingsLog();
    w->cmdVR->click();
    w->cmdPD->click();
    EXPECT_TRUE(control().settingsLog().isEmpty());
    EXPECT_TRUE(control().openPreviews().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(printTable(), printBefore);
    EXPECT_EQ(headFoot().size(), 1);
}

// One preview run per form: the print table holds exactly that form, the
// header lines are gone, the preview carries the exact title, and its PDF
// reads as the form, paragraph by paragraph.
class EveryFormPreview : public FormGenWindow, public ::testing::WithParamInterface<int> {};

TEST_P(EveryFormPreview, FillsShowsAndExportsTheForm)
{
    const int row = GetParam();
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    leaveEarlierRun();
    // Five copies are typed, and the preview must ignore them.
    typeCopies(w, "5"); // ignored by the preview
    choose(w, row);
    const QString entry = kEntries[row];
    ASSERT_EQ(w->txtFormSelected->text(), entry);
    // Set to 1 only to show that the preview neither reads nor changes it.
    g.gPrintDirect = 1; // neither read nor changed
    control().clearSettingsLog();
    w->cmdVR->click();
    QApplication::processEvents();
    EXPECT_EQ(g.gPrintDirect, 1);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("; ").toStdString();

    const QString title =
        "Form Generator - " + entry + " - To export printout click on the suitcase button or goto program Help";
    // The settings are made in this order: template path, window title, destination 0 for the
    // preview, then action 1 to run it.
    EXPECT_EQ(control().settingsLog(), (QStringList{"ReportFileName=" + dir.filePath("formgen.rpt"),
                                                    "WindowTitle=" + title, "Destination=0", "Action=1"}));
    // kFormGenForms is indexed by the same row as kEntries, and the form's table rows must now
    // fill PrintTable in the same order.
    const auto form = formRows(kFormGenForms[row].table);
    EXPECT_EQ(printTable(), form);
    // With the box unticked, the HeadFoot row left by the earlier run is removed.
    EXPECT_TRUE(headFoot().isEmpty());

    report::ReportPreview *preview = onlyPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), title);
    const QString pdf = exportPreview(preview, QString("form-%1.pdf").arg(row));
    // For looking at: REDOZOZAV_FORMGEN_PDF_DIR=/some/folder
    if (const QString out = qEnvironmentVariable("REDOZOZAV_FORMGEN_PDF_DIR"); !out.isEmpty())
        QFile::copy(pdf, QDir(out).filePath(QString(kFormGenForms[row].table) + ".pdf"));
    const int pages = test::PdfPageCount(pdf);
    EXPECT_EQ(pages, preview->pageCount());
    const QString text = test::PdfText(pdf);
    // Each page p of n must carry its own "Page p of n" text.
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(text.contains(QString("Page %1 of %2").arg(p).arg(pages))) << "page " << p;
    // Every paragraph, in order.
    const QString words = PdfWords(pdf);
    // The search resumes just after the previous match, so a paragraph present only earlier in the
    // text counts as missing or out of order; empty paragraphs are skipped.
    qsizetype at = 0;
    for (const QVariantList &r : form) {
        const QString paragraph = r[0].toString().simplified();
        if (paragraph.isEmpty()) continue;
        const qsizetype found = words.indexOf(paragraph, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << paragraph.toStdString();
        if (found >= 0) at = found + paragraph.size();
    }
}
// The range 0 to 13 gives one case per form, each named after its table.
INSTANTIATE_TEST_SUITE_P(FormGen, EveryFormPreview, ::testing::Range(0, 14),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(kFormGenForms[info.param].table);
                         });

TEST_F(FormGenWindow, LongFormsRunOverSeveralPages)
{
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    for (const char *entry : {"Lease Agreement - Industrial", "Lease Agreement - Residential",
                              "Sale Agreement - Property"}) {
        choose(w, int(kEntries.indexOf(entry)));
        w->cmdVR->click();
        QApplication::processEvents();
        const auto previews = control().openPreviews();
        ASSERT_FALSE(previews.isEmpty());
        // Each click adds a preview, so the newest preview is the last one in the list.
        EXPECT_GE(previews.last()->pageCount(), 2) << entry;
    }
}

TEST_F(FormGenWindow, FormWithoutRowsPrintsAnEmptyForm)
{
    // The Suretyship table is emptied; the run still succeeds and shows a single empty page.
    Exec(formGenDb(), {"DELETE FROM Suretyship"});
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    leaveEarlierRun();
    choose(w, int(kEntries.indexOf("Suretyship")));
    w->cmdVR->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
    EXPECT_TRUE(printTable().isEmpty());
    report::ReportPreview *preview = onlyPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->pageCount(), 1);
}

TEST_F(FormGenWindow, DirectPrintInThreeCopiesThenCopiesBackToOne)
{
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    choose(w, int(kEntries.indexOf("Lease Agreement - Residential")));
    w->cmdVR->click();
    QApplication::processEvents();
    report::ReportPreview *preview = onlyPreview();
    ASSERT_TRUE(preview);
    const int previewPages = preview->pageCount();
    ASSERT_GE(previewPages, 2);

    const QString printed = dir.filePath("printed.pdf");
    // Printing goes to a PDF file, so copies can be counted as pages.
    report::SetPrinterRedirect(printed);
    typeCopies(w, "2");
    // "2" typed and then one click on up gives 3 copies.
    QTest::mouseClick(w->spCopies->upButton(), Qt::LeftButton);
    control().clearSettingsLog();
    g.gPrintDirect = 0;
    QTest::mouseClick(w->cmdPD, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g.gPrintDirect, 0);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
    // Copies are set to 3 before the run and back to 1 after it, while gPrintDirect stays 0.
    EXPECT_EQ(control().settingsLog(),
              (QStringList{"ReportFileName=" + dir.filePath("formgen.rpt"), "CopiesToPrinter=3", "Destination=1",
                           "Action=1", "CopiesToPrinter=1"}));
    EXPECT_EQ(test::PdfPageCount(printed), 3 * previewPages);
    // The one preview open is from the earlier View click; a direct print opens none.
    EXPECT_EQ(control().openPreviews().size(), 1); // no preview of its own
    EXPECT_EQ(control().copiesToPrinter(), 1);

    // A later direct printout from another window comes out once.
    QFile::remove(printed);
    // A later direct run through the same control prints a single copy, which shows that the reset
    // to 1 holds.
    control().setReportFileName(TemplatePath(kFormGenTemplate));
    control().setDestination(ReportControl::kToPrinter);
    ASSERT_TRUE(control().setAction(ReportControl::kRunNow));
    EXPECT_EQ(test::PdfPageCount(printed), previewPages);
}

TEST_F(FormGenWindow, HeaderAndFooterLinesWhenIncluded)
{
    const QString main = dir.filePath("ZNVadid2020.Mdb");
    // The main database's HeadFoot row mixes text, Null and '' across the eight lines.
    Exec(main, {"CREATE TABLE HeadFoot (\"In Use\" INTEGER NOT NULL DEFAULT 0, HEADERV0 TEXT, HEADERV1 TEXT, "
                "HEADERV2 TEXT, HEADERV3 TEXT, footv0 TEXT, footv1 TEXT, footv2 TEXT, footv3 TEXT)",
                "INSERT INTO HeadFoot (HEADERV0, HEADERV1, HEADERV2, HEADERV3, footv0, footv1, footv2, footv3) "
                "VALUES ('Mokoena Tax Practitioners', NULL, '', 'Tel 012 555 0199', NULL, "
                "'Prepared by the practitioner', '', NULL)"});
    g.gMainDbPath = main;
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    // The box is hidden and the window never ticks it, so the test ticks it directly.
    w->Check1->setChecked(true); // the window itself never ticks it
    choose(w, int(kEntries.indexOf("Power Of Attorney")));
    w->cmdVR->click();
    QApplication::processEvents();
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("; ").toStdString();

    const auto rows = headFoot();
    ASSERT_EQ(rows.size(), 1);
    const QVariantList expected{"Mokoena Tax Practitioners", QVariant(), "", "Tel 012 555 0199", QVariant(),
                                "Prepared by the practitioner", "", QVariant()};
    // Each line must arrive with its Null or '' exactly as it was in the main database, so isNull
    // is checked as well as the text.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rows[0][i].isNull(), expected[i].isNull()) << "line " << i;
        EXPECT_EQ(rows[0][i].toString(), expected[i].toString()) << "line " << i;
    }
    report::ReportPreview *preview = onlyPreview();
    ASSERT_TRUE(preview);
    const QString pdf = exportPreview(preview, "with-lines.pdf");
    const int pages = test::PdfPageCount(pdf);
    const QString text = test::PdfText(pdf);
    // Each line appears once per page, so its count equals the page count.
    EXPECT_EQ(text.count("Mokoena Tax Practitioners"), pages);
    EXPECT_EQ(text.count("Tel 012 555 0199"), pages);
    EXPECT_EQ(text.count("Prepared by the practitioner"), pages);

    // Without the box the next run carries no lines.
    w->Check1->setChecked(false);
    w->cmdVR->click();
    QApplication::processEvents();
    EXPECT_TRUE(headFoot().isEmpty());
}

// A run that cannot be made: the house message, no preview, and FormGen.mdb
// as it was.
struct FailureCase {
    const char *name;
    // Called after a form is chosen and before the buttons are clicked; it damages the test folder
    // in one way.
    std::function<void(const QString &folder)> spoil;
    const char *why;
};
std::ostream &operator<<(std::ostream &os, const FailureCase &c) { return os << c.name; }

class RunThatFails : public FormGenWindow, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RunThatFails, IsToldWithNothingShownAndNothingChanged)
{
    const FailureCase &c = GetParam();
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    leaveEarlierRun();
    choose(w, int(kEntries.indexOf("Indemnity")));
    c.spoil(dir.path());
    // Returns an empty array when the file cannot be opened, which covers the case where
    // FormGen.mdb was removed.
    auto bytes = [this] {
        QFile f(formGenDb());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const bool dbThere = QFile::exists(formGenDb());
    const QByteArray before = bytes();

    // Both buttons are tried, each with a fresh printer redirect and one Ok queued for its
    // message.
    for (QPushButton *button : {w->cmdVR, w->cmdPD}) {
        report::SetPrinterRedirect(dir.filePath("printed.pdf"));
        dialogs.answer(MsgAnswer::Ok);
        button->click();
        QApplication::processEvents();
    }
    // Exactly one message per button is expected.
    ASSERT_EQ(dialogs.messages.size(), 2);
    for (const MessageRequest &m : dialogs.messages) {
        EXPECT_EQ(m.title, "Printout Not Made");
        EXPECT_TRUE(m.text.contains(c.why)) << m.text.toStdString();
    }
    EXPECT_TRUE(control().openPreviews().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("printed.pdf")));
    // FormGen.mdb exactly as it was, and none made where there was none.
    EXPECT_EQ(QFile::exists(formGenDb()), dbThere);
    EXPECT_TRUE(bytes() == before);
    // A failed direct print must still leave the copies at 1.
    EXPECT_EQ(control().copiesToPrinter(), 1);
}

const FailureCase kFailures[] = {
    {"FormGenDbMissing", [](const QString &folder) { QFile::remove(folder + "/FormGen.mdb"); },
     "\"FormGen.mdb\" was not found"},
    {"FormTableMissing", [](const QString &folder) { Exec(folder + "/FormGen.mdb", {"DROP TABLE Indemnity"}); },
     "The table \"Indemnity\" is missing"},
    {"ColumnMissing",
     [](const QString &folder) {
         // After the rename PrintTable has no PrintField column, which the run must report.
         Exec(folder + "/FormGen.mdb", {"ALTER TABLE PrintTable RENAME COLUMN PrintField TO Line"});
     },
     "has no column \"PrintField\""},
    {"TemplateMissing", [](const QString &folder) { QFile::remove(folder + "/formgen.rpt"); },
     "\"formgen.rpt\" was not found"},
};
INSTANTIATE_TEST_SUITE_P(FormGen, RunThatFails, ::testing::ValuesIn(kFailures));

// As a user would: a form picked with the mouse, another with the keys, the
// copies spun, the preview exported as a PDF that reads as the form, then a
// direct print in three copies; the menus still offer no Form Generator.
TEST_F(FormGenWindow, PickPreviewExportAndPrintAsAUserWould)
{
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    choose(w, int(kEntries.indexOf("Sale Agreement - General")));
    EXPECT_EQ(w->txtFormSelected->text(), "Sale Agreement - General");
    w->List1->setFocus();
    QTest::keyClick(w->List1, Qt::Key_Down);
    EXPECT_EQ(w->txtFormSelected->text(), "Sale Agreement - Property");
    // Two clicks on up take the copies from 1 to 3.
    for (int i = 0; i < 2; ++i) QTest::mouseClick(w->spCopies->upButton(), Qt::LeftButton);
    EXPECT_EQ(w->numCopies->longValue(), 3);

    QTest::mouseClick(w->cmdVR, Qt::LeftButton);
    QApplication::processEvents();
    report::ReportPreview *preview = onlyPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), "Form Generator - Sale Agreement - Property - To export printout click on the "
                                      "suitcase button or goto program Help");
    const QString pdf = exportPreview(preview, "property.pdf");
    const QString words = PdfWords(pdf);
    // Checking the opening and the closing paragraph shows that nothing is printed before or after
    // the form.
    EXPECT_TRUE(words.startsWith("DEED OF SALE - IMMOVABLE PROPERTY entered into by and between"));
    EXPECT_TRUE(words.contains("The purchase price is R"));
    EXPECT_TRUE(words.contains("section 29A of the Alienation of Land Act, 1981"));
    EXPECT_TRUE(words.endsWith("SPOUSE OF THE PURCHASER (consent, where required)"));
    const int pages = preview->pageCount();
    EXPECT_GE(pages, 2);

    const QString printed = dir.filePath("printed.pdf");
    report::SetPrinterRedirect(printed);
    QTest::mouseClick(w->cmdPD, Qt::LeftButton);
    QApplication::processEvents();
    // Three copies give three times the preview's page count.
    EXPECT_EQ(test::PdfPageCount(printed), 3 * pages);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("; ").toStdString();

    // Every menu in the frame is searched, and wherever a "Form Generator" item appears it must be
    // hidden and disabled.
    for (QMenu *menu : frame->findChildren<QMenu *>())
        for (QAction *a : menu->actions()) {
            if (a->text() == "Form Generator") {
                EXPECT_FALSE(a->isVisible());
                EXPECT_FALSE(a->isEnabled());
            }
        }
}

TEST_F(FormGenWindow, OkUnloadsAndTheNextOpeningStartsFresh)
{
    frmFormGen *w = open();
    ASSERT_TRUE(w);
    choose(w, 4);
    typeCopies(w, "12");
    QTest::keyClick(w->numCopies, Qt::Key_Tab);
    ASSERT_EQ(w->numCopies->longValue(), 12);
    // QPointer becomes null when the window is deleted, and sending the deferred deletes makes any
    // pending deleteLater run before the check.
    QPointer<frmFormGen> old(w);
    QTest::mouseClick(w->CSCmdBtn2, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_FALSE(windows().isLoaded("frmFormGen"));

    // Reopened after unloading, the window starts fresh: no form, 1 copy, a counter of 0 and the
    // box unticked.
    w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->txtFormSelected->text().isEmpty());
    EXPECT_EQ(w->numCopies->longValue(), 1);
    EXPECT_EQ(w->copiesCounter(), 0);
    EXPECT_FALSE(w->Check1->isChecked());
}

} // namespace
} // namespace rz
