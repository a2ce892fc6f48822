// The opening of an import window without its widgets: the path file, the
// not-found and incorrect-file questions, the version check, the list, and
// Locate Database keeping what it had when a file is refused. Files that
// cannot be read at all: unreadable_source_test.cpp.
#include "import_test_support.h"

#include "import/import_session.h"
#include "import/path_file.h"

#include "support/full_disk.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace rz::testing {
namespace {

using import::ImportSession;
using import::SourceKind;

// ---- the path file
class PathFileTest : public ImportTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(PathFileTest, RoundTrip)
{
    const QString file = dir.filePath("ZN2019Path.Dll");
    const QString path = QString::fromUtf8(GetParam());
    ASSERT_TRUE(import::WritePathFile(file, path));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), '"' + path + "\"\r\n");
    f.close();
    EXPECT_EQ(import::ReadPathFile(file), path);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathFileTest,
                         ::testing::Values("/home/user/My Files/ZNVadid2019.Mdb", "/data/O'Brien's/x.mdb",
                                           "/data/Caf\xc3\xa9/x.mdb", "/a/  two  blanks .mdb"));

TEST_F(ImportTest, APathWithADoubleQuoteIsNotRemembered)
{
    const QString file = dir.filePath("ZN2019Path.Dll");
    ASSERT_TRUE(import::WritePathFile(file, "/old/x.mdb"));
    EXPECT_FALSE(import::WritePathFile(file, "/data/a\"b.mdb"));
    EXPECT_FALSE(import::WritePathFile(file, "/data/a\nb.mdb"));
    EXPECT_EQ(import::ReadPathFile(file), "/old/x.mdb");
}

TEST_F(ImportTest, NoPathFileReadsNothing)
{
    EXPECT_FALSE(import::ReadPathFile(dir.filePath("none.Dll")).has_value());
}

// ---- the opening outcomes
struct OpeningCase {
    const char *name;
    // Prepares the file the path file names (the source made by the test).
    std::function<QString(ImportTest &, const QString &source)> prepare;
    const char *question;   // title of the question asked, "" for none
    const char *message;    // text of the message shown, "" for none
    int beeps;
    bool opens;             // the window stays open
    bool remembered;        // the path file names the source afterwards
    int listed;
};

class OpeningTest : public ImportTest, public ::testing::WithParamInterface<OpeningCase> {
public:
    using ImportTest::execOn;
    using ImportTest::makeSource;
    using ImportTest::sources;
    using RecordsTest::dir;
};

const char *kVersionAtLoad = "Please ensure that you are importing from version 1.02 or later of Redozozav 2019!!";
const char *kNotFound = "Redozozav 2019 Database not found!";
const char *kIncorrect = " Redozozav 2019 Database not found!";

