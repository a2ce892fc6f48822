// Files opened immutable, as import sources are: any name reaches SQLite
// whole through the URI, nothing is created beside the file, writing is
// refused, and a hot journal or a log holding changes beside it is refused
// with the side file named.
#include "db_test_support.h"

#include "platform/db/immutable_open.h"

#include <QDir>

namespace rz::db::testing {
namespace {

QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class ImmutableName : public DbTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(ImmutableName, OpensTheNamedFileAndLeavesNothingBeside)
{
    const QString folder = path(QString::fromUtf8(GetParam()));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QString::fromUtf8(GetParam()) + ".mdb");
    {
        Database db = Database::create(file);
        db.createTable("Notes", {ColumnDef::longInt("N")});
        db.execute("INSERT INTO Notes (N) VALUES (7)");
        db.execute("PRAGMA journal_mode = WAL");
    }
    const QByteArray before = bytesOf(file);
    const QStringList listed = FilesIn(folder);
    {
        Database db = Database::openImmutable(file);
        EXPECT_EQ(db.scalar("SELECT N FROM Notes").toInt(), 7);
        EXPECT_EQ(db.path(), QFileInfo(file).absoluteFilePath());
        EXPECT_NE(0, ErrorNumberOf([&] { db.execute("INSERT INTO Notes (N) VALUES (8)"); }));
        EXPECT_EQ(FilesIn(folder), listed);
    }
    EXPECT_EQ(FilesIn(folder), listed);
    EXPECT_EQ(bytesOf(file), before);
}

INSTANTIATE_TEST_SUITE_P(Names, ImmutableName,
                         ::testing::Values("plain", "two words", "what?", "no #1", "100%", "a%20b", "caf\xc3\xa9",
                                           "semi;colon&amp=1"));

TEST_F(DbTest, TheUriEncodesEverythingButThePathsOwnCharacters)
{
    EXPECT_EQ(detail::ImmutableFileUri("/a b/c?d#e%f.mdb"), "file:/a%20b/c%3Fd%23e%25f.mdb?immutable=1");
}

TEST_F(DbTest, PendingChangesBesideTheFileAreRefused)
{
    const QString file = path("x.mdb");
    Database::create(file).close();
    EXPECT_NO_THROW(Database::openImmutable(file).close());
    // Empty side files, and a journal whose header was never written, hold
    // nothing to roll back.
    writeBytes(file + "-journal", QByteArray(512, '\0'));
    writeBytes(file + "-wal", {});
    writeBytes(file + "-shm", QByteArray(32768, '\0'));
    EXPECT_NO_THROW(Database::openImmutable(file).close());

    writeBytes(file + "-journal", QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + QByteArray(504, '\1'));
    try {
        Database::openImmutable(file);
        ADD_FAILURE() << "a hot journal was not refused";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number, kErrInUse);
        EXPECT_TRUE(e.text.contains("x.mdb-journal")) << e.text.toStdString();
    }
    QFile::remove(file + "-journal");
    writeBytes(file + "-wal", QByteArray(32 + 24 + 4096, '\1'));
    try {
        Database::openImmutable(file);
        ADD_FAILURE() << "a log with frames was not refused";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number, kErrInUse);
        EXPECT_TRUE(e.text.contains("x.mdb-wal")) << e.text.toStdString();
    }
}

} // namespace
} // namespace rz::db::testing
