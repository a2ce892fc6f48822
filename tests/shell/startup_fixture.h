#pragma once
// A program folder of its own per test: the shipped print and settings
// databases copied in, no main database yet, dialogs answered from a script.
#include "engine/assessment_variables.h"
#include "printing/print_target.h"
#include "platform/db/database.h"
#include "platform/dialogs/dialogs.h"
#include "platform/application/program_folder.h"
#include "shell/shell_variables.h"
#include "shell/startup_road.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace rz::testing {

// `count` saved assessments numbered from `first`, each with figures of its
// own, in one transaction; `text` gives each one's PERS3 (by default a
// text long enough to fill pages as real names and notes do).
inline void AddAssessments(const QString &path, int first, int count, const std::function<QString(int)> &text = {})
{
    db::Database d = db::Database::open(path);
    d.inTransaction([&] {
        for (int n = first; n < first + count; ++n)
            d.execute("INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3, INC1) VALUES (?, ?, ?, ?)",
                      {n, "AB", text ? text(n) : QString("Saved %1 %2").arg(n).arg(QString(40, 'x')), 1000.0 * n});
    });
}

// The files of a folder by name, as a test found them before it stops a
// start at one step after another.
using FolderFiles = QHash<QString, QByteArray>;

inline FolderFiles FilesIn(const QString &folder)
{
    FolderFiles files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(folder).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        files.insert(name, f.readAll());
    }
    return files;
}

// Puts the folder back as `files` had it: every file the run left removed,
// each saved one written again.
inline void RestoreFolder(const QString &folder, const FolderFiles &files)
{
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::remove(QDir(folder).filePath(name))) << name.toStdString();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(QDir(folder).filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << it.key().toStdString();
        ASSERT_EQ(it.value().size(), f.write(it.value())) << it.key().toStdString();
    }
}

// The rollback journal of `path` in the middle of a large write (pages
// already spilled into the file), kept as `copy`, and the file of that
// moment as `fileCopy` when given; the write is then undone.
inline void JournalOfAnInterruptedWrite(const QString &path, const QString &copy,
                                        const QString &change = "UPDATE Vadid2020 SET PERS3 = 'overwritten'",
                                        const QString &fileCopy = {})
{
    db::Database d = db::Database::open(path);
    d.execute("PRAGMA cache_size = 2");
    db::Transaction t = d.transaction();
    // The change first: the spill below writes the journal's header with
    // the records so far, and only those are played back.
    if (!change.isEmpty()) d.execute(change);
    d.execute("CREATE TABLE Scratch (N INTEGER, T TEXT)");
    for (int i = 0; i < 300; ++i) d.execute("INSERT INTO Scratch VALUES (?, ?)", {i, QString(300, 'j')});
    ASSERT_TRUE(QFile::copy(path + "-journal", copy));
    if (!fileCopy.isEmpty()) {
        ASSERT_TRUE(QFile::copy(path, fileCopy));
    }
    t.rollback();
}

// `path` as a write killed midway left it: in the middle of `change`, with
// the journal of that change beside it (hot: opened, the change is undone).
inline void LeftInTheMiddleOfAChange(const QString &path,
                                     const QString &change = "UPDATE Vadid2020 SET PERS3 = 'overwritten'")
{
    QTemporaryDir scratch;
    JournalOfAnInterruptedWrite(path, scratch.filePath("journal"), change, scratch.filePath("file"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(scratch.filePath("file"), path));
    ASSERT_TRUE(QFile::copy(scratch.filePath("journal"), path + "-journal"));
}

// A write in WAL mode on `path` that is committed to the WAL file but never
// checkpointed; `walCopy` gets the WAL file as a crash would leave it and
// `fileCopy` (when given) the database file of that moment.
inline void WalOfAnUnfinishedWrite(const QString &path, const QString &change, const QString &walCopy,
                            const QString &fileCopy = {})
{
    const QString name = "unfinished-wal-writer";
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", name);
        d.setDatabaseName(path);
        ASSERT_TRUE(d.open());
        {
            QSqlQuery q(d);
            EXPECT_TRUE(q.exec("PRAGMA journal_mode = WAL"));
            EXPECT_TRUE(q.exec("PRAGMA wal_autocheckpoint = 0"));
            EXPECT_TRUE(q.exec(change));
        }
        EXPECT_TRUE(QFile::copy(path + "-wal", walCopy));
        if (!fileCopy.isEmpty()) {
            EXPECT_TRUE(QFile::copy(path, fileCopy));
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A start-up in a program of its own (the swap-step helper) on the main
// database `main`, killed at its file step `step` (never, given 0), with
// `wrapper` (a program and its arguments, such as strace's) around it.
// `told` gets the messages it gave, one per item. 0 completed, 1 refused,
// -1 killed, 2 hung.
// `at` may also be "mN": killed while its Nth message is up.
inline int StartInAProgramOfItsOwn(const QString &main, const QString &at, QStringList *told = nullptr,
                                   const QStringList &wrapper = {})
{
    QProcess child;
    QStringList arguments{main, "startup", "-", at};
    QString program = DATABASE_SWAP_STEP;
    if (!wrapper.isEmpty()) {
        arguments = wrapper.mid(1) + QStringList{program} + arguments;
        program = wrapper.first();
    }
    child.start(program, arguments);
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return 2;
    }
    if (told) {
        told->clear();
        for (const QString &text : QString::fromLocal8Bit(child.readAllStandardOutput()).split("\n\f\n"))
            if (!text.isEmpty()) *told << text;
    }
    // strace passes on a kill as the exit status 128 + 9.
    if (child.exitStatus() == QProcess::CrashExit || child.exitCode() == 128 + 9) return -1;
    return child.exitCode();
}
inline int StartInAProgramOfItsOwn(const QString &main, int step, QStringList *told = nullptr,
                                   const QStringList &wrapper = {})
{
    return StartInAProgramOfItsOwn(main, QString::number(step), told, wrapper);
}

class StartupFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name))) << name;
        SetProgramFolder(dir.path());
        g = AssessmentVariables();
        gExitNoPrompt = 0;
        gDisclaimerAccepted = 0;
        gStoredVerNum = 0;
        gViewAbout.reset();
    }
    void TearDown() override
    {
        // Paths into this test's folder must not outlive it.
        g = AssessmentVariables();
        SetProgramFolder({});
    }

    QString mainDb() const { return dir.filePath("ZNVadid2020.Mdb"); }
    QString printDb() const { return dir.filePath("CRYSPRIN.mdb"); }
    QString settingsDb() const { return dir.filePath("SETTINGS.Mdb"); }

    // The value of one column of a table's first row.
    static QVariant firstRow(const QString &path, const QString &table, const QString &column)
    {
        db::Database d = db::Database::open(path);
        return d.scalar(QString("SELECT \"%1\" FROM \"%2\" ORDER BY rowid LIMIT 1").arg(column, table));
    }
    static void run(const QString &path, const QString &sql)
    {
        db::Database d = db::Database::open(path);
        d.execute(sql);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
};

} // namespace rz::testing
