// The two import windows in the frame: opened from the File menu, they ask
// for their source the first time, remember it, list its records and bring
// the chosen one into Personal Details; Save then stores it as a new record.
#include "files/ui/files_frame_fixture.h"

#include "import/path_file.h"
#include "import/ui/import_window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace rz::testing {
namespace {

using import::frmImpQYAss;
using import::frmImport;

// Frame-level fixture for the import windows. Tests put a source in the temporary folder sources,
// point a window at it either through its path file or by scripting the file dialog, open the
// window from the File menu, and check the globals g and the frame's items.
class ImportWindowTest : public FilesFrameTest {
protected:
    void SetUp() override
    {
        // The base SetUp is wrapped so that a fatal failure there stops this SetUp before sources
        // is used.
        ASSERT_NO_FATAL_FAILURE(FilesFrameTest::SetUp());
        ASSERT_TRUE(sources.isValid());
    }

    // A source of the kind with two records (the sister's first alive).
    QString makeSource(bool sister)
    {
        // MAKENEWDB is expected to return 0 after creating a database in the current layout at p,
        // and the code below reshapes it into the older layout of the chosen kind.
        const QString p = sources.filePath(sister ? "Vadid2020.mdb" : "ZNVadid2019.Mdb");
        EXPECT_EQ(MAKENEWDB(p), 0);
        db::Database d = db::Database::open(p);
        const QString main = sister ? "Vadid2020" : "Vadid2019";
        // Last year's kind gets its tables renamed to the 2019 names, while the sister kind keeps
        // its table names but has its PhsAdd columns renamed to ResAdd.
        if (!sister) {
            d.execute("ALTER TABLE Vadid2020 RENAME TO Vadid2019");
            d.execute("ALTER TABLE Vadid2020Cont RENAME TO Vadid2019Cont");
        } else {
            for (const char *c : {"1", "2", "3", "4"})
                d.execute(QStringLiteral("ALTER TABLE Vadid2020 RENAME COLUMN PhsAdd%1 TO ResAdd%1").arg(c));
            d.execute("ALTER TABLE Vadid2020Cont RENAME COLUMN PhsAdd3Half TO ResAdd3Half");
        }
        // DefInvOpt is left holding exactly one row, with UpDateDB 3.
        d.execute("DELETE FROM DefInvOpt");
        d.execute("INSERT INTO DefInvOpt (UpDateDB) VALUES (3)");
        // Record 4 is a deceased person and record 9 is alive. Last year's window lists both,
        // while the sister's lists only record 4.
        d.execute("INSERT INTO " + main + " (DCLNO, Surname, PERS2, PERS3, \"DESC\", MPERSDECEASED) VALUES "
                  "(4, 'Botha', 'Mr P', '1234', 'Estate late P Botha', 1)");
        d.execute("INSERT INTO " + main + " (DCLNO, Surname, PERS2, PERS3, \"DESC\", MPERSDECEASED) VALUES "
                  "(9, 'Alberts', 'Ms A', '999', 'Alive', 0)");
        d.close();
        return p;
    }

    // Holds the source files and is kept apart from dir, the frame's own data folder where the
    // path files are written.
    QTemporaryDir sources;
};

TEST_F(ImportWindowTest, LastYearsRecordBecomesANewAssessmentThatSaveInserts)
{
    const QString src = makeSource(false);
    // First use: no path file, so the window asks for the file.
    dialogs.answer(MsgAnswer::Yes).chooseFile(src);
    auto *w = openFromMenu<frmImport>("mnuImport", "frmImport");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"Redozozav 2019 Database not found!"});
    // The chosen path is remembered in ZN2019Path.Dll inside the frame's data folder.
    EXPECT_EQ(import::ReadPathFile(QDir(dir.path()).filePath("ZN2019Path.Dll")), src);
    EXPECT_EQ(w->windowTitle(), "Import Redozozav 2019 Data");
    EXPECT_EQ(twipsOf(w), QPoint(0, 0));
    // Frame3 is the warning frame, and it stays visible until Command1 is clicked.
    ASSERT_NE(w->Frame3, nullptr);
    EXPECT_TRUE(w->Frame3->isVisible());
    shot(w->frameWidget(), "import_warning");
    // While the window is open these frame items are disabled, but the sister's import item stays
    // enabled.
    for (const char *item : {"New", "BROWSE", "Save", "DelRecord"}) EXPECT_FALSE(enabled(item)) << item;
    EXPECT_TRUE(enabled("mnuImpQYAss"));

    PageTest::click(w->Command1);
    EXPECT_FALSE(w->Frame3->isVisible());
    // Each line reads Surname, PERS2, PERS3 and DESC. Alberts is listed before Botha even though
    // Alberts was inserted second.
    EXPECT_EQ(lines(w->List1), QStringList({"Alberts Ms A 999 Alive", "Botha Mr P 1234 Estate late P Botha"}));
    // The name box shows the first listed record as PERS2 followed by Surname.
    EXPECT_EQ(w->Text1->text(), "Ms A Alberts");
    EXPECT_EQ(PageTest::byCaption<QLineEdit>(w, "Reference Number  :"), w->Text2);
    EXPECT_TRUE(w->cmdImpSelAss->isEnabled());
    shot(w->frameWidget(), "import_list");

    // The import button before a row is chosen only gives the list the focus.
    PageTest::click(w->cmdImpSelAss);
    // The window is still loaded and nothing has been imported.
    EXPECT_EQ(windows().loadedWindow("frmImport"), w);
    EXPECT_EQ(g.gImportedUnsaved, 0);

    // Choosing row 1 (Botha) fills Text3 with that record's DESC.
    clickRow(w->List1, 1);
    EXPECT_EQ(w->Text3->text(), "Estate late P Botha");
    // A successful import closes the window, fills the globals from record 4 and re-enables New
    // and Save.
    PageTest::click(w->cmdImpSelAss);
    EXPECT_EQ(windows().loadedWindow("frmImport"), nullptr);
    EXPECT_EQ(g.gSurname, "Botha");
    EXPECT_EQ(g.gImportedUnsaved, 1);
    EXPECT_TRUE(enabled("New"));
    EXPECT_TRUE(enabled("Save"));

    // Save goes through the frame's item, and settle lets queued work finish before the database
    // is counted.
    frame->item("Save")->trigger();
    PageTest::settle();
    EXPECT_EQ(count("Vadid2020"), 1);
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020").toString(), "Botha");
}

