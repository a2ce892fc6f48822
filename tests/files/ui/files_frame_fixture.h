/*
 * Gives each test a fresh main database in the test folder, made by MAKENEWDB, and installs the
 * file commands on the frame. SetUp points the global main path at that file and resets the
 * assessment, record hooks and save probe before the commands go in, so the commands and every SQL
 * helper use the same database. The helpers open their own connection for each statement, which
 * lets tests store and check records around the windows. openFromMenu triggers a menu item, lets
 * events run, and looks the window up by name. TearDown unloads windows and clears the hooks
 * before the frame goes, then checks that no dialog is left unanswered.
 */
#pragma once
// The file windows in the real frame: a main database of its own, the file
// commands installed, helpers that store records by plain SQL and open a
// window from the File menu as a user does.
#include "shell/ui/frame_fixture.h"

#include "engine/redozozav_engine.h"
#include "engine/schema/make_new_db.h"
#include "files/file_command_lock.h"
#include "pages/page_test_support.h"
#include "platform/db/database.h"
#include "records/record_hooks.h"
#include "records/record_save.h"
#include "shell/file_command_hooks.h"
#include "shell/ui/file_command_windows.h"

#include <QAction>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>

namespace rz::testing {

class FilesFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        // If the base setup fails, this stops here, so no database is made and no commands are
        // installed on a frame that may not exist.
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        // The path is global, so it is set before MAKENEWDB and InstallFileCommands and every
        // window and helper sees this test's file.
        g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        // Any nonzero result from MAKENEWDB fails setup, because every later helper expects the
        // new tables to exist.
        ASSERT_EQ(MAKENEWDB(g.gMainDbPath), 0);
        // Clears state an earlier test may have left, such as a loaded assessment, custom hooks or
        // a throwing save probe.
        Calculations::ResetAssessment();
        records::SetRecordHooks({});
        records::SetSaveStepProbe({});
        InstallFileCommands(*frame);
        // Menu enabled states are worked out again after the commands are installed; openFromMenu
        // expects the item it triggers to be enabled.
        frame->refreshAvailability();
    }
    void TearDown() override
    {
        // frame can be null when setup stopped early; windows are unloaded in code mode before
        // events settle.
        if (frame) windows().unloadAll(UnloadMode::Code);
        PageTest::settle();
        records::SetSaveStepProbe({});
        // A test may install a failing save probe or file hooks, so both are cleared before the
        // base teardown runs.
        SetFileCommandHooks({});
        FrameTest::TearDown();
        // This runs after the base teardown, so dialogs raised while the frame closes are counted
        // too.
        EXPECT_EQ(dialogs.unanswered, 0);
    }

    QString path() const { return g.gMainDbPath; }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        // Each statement gets its own Database object rather than sharing one between calls.
        db::Database d = db::Database::open(path());
        d.execute(sql, params);
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        db::Database d = db::Database::open(path());
        return d.scalar(sql, params);
    }
    int count(const QString &table, double dclno)
    {
        // The table name is pasted into the SQL and only DCLNO is a parameter, so callers pass
        // literal table names, for example count("InvestInterest", 1).
        return scalar("SELECT Count(*) FROM " + table + " WHERE DCLNO = ?", {dclno}).toInt();
    }
    int count(const QString &table) { return scalar("SELECT Count(*) FROM " + table).toInt(); }
    // Stores one row in each of three tables, with amounts taken from the DCLNO; dclno 3 gives
    // INC4A and InterestInc4201 of 3000 and an InvestInterest row of 30 from "Bank of Brown" with
    // code 4201.
    void addMain(double dclno, const QString &surname, const QString &initials = "", const QString &reference = "",
                 const QString &description = "")
    {
        exec("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2, PERS3, \"DESC\", INC4A) VALUES (?, ?, ?, ?, ?, ?)",
             {dclno, surname, initials, reference, description, 1000.0 * dclno});
        exec("INSERT INTO Vadid2020Cont (DCLNO, InterestInc4201) VALUES (?, ?)", {dclno, 1000.0 * dclno});
        exec("INSERT INTO InvestInterest (Code, Source, Amount, DCLNO) VALUES (4201, ?, ?, ?)",
             {QString("Bank of %1").arg(surname), 10.0 * dclno, dclno});
    }
    // Four records: adams 2, Brown 3, Smith 1, SMITH 4 in surname order.
    void addFour()
    {
        // The inserts are out of surname order and mix the case of Smith and SMITH, so a search
        // has to sort them itself and ignore case.
        addMain(1, "Smith", "Mr J", "1111111111", "first Smith");
        addMain(2, "adams", "Ms A", "2222222222", "lower case");
        addMain(3, "Brown", "Dr B", "3333333333", "brown");
        addMain(4, "SMITH", "Dr K", "4444444444", "second Smith");
    }

    template <class T>
    T *openFromMenu(const char *item, const char *window)
    {
        // EXPECT rather than ASSERT is used here because gtest's ASSERT cannot be used in a
        // function that returns a value.
        QAction *a = frame->item(QString::fromLatin1(item));
        EXPECT_TRUE(a->isEnabled()) << item;
        a->trigger();
        // Events are processed before the lookup, so the window the action opens is loaded by
        // then.
        PageTest::settle();
        return windows().get<T>(QString::fromLatin1(window));
    }
    bool enabled(const char *item) { return frame->item(QString::fromLatin1(item))->isEnabled(); }
    bool buttonEnabled(int n) { return frame->toolbarButton(n)->isEnabled(); }
    QPoint twipsOf(ChildWindow *w)
    {
        // Gives the window's left and top in twips, so tests compare fixed places such as (0,
        // 600).
        return {w->leftTwips(), w->topTwips()};
    }
    static void clickRow(QListWidget *list, int row)
    {
        QListWidgetItem *item = list->item(row);
        ASSERT_NE(item, nullptr);
        // visualItemRect is in viewport coordinates, so the click goes to the viewport at the
        // row's centre.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        PageTest::settle();
    }
    static void doubleClickRow(QListWidget *list, int row)
    {
        QListWidgetItem *item = list->item(row);
        ASSERT_NE(item, nullptr);
        const QPoint at = list->visualItemRect(item).center();
        // A single click comes first, so the row is current and selected before the double click,
        // as a user's first click would leave it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        PageTest::settle();
    }
    static QStringList lines(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Saves a PNG of the window to look at (REDOZOZAV_SHOTS=folder).
    static void shot(QWidget *w, const QString &name)
    {
        const QByteArray folder = qgetenv("REDOZOZAV_SHOTS");
        // An unset or empty variable saves nothing; otherwise the file is <folder>/<name>.png.
        if (!folder.isEmpty()) w->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }
};

} // namespace rz::testing
