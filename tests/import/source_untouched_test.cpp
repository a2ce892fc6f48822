// An import never leaves a trace beside its source: after the opening, the
// list, an import and the closing, the source's folder lists the same files
// with the same bytes, whether the source uses a rollback journal, a
// write-ahead log, or has the empty log and index another program left, and
// whatever its path holds (blanks, '?', '#', '%').
#include "import_test_support.h"

#include "import/import_session.h"
#include "import/path_file.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>

namespace rz::testing {
namespace {

using import::ImportSession;
using import::LayoutOf;
using import::SourceKind;

enum class Mode { Rollback, Wal, WalWithLeftovers };

struct UntouchedCase {
    const char *name;
    SourceKind kind;
    Mode mode;
    const char *folder; // below the sources folder
};

std::ostream &operator<<(std::ostream &os, const UntouchedCase &c) { return os << c.name; }

// Every file below the folder with its bytes.
QMap<QString, QByteArray> FolderContents(const QString &folder)
{
    QMap<QString, QByteArray> out;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
        const QString p = it.next();
        QFile f(p);
        out[p] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
    }
    return out;
}

class SourceUntouchedTest : public ImportTest, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(SourceUntouchedTest, TheFolderIsTheSameAfterAnImport)
{
    const UntouchedCase &c = GetParam();
    const QString folder = sources.filePath(QString::fromUtf8(c.folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString made = makeSource(c.kind);
    const QString src = QDir(folder).filePath(c.kind == SourceKind::Sister ? "Vadid2020 #1?.mdb" : "ZNVadid2019 100%.Mdb");
    ASSERT_TRUE(QFile::rename(made, src));
    {
        db::Database d = db::Database::open(src);
        d.execute("INSERT INTO " + LayoutOf(c.kind).mainTable + " (DCLNO, Surname, MPERSDECEASED) VALUES (3, 'Zulu', 1)");
        d.execute("INSERT INTO " + LayoutOf(c.kind).contTable + " (DCLNO) VALUES (3)");
        d.execute("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, AssetDesc) "
                  "VALUES (3, 1, 1, -693959, 'House')");
        d.execute("INSERT INTO CGTAcqCost (\"Acquisition costs Details\", Cost, \"CGTAsset Number\", DCLNO) "
                  "VALUES ('Transfer', 1500, 1, 3)");
        if (c.mode != Mode::Rollback) d.execute("PRAGMA journal_mode = WAL");
        d.close(); // the last connection folds the log in and removes it
    }
    if (c.mode == Mode::WalWithLeftovers) {
        // What an ordinary read-only reader leaves beside a WAL file.
        db::Database reader = db::Database::openOutside(src);
        reader.scalar("SELECT Count(*) FROM CGTDetails");
        reader.close();
        ASSERT_TRUE(QFile::exists(src + "-shm"));
    }
    const QMap<QString, QByteArray> before = FolderContents(folder);
    ASSERT_EQ(before.value(src).at(18), c.mode == Mode::Rollback ? 1 : 2); // the file's journal mode
    ASSERT_TRUE(import::WritePathFile(dir.filePath(import::PathFileName(c.kind)), src));

    {
        ImportSession session(c.kind);
        ASSERT_TRUE(session.load());
        ASSERT_EQ(session.entries().size(), 1) << dialogs.messageTexts().join("|").toStdString();
        EXPECT_EQ(FolderContents(folder), before) << "while the window is open";
        session.selectRow(0);
        ASSERT_EQ(session.importSelected(), ImportSession::ImportOutcome::Imported)
            << dialogs.messageTexts().join("|").toStdString();
        session.close();
    }
    EXPECT_EQ(g.gSurname, "Zulu");
    EXPECT_EQ(g.gCGTMaxNum, 1);
    EXPECT_EQ(count("TempCGTAcqCost", 999999), 1);
    EXPECT_EQ(FolderContents(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SourceUntouchedTest,
    ::testing::Values(UntouchedCase{"LastYearRollback", SourceKind::LastYear, Mode::Rollback, "plain"},
                      UntouchedCase{"LastYearWal", SourceKind::LastYear, Mode::Wal, "My Files/2019 #old?"},
                      UntouchedCase{"SisterRollback", SourceKind::Sister, Mode::Rollback, "a%20b"},
                      UntouchedCase{"SisterWal", SourceKind::Sister, Mode::Wal, "Caf\xc3\xa9 & Co"},
                      UntouchedCase{"SisterWalWithLeftovers", SourceKind::Sister, Mode::WalWithLeftovers, "left"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