// The warning's frame covers the list and the import button: a screen
// reader's Toggle of a listed record and its press of "Import a selected
// assessment" are refused as clicks there would be, and nothing is
// imported until the warning is answered. Continued, both act.
TEST_F(ImportWindowTest, TheWarningKeepsAReadersCallsOffTheListAndTheImport)
{
    const QString src = makeSource(false);
    dialogs.answer(MsgAnswer::Yes).chooseFile(src);
    auto *w = openFromMenu<frmImport>("mnuImport", "frmImport");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Frame3->isVisible());
    ASSERT_TRUE(w->cmdImpSelAss->isEnabled());
    // The focus is remembered so the test can check that the refused press does not move it.
    QWidget *focus = QApplication::focusWidget();
    // True only when the interface exists and lists the named action among its actions.
    auto offered = [](QAccessibleInterface *iface, const QString &action) {
        QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
        return actions && actions->actionNames().contains(action);
    };
    // The accessible cell at (row, 0) of the list, or null when the list has no table interface.
    auto cell = [w](int row) {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w->List1);
        return list && list->tableInterface() ? list->tableInterface()->cellAt(row, 0) : nullptr;
    };
    QAccessibleInterface *import = QAccessible::queryAccessibleInterface(w->cmdImpSelAss);
    ASSERT_NE(cell(1), nullptr);

    // While the warning is shown, neither the row's Toggle nor the button's Press is offered.
    EXPECT_FALSE(offered(cell(1), QAccessibleActionInterface::toggleAction()));
    EXPECT_FALSE(offered(import, QAccessibleActionInterface::pressAction()));
    // Asked for anyway, past what is offered.
    import->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Settling, waiting 150 ms and settling again gives any deferred handling time to run before
    // the test checks that nothing changed.
    PageTest::settle();
    QTest::qWait(150);
    PageTest::settle();
    EXPECT_EQ(windows().loadedWindow("frmImport"), w);
    EXPECT_TRUE(w->List1->selectedItems().isEmpty());
    EXPECT_EQ(g.gImportedUnsaved, 0);
    EXPECT_EQ(QApplication::focusWidget(), focus);

    // Once Command1 dismisses the warning, both actions are offered. A Toggle selects row 1 as a
    // click would, which Text3 shows.
    PageTest::click(w->Command1);
    ASSERT_FALSE(w->Frame3->isVisible());
    ASSERT_TRUE(offered(cell(1), QAccessibleActionInterface::toggleAction()));
    cell(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    PageTest::settle();
    EXPECT_EQ(w->Text3->text(), "Estate late P Botha");
    ASSERT_TRUE(offered(import, QAccessibleActionInterface::pressAction()));
    import->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    PageTest::settle();
    EXPECT_EQ(windows().loadedWindow("frmImport"), nullptr);
    EXPECT_EQ(g.gSurname, "Botha");
    EXPECT_EQ(g.gImportedUnsaved, 1);
}

TEST_F(ImportWindowTest, TheSistersDeceasedRecordByDoubleClick)
{
    const QString src = makeSource(true);
    // A path file written in advance means the sister window opens straight onto the source
    // without asking any question.
    ASSERT_TRUE(import::WritePathFile(QDir(dir.path()).filePath("QY2020Path.Dll"), src));
    auto *w = openFromMenu<frmImpQYAss>("mnuImpQYAss", "frmImpQYAss");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Import Record From Calloway 2020");
    // The sister window has no warning frame, and its list holds only the deceased record.
    EXPECT_EQ(w->Frame3, nullptr);
    EXPECT_EQ(lines(w->List1), QStringList({"Botha Mr P 1234 Estate late P Botha"}));
    shot(w->frameWidget(), "import_sister");
    // A double-click on the row imports it and closes the window, without pressing the import
    // button.
    doubleClickRow(w->List1, 0);
    EXPECT_EQ(windows().loadedWindow("frmImpQYAss"), nullptr);
    EXPECT_EQ(g.gSurname, "Botha");
    EXPECT_EQ(g.gDataChanged, 1);
}

