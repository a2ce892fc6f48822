// Sources that cannot be read: a text file, zero bytes, overwritten pages, a
// truncated file, a view or trigger, a key column missing, a healthy file
// with a leftover journal or a log holding changes. Neither window asks a
// question about them: the sister's window shows its version message, last
// year's beeps, and both say why; the list stays empty (or keeps the source
// open until then, at Locate) and the path file stays as it was.
#include "import_test_support.h"

#include "import/import_session.h"
#include "import/path_file.h"

#include <QFile>

#include <functional>

namespace rz::testing {
namespace {

using import::ImportSession;
using import::LayoutOf;
using import::SourceKind;

class UnreadableSourceFixture : public ImportTest {
public:
    using ImportTest::execOn;
    using ImportTest::makeSource;
    using ImportTest::sources;

    // A sound source of the kind with one deceased person's record.
    QString soundSource(SourceKind kind, const QString &name)
    {
        const QString s = makeSource(kind, name);
        execOn(s, "INSERT INTO " + LayoutOf(kind).mainTable + " (DCLNO, Surname, MPERSDECEASED) VALUES (1, 'Botha', 1)");
        execOn(s, "INSERT INTO " + LayoutOf(kind).contTable + " (DCLNO) VALUES (1)");
        return s;
    }
};

QByteArray BytesOfFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Copies the file and its journal or log while a transaction of `journalMode`
// is half-way, as a crash or another program still writing would leave them.
QString CopyMidTransaction(UnreadableSourceFixture &t, SourceKind kind, const char *journalMode, const char *side)
{
    const QString live = t.soundSource(kind, QStringLiteral("live-%1.mdb").arg(side));
    const QString copy = t.sources.filePath(QStringLiteral("copy-%1.mdb").arg(side));
    db::Database d = db::Database::open(live);
    d.execute(QStringLiteral("PRAGMA journal_mode = %1").arg(journalMode));
    d.execute("PRAGMA cache_size = 1"); // spills changed pages into the file before the commit
    {
        db::Transaction tr = d.transaction();
        for (int n = 2; n < 400; ++n)
            d.execute("INSERT INTO " + LayoutOf(kind).mainTable + " (DCLNO, Surname, \"DESC\") VALUES (?, 'Cele', ?)",
                      {n, QString(300, 'x')});
        if (QString(journalMode) == "WAL") tr.commit(); // frames stay in the log until a checkpoint
        EXPECT_TRUE(QFile::copy(live, copy));
        EXPECT_TRUE(QFile::copy(live + "-" + side, copy + "-" + side));
    }
    d.close();
    const QByteArray sideBytes = BytesOfFile(copy + "-" + side);
    EXPECT_GT(sideBytes.size(), 32);
    EXPECT_NE(sideBytes.at(0), '\0'); // a hot journal, a log with a header
    return copy;
}

struct HostileSource {
    const char *name;
    std::function<QString(UnreadableSourceFixture &, SourceKind)> make;
    const char *reason; // said in the message; %1 the main table's name
};

std::ostream &operator<<(std::ostream &os, const HostileSource &h) { return os << h.name; }

const HostileSource kHostile[] = {
    {"NotADatabase",
     [](UnreadableSourceFixture &t, SourceKind) {
         const QString p = t.sources.filePath("text.mdb");
         WriteBytes(p, "just some text, no database at all");
         return p;
     },
     "cannot be read: it is not a database."},
    {"ZeroBytes",
     [](UnreadableSourceFixture &t, SourceKind) {
         const QString p = t.sources.filePath("empty.mdb");
         WriteBytes(p, {});
         return p;
     },
     "cannot be read: it is empty (0 bytes)."},
    {"OverwrittenPages",
     [](UnreadableSourceFixture &t, SourceKind k) {
         const QString p = t.soundSource(k, "overwritten.mdb");
         QFile f(p);
         EXPECT_TRUE(f.open(QIODevice::ReadWrite));
         f.seek(100);
         f.write(QByteArray(4000, '\x5a'));
         return p;
     },
     "cannot be read: the file is damaged."},
    {"Truncated",
     [](UnreadableSourceFixture &t, SourceKind k) {
         const QString p = t.soundSource(k, "truncated.mdb");
         QFile f(p);
         EXPECT_TRUE(f.resize(f.size() / 2));
         return p;
     },
     "cannot be read: the file is damaged."},
    {"View",
     [](UnreadableSourceFixture &t, SourceKind k) {
         const QString p = t.soundSource(k, "view.mdb");
         t.execOn(p, "CREATE VIEW v AS SELECT * FROM " + LayoutOf(k).mainTable);
         return p;
     },
     "cannot be read: it holds a view (v), which no database of this kind has."},
    {"Trigger",
     [](UnreadableSourceFixture &t, SourceKind k) {
         const QString p = t.soundSource(k, "trigger.mdb");
         t.execOn(p, "CREATE TRIGGER tr AFTER INSERT ON DefInvOpt BEGIN DELETE FROM " + LayoutOf(k).mainTable + "; END");
         return p;
     },
     "cannot be read: it holds a trigger (tr), which no database of this kind has."},
    {"NoSurnameColumn",
     [](UnreadableSourceFixture &t, SourceKind k) {
         const QString p = t.soundSource(k, "nosurname.mdb");
         t.execOn(p, "ALTER TABLE " + LayoutOf(k).mainTable + " RENAME COLUMN Surname TO Sname");
         return p;
     },
     "cannot be read: its table %1 has no column Surname."},
    {"LeftoverJournal",
     [](UnreadableSourceFixture &t, SourceKind k) { return CopyMidTransaction(t, k, "DELETE", "journal"); },
     "cannot be read: a change to it was cut short or is still being made (the journal "},
    {"LogWithChanges",
     [](UnreadableSourceFixture &t, SourceKind k) { return CopyMidTransaction(t, k, "WAL", "wal"); },
     "cannot be read: its latest changes are still in the log "},
};

class UnreadableSourceTest : public UnreadableSourceFixture,
                             public ::testing::WithParamInterface<std::tuple<SourceKind, HostileSource>> {
protected:
    SourceKind kind() const { return std::get<0>(GetParam()); }
    const HostileSource &hostile() const { return std::get<1>(GetParam()); }
    QString reason() const { return QString::fromUtf8(hostile().reason).arg(LayoutOf(kind()).mainTable); }
    QString pathFile() const { return dir.filePath(import::PathFileName(kind())); }

    // The window's answer: the sister's version message with the reason
    // under it, or last year's beep and the reason alone.
    void expectTheAnswer(const QString &file, bool atLocate, int beepsBefore)
    {
        const import::ImportTexts &t = import::TextsOf(kind());
        ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messageTexts().join("|").toStdString();
        const MessageRequest &m = dialogs.messages[0];
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_EQ(m.icon, MsgIcon::None);
        EXPECT_EQ(m.title, kProgramTitle);
        const QString said = QDir::toNativeSeparators(file) + ' ' + reason();
        if (kind() == SourceKind::Sister) {
            EXPECT_TRUE(m.text.startsWith((atLocate ? t.versionAtLocate : t.versionAtLoad) + "\r\n\r\n" + said))
                << m.text.toStdString();
            EXPECT_EQ(dialogs.beeps, beepsBefore);
        } else {
            EXPECT_TRUE(m.text.startsWith(said)) << m.text.toStdString();
            EXPECT_EQ(dialogs.beeps, beepsBefore + 1);
        }
    }
};

TEST_P(UnreadableSourceTest, AtTheOpeningNoQuestionTheReasonAndThePathFileAsItWas)
{
    const QString file = hostile().make(*this, kind());
    const QByteArray bytes = BytesOfFile(file);
    ASSERT_TRUE(import::WritePathFile(pathFile(), file));
    const QByteArray pathFileBytes = BytesOfFile(pathFile());

    ImportSession session(kind());
    EXPECT_TRUE(session.load()); // the window stays open
    expectTheAnswer(file, false, 0);
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
    EXPECT_FALSE(session.sourceOpen());
    EXPECT_TRUE(session.entries().isEmpty());
    EXPECT_FALSE(session.importEnabled());
    EXPECT_EQ(session.importSelected(), ImportSession::ImportOutcome::NothingSelected);
    session.close();
    EXPECT_EQ(BytesOfFile(pathFile()), pathFileBytes);
    EXPECT_EQ(BytesOfFile(file), bytes);
}

TEST_P(UnreadableSourceTest, AtLocateTheSourceOpenUntilNowStays)
{
    const QString good = soundSource(kind(), "good.mdb");
    ASSERT_TRUE(import::WritePathFile(pathFile(), good));
    ImportSession session(kind());
    ASSERT_TRUE(session.load());
    ASSERT_EQ(session.entries().size(), 1);
    session.selectRow(0);
    const QString file = hostile().make(*this, kind());
    const QByteArray pathFileBytes = BytesOfFile(pathFile());
    dialogs.messages.clear();

    dialogs.chooseFile(file);
    EXPECT_TRUE(session.locate());
    expectTheAnswer(file, true, 0);
    EXPECT_EQ(BytesOfFile(pathFile()), pathFileBytes);
    EXPECT_EQ(session.sourcePath(), good);
    EXPECT_TRUE(session.sourceOpen());
    ASSERT_EQ(session.entries().size(), 1);
    EXPECT_TRUE(session.importEnabled());
    // Last year's window lists the open source afresh, nothing selected;
    // the sister's keeps its list and selection.
    EXPECT_EQ(session.rowSelected(), kind() == SourceKind::Sister);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSourceTest,
                         ::testing::Combine(::testing::Values(SourceKind::LastYear, SourceKind::Sister),
                                            ::testing::ValuesIn(kHostile)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param) == SourceKind::Sister ? "Sister" : "LastYear") +
                                    std::get<1>(info.param).name;
                         });