QString WithRecord(ImportTest &t, const QString &s)
{
    static_cast<OpeningTest &>(t).execOn(s, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (1, 'Botha')");
    return s;
}

TEST_P(OpeningTest, Outcome)
{
    const OpeningCase &c = GetParam();
    const QString source = makeSource(SourceKind::LastYear);
    const QString named = c.prepare(*this, source);
    const QString pathFile = dir.filePath("ZN2019Path.Dll");
    if (!named.isEmpty()) {
        ASSERT_TRUE(import::WritePathFile(pathFile, named));
    }
    dialogs.answer(MsgAnswer::No);

    ImportSession session(SourceKind::LastYear);
    EXPECT_EQ(session.load(), c.opens);
    QStringList titles = dialogs.messageTitles();
    QStringList texts = dialogs.messageTexts();
    if (*c.question) {
        ASSERT_FALSE(titles.isEmpty());
        EXPECT_EQ(titles.first(), c.question);
    }
    if (*c.message) {
        EXPECT_TRUE(texts.contains(c.message)) << texts.join("|").toStdString();
    }
    if (!*c.question && !*c.message) {
        EXPECT_TRUE(titles.isEmpty()) << texts.join("|").toStdString();
    }
    EXPECT_EQ(dialogs.beeps, c.beeps);
    EXPECT_EQ(session.entries().size(), c.listed);
    EXPECT_EQ(session.importEnabled(), c.listed > 0);
    const auto remembered = import::ReadPathFile(pathFile);
    if (c.remembered) {
        EXPECT_EQ(remembered, named);
    } else {
        EXPECT_EQ(remembered.value_or(QString()), named) << "the path file changed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningTest,
    ::testing::Values(
        OpeningCase{"NoPathFile", [](ImportTest &, const QString &) { return QString(); }, kNotFound, "", 0, false,
                    false, 0},
        OpeningCase{"MovedFile", [](ImportTest &, const QString &s) { return s + ".moved"; }, kNotFound, "", 0, false,
                    false, 0},
        OpeningCase{"ThisYearsDatabase",
                    [](ImportTest &t, const QString &) { return static_cast<OpeningTest &>(t).dir.filePath("ZNVadid2020.Mdb"); },
                    kIncorrect, "", 0, false, false, 0},
        OpeningCase{"MissingContinuationTable",
                    [](ImportTest &t, const QString &s) {
                        static_cast<OpeningTest &>(t).execOn(s, "DROP TABLE Vadid2019Cont");
                        return s;
                    },
                    kIncorrect, "", 0, false, false, 0},
        OpeningCase{"VersionZero",
                    [](ImportTest &t, const QString &s) {
                        static_cast<OpeningTest &>(t).execOn(s, "UPDATE DefInvOpt SET UpDateDB = 0");
                        return WithRecord(t, s);
                    },
                    "", kVersionAtLoad, 0, true, true, 0},
        OpeningCase{"VersionNull",
                    [](ImportTest &t, const QString &s) {
                        static_cast<OpeningTest &>(t).execOn(s, "UPDATE DefInvOpt SET UpDateDB = NULL");
                        return WithRecord(t, s);
                    },
                    "", "", 0, true, true, 1},
        OpeningCase{"NoOptionsTable",
                    [](ImportTest &t, const QString &s) {
                        static_cast<OpeningTest &>(t).execOn(s, "DROP TABLE DefInvOpt");
                        return WithRecord(t, s);
                    },
                    "", kVersionAtLoad, 0, true, true, 0},
        OpeningCase{"EmptyMainTable", [](ImportTest &, const QString &s) { return s; }, "", "", 1, true, true, 0},
        OpeningCase{"Sound", [](ImportTest &t, const QString &s) { return WithRecord(t, s); }, "", "", 0, true, true,
                    1}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the list
TEST_F(ImportTest, TheListFollowsTheSurnameWithoutRegardToCaseTiesInStoredOrder)
{
    const QString s = makeSource(SourceKind::LastYear);
    execOn(s, "INSERT INTO Vadid2019 (DCLNO, Surname, PERS2, PERS3, \"DESC\") VALUES (1, 'smith', 'B', 'R1', 'D1')");
    execOn(s, "INSERT INTO Vadid2019 (DCLNO, Surname, PERS2, PERS3, \"DESC\") VALUES (2, 'Adams', NULL, NULL, NULL)");
    execOn(s, "INSERT INTO Vadid2019 (DCLNO, Surname, PERS2, PERS3, \"DESC\") VALUES (3, 'Smith', 'A', 'R3', 'D3')");
    ASSERT_TRUE(import::WritePathFile(dir.filePath("ZN2019Path.Dll"), s));
    ImportSession session(SourceKind::LastYear);
    ASSERT_TRUE(session.load());
    ASSERT_EQ(session.entries().size(), 3);
    EXPECT_EQ(session.entries()[0].dclno, 2);
    EXPECT_EQ(session.entries()[1].dclno, 1);
    EXPECT_EQ(session.entries()[2].dclno, 3);
    // A record without initials: two blanks after the surname.
    EXPECT_EQ(session.entries()[0].rowText(), "Adams   ");
    EXPECT_EQ(session.entries()[1].rowText(), "smith B R1 D1");
    // The first record shows, and gSelDCLNO holds it, but nothing is selected.
    ASSERT_TRUE(session.details().has_value());
    EXPECT_EQ(session.details()->name(), " Adams");
    EXPECT_EQ(g.gSelDCLNO, 2);
    EXPECT_FALSE(session.rowSelected());
    EXPECT_EQ(session.importSelected(), ImportSession::ImportOutcome::NothingSelected);
}

TEST_F(ImportTest, TheSistersListHoldsDeceasedPersonsOnly)
{
    const QString s = makeSource(SourceKind::Sister);
    execOn(s, "INSERT INTO Vadid2020 (DCLNO, Surname, MPERSDECEASED) VALUES (1, 'Alive', 0)");
    execOn(s, "INSERT INTO Vadid2020 (DCLNO, Surname, MPERSDECEASED) VALUES (2, 'Dead', 1)");
    execOn(s, "INSERT INTO Vadid2020 (DCLNO, Surname, MPERSDECEASED) VALUES (3, 'Nulled', NULL)");
    ASSERT_TRUE(import::WritePathFile(dir.filePath("QY2020Path.Dll"), s));
    ImportSession session(SourceKind::Sister);
    ASSERT_TRUE(session.load());
    ASSERT_EQ(session.entries().size(), 1);
    EXPECT_EQ(session.entries()[0].dclno, 2);
    // The first in surname order is alive: the pane stays empty.
    EXPECT_FALSE(session.details().has_value());
}

// ---- Locate Database
TEST_F(ImportTest, LocateWithARefusedFileKeepsWhatItHad)
{
    const QString good = makeSource(SourceKind::LastYear);
    execOn(good, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (1, 'Botha')");
    const QString pathFile = dir.filePath("ZN2019Path.Dll");
    ASSERT_TRUE(import::WritePathFile(pathFile, good));
    ImportSession session(SourceKind::LastYear);
    ASSERT_TRUE(session.load());
    session.selectRow(0);

    // A database, but not last year's: it has no table Vadid2019.
    const QString bad = makeSource(SourceKind::Sister, "bad.mdb");
    dialogs.chooseFile(bad).answer(MsgAnswer::Yes).cancelFile().answer(MsgAnswer::No);
    EXPECT_FALSE(session.locate()); // No closes the window
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList(2, "Incorrect File Selected!\r\nDo you want to continue importing an assessment?"));
    EXPECT_EQ(import::ReadPathFile(pathFile), good);
    EXPECT_EQ(session.sourcePath(), good);
    EXPECT_EQ(session.entries().size(), 1);
    EXPECT_TRUE(session.rowSelected());
}

// Where the program's folder has no room, the file located is used and the
// user told that it could not be remembered; the path file stays as it was.
TEST_F(ImportTest, LocateOnAFullDiskKeepsThePathFileAndSaysTheDiskIsFull)
{
    test::SmallFileSystem disk("1m");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    SetProgramFolder(disk.path());
    const QString good = makeSource(SourceKind::LastYear);
    execOn(good, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (1, 'Botha')");
    const QString other = makeSource(SourceKind::LastYear, "other.mdb");
    execOn(other, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (1, 'Naidoo')");
    const QString pathFile = disk.file("ZN2019Path.Dll");
    ASSERT_TRUE(import::WritePathFile(pathFile, good));
    const QByteArray before = [&] {
        QFile f(pathFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ImportSession session(SourceKind::LastYear);
    ASSERT_TRUE(session.load());
    disk.fill();
    dialogs.messages.clear();
    dialogs.chooseFile(other);
    EXPECT_TRUE(session.locate());
    EXPECT_EQ(session.sourcePath(), other);
    ASSERT_EQ(dialogs.messageTexts(),
              QStringList{QString("Where %1 lies could not be stored in %2: the disk is full.\r\nThat file has been "
                                  "left as it was, so the next import may ask you to locate the file again.")
                              .arg(QDir::toNativeSeparators(other), QDir::toNativeSeparators(pathFile))});
    QFile f(pathFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(disk.path()).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(ImportTest, LocateCancelledChangesNothingAndTheDialogAsksForTheRightFile)
{
    const QString good = makeSource(SourceKind::Sister);
    execOn(good, "INSERT INTO Vadid2020 (DCLNO, Surname, MPERSDECEASED) VALUES (1, 'Botha', 1)");
    ASSERT_TRUE(import::WritePathFile(dir.filePath("QY2020Path.Dll"), good));
    ImportSession session(SourceKind::Sister);
    ASSERT_TRUE(session.load());
    session.selectRow(0);
    dialogs.cancelFile();
    EXPECT_TRUE(session.locate());
    EXPECT_TRUE(session.rowSelected());
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const FileDialogRequest &r = dialogs.fileRequests[0];
    EXPECT_EQ(r.title, "Locate File Name : Vadid2020.Mdb");
    EXPECT_EQ(r.initialFolder, sources.path());
    EXPECT_EQ(r.fileName, QDir(sources.path()).filePath("Vadid2020.Mdb"));
    EXPECT_EQ(r.filter, "Access Database (.mdb) (*.[mM][dD][bB])");
}

TEST_F(ImportTest, LocateAnotherSourceClearsTheSelectionAndRemembersIt)
{
    const QString first = makeSource(SourceKind::LastYear, "first.mdb");
    execOn(first, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (1, 'Botha')");
    const QString second = makeSource(SourceKind::LastYear, "second.MDB");
    execOn(second, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (5, 'Cele')");
    execOn(second, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (6, 'Dube')");
    // First use: no path file; Yes and a valid choice.
    dialogs.answer(MsgAnswer::Yes).chooseFile(first);
    ImportSession session(SourceKind::LastYear);
    ASSERT_TRUE(session.load());
    EXPECT_EQ(import::ReadPathFile(dir.filePath("ZN2019Path.Dll")), first);
    session.selectRow(0);
    dialogs.chooseFile(second);
    ASSERT_TRUE(session.locate());
    EXPECT_FALSE(session.rowSelected());
    EXPECT_EQ(session.entries().size(), 2);
    EXPECT_EQ(import::ReadPathFile(dir.filePath("ZN2019Path.Dll")), second);
}

} // namespace
} // namespace rz::testing
