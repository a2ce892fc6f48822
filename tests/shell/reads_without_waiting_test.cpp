// The files the program only reads (the show-About setting, the remembered
// import paths, its lists of work and kept files, an import's source) are
// opened without waiting, and what was opened is looked at before a byte is
// read: a named pipe put under the name after any look can never hold the
// program.
#include "shell_test_support.h"
#include "support/injected_faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace rz::testing {
namespace {

using test::CallsLogged;
using test::StraceMissing;

TEST(ReadsWithoutWaiting, EveryFileOnlyReadIsOpenedWithoutWaitingFirst)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
    const QString folder = dir.filePath("program"), source = dir.filePath("QVadid2020.Mdb");
    const QHash<QString, QByteArray> read{{"ViewAbout.txt", "False\n"},
                                         {"ZN2019Path.Dll", "\"/data/ZNVadid2019.Mdb\"\r\n"},
                                         {"QY2020Path.Dll", "\"/data/QVadid2020.Mdb\"\r\n"},
                                         {"WorkFiles.lst", "/media/ZNVadid2020.mdb\n"},
                                         {"KeptFiles.lst", "/data/ZNVadid2020 work file kept 1.Mdb\n"}};
    QStringList paths;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        QFile f(QDir(folder).filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
        paths << f.fileName();
    }
    CreateSmallMainDatabase(source, 2);
    const QStringList opens = CallsLogged(paths + QStringList{source}, "openat", {"reads", folder, source});
    for (const QString &path : paths) {
        int opened = 0;
        for (const QString &line : opens) {
            if (!line.contains("\"" + path + "\"")) continue;
            ++opened;
            EXPECT_TRUE(line.contains("O_NONBLOCK")) << line.toStdString();
        }
        EXPECT_GT(opened, 0) << path.toStdString() << " was not read";
    }
    // The source is looked at before the database engine opens it.
    QStringList sourceOpens;
    for (const QString &line : opens)
        if (line.contains("\"" + source + "\"")) sourceOpens << line;
    ASSERT_FALSE(sourceOpens.isEmpty());
    EXPECT_TRUE(sourceOpens.first().contains("O_NONBLOCK")) << sourceOpens.first().toStdString();
}

} // namespace
} // namespace rz::testing