// After the reason, Locate to a sound file still works from the window that
// opened without a source.
TEST_F(UnreadableSourceFixture, LocateFromAWindowWithoutASourceListsTheSoundFile)
{
    const QString bad = sources.filePath("text.mdb");
    WriteBytes(bad, "no database");
    ASSERT_TRUE(import::WritePathFile(dir.filePath("ZN2019Path.Dll"), bad));
    ImportSession session(SourceKind::LastYear);
    ASSERT_TRUE(session.load());
    ASSERT_FALSE(session.sourceOpen());
    // Another unreadable file first: the list stays empty, the import off.
    dialogs.chooseFile(bad);
    EXPECT_TRUE(session.locate());
    EXPECT_TRUE(session.entries().isEmpty());
    EXPECT_FALSE(session.importEnabled());
    const QString good = soundSource(SourceKind::LastYear, "good.mdb");
    dialogs.chooseFile(good);
    EXPECT_TRUE(session.locate());
    EXPECT_EQ(session.entries().size(), 1);
    EXPECT_TRUE(session.importEnabled());
    EXPECT_EQ(import::ReadPathFile(dir.filePath("ZN2019Path.Dll")), good);
}

// The source is read as it stood when listed: a file another program has
// changed since, or is changing, is not imported from until it is listed
// again.
TEST_F(UnreadableSourceFixture, ASourceChangedSinceTheListIsNotImportedFrom)
{
    for (const bool journal : {false, true}) {
        SCOPED_TRACE(journal ? "journal beside it" : "file changed");
        const QString src = soundSource(SourceKind::Sister, journal ? "journal.mdb" : "changed.mdb");
        ASSERT_TRUE(import::WritePathFile(dir.filePath("QY2020Path.Dll"), src));
        ImportSession session(SourceKind::Sister);
        ASSERT_TRUE(session.load());
        session.selectRow(0);
        if (journal) {
            WriteBytes(src + "-journal", QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + QByteArray(504, '\1'));
        } else {
            QFile f(src);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write(QByteArray(4096, '\0')); // one more page, as a writer leaves it
        }
        g.gSurname = "Current";
        dialogs.messages.clear();
        EXPECT_EQ(session.importSelected(), ImportSession::ImportOutcome::Failed);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(QDir::toNativeSeparators(src) + " cannot be read now: "))
            << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(g.gSurname, "Current");
        session.close();
        QFile::remove(src + "-journal");
    }
}

} // namespace
} // namespace rz::testing