TEST_F(ImportWindowTest, AFileThatIsNoDatabaseIsExplainedAndNothingChanges)
{
    const QString bad = sources.filePath("notes.mdb");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    const QString pathFile = QDir(dir.path()).filePath("ZN2019Path.Dll");
    ASSERT_TRUE(import::WritePathFile(pathFile, bad));
    // gSurname is set so the test can show that the open assessment survives the failed open.
    g.gSurname = "Current";
    dialogs.answer(MsgAnswer::Ok);
    auto *w = openFromMenu<frmImport>("mnuImport", "frmImport");
    ASSERT_NE(w, nullptr); // no question: the window opens over an empty list
    // Last year's window beeps once and names the file with the reason it cannot be read.
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QDir::toNativeSeparators(bad) + " cannot be read: it is not a database."});
    // After Continue the list is empty and import is disabled, but Locate stays available, and the
    // path file still names the bad file.
    PageTest::click(w->Command1);
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_FALSE(w->cmdImpSelAss->isEnabled());
    EXPECT_TRUE(w->cmdLocateDB->isEnabled());
    EXPECT_EQ(import::ReadPathFile(pathFile), bad);
    // Cancel closes the window, leaves gSurname untouched and restores New and frame buttons 1 to
    // 3.
    PageTest::click(w->cmdCancel);
    EXPECT_EQ(windows().loadedWindow("frmImport"), nullptr);
    EXPECT_EQ(g.gSurname, "Current");
    EXPECT_TRUE(enabled("New"));
    for (int b = 1; b <= 3; ++b) EXPECT_TRUE(buttonEnabled(b)) << b;
}

TEST_F(ImportWindowTest, TheSistersWindowGivesItsVersionMessageWithTheReason)
{
    const QString src = makeSource(true);
    {
        QFile f(src);
        // Truncating the sister source to zero bytes makes it unreadable.
        ASSERT_TRUE(f.resize(0));
    }
    ASSERT_TRUE(import::WritePathFile(QDir(dir.path()).filePath("QY2020Path.Dll"), src));
    dialogs.answer(MsgAnswer::Ok);
    auto *w = openFromMenu<frmImpQYAss>("mnuImpQYAss", "frmImpQYAss");
    ASSERT_NE(w, nullptr);
    // The sister window does not beep. Its message puts the version text first, then a blank line,
    // then the reason.
    EXPECT_EQ(dialogs.beeps, 0);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"Please ensure that you are importing from version 2.08 or later of Calloway2020!!\r\n\r\n" +
                          QDir::toNativeSeparators(src) + " cannot be read: it is empty (0 bytes)."});
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_FALSE(w->cmdImpSelAss->isEnabled());
    PageTest::click(w->cmdCancel);
    EXPECT_EQ(windows().loadedWindow("frmImpQYAss"), nullptr);
}

TEST_F(ImportWindowTest, NoToLeavingAssetsOutKeepsTheWindowAndTheOpenAssessment)
{
    const QString src = makeSource(true);
    {
        db::Database d = db::Database::open(src);
        // 501 asset rows for record 4 are inserted in one transaction, each declaring CGTMaxNum
        // 501.
        d.inTransaction([&] {
            for (int k = 1; k <= 501; ++k)
                d.execute("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, AssetDesc) "
                          "VALUES (4, 501, ?, -693959, ?)",
                          {k, QString("Asset %1").arg(k)});
        });
    }
    ASSERT_TRUE(import::WritePathFile(QDir(dir.path()).filePath("QY2020Path.Dll"), src));
    g.gSurname = "Current";
    auto *w = openFromMenu<frmImpQYAss>("mnuImpQYAss", "frmImpQYAss");
    ASSERT_NE(w, nullptr);
    // The question about leaving assets out is answered No.
    dialogs.answer(MsgAnswer::No);
    doubleClickRow(w->List1, 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    // The Yes/No question names the asset left out by its number and description.
    EXPECT_TRUE(dialogs.messages[0].text.contains("501 (Asset 501)")) << dialogs.messages[0].text.toStdString();
    // Answering No keeps the window open and leaves the open assessment and gImportedUnsaved
    // unchanged.
    EXPECT_EQ(windows().loadedWindow("frmImpQYAss"), w);
    EXPECT_EQ(g.gSurname, "Current");
    EXPECT_EQ(g.gImportedUnsaved, 0);

    dialogs.answer(MsgAnswer::Yes);
    // The row is still selected, so the import button repeats the import, and this time Yes
    // accepts leaving assets out.
    PageTest::click(w->cmdImpSelAss);
    EXPECT_EQ(windows().loadedWindow("frmImpQYAss"), nullptr);
    EXPECT_EQ(g.gSurname, "Botha");
    // Only 500 of the 501 assets come in, and asset 501 is the one named in the question.
    EXPECT_EQ(g.gCGTMaxNum, 500);
}

} // namespace
} // namespace rz::testing
