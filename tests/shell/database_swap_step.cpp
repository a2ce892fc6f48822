// A helper program for the kill tests: runs Backup's compaction, the
// Re-sort or the Restore copy on the main database it is given, or the
// start-up's checks in the main database's folder ("startup"), and kills
// itself (SIGKILL, as a power cut would stop it) just before or just after
// the Nth file step (never, given 0). Exits 0 when the command completed
// before step N. Each message given is written to stdout as it is given,
// ended by a form feed: the start's, and a command's naming of the files
// it found under its work names. Given "mN" for N it is killed while its
// Nth message is up instead.
#include "platform/application/program_folder.h"
#include "platform/dialogs/dialogs.h"
#include "support/printing_dialogs.h"
#include "shell/database_file_swap.h"
#include "shell/startup_road.h"
#include "shell/work_names_freed.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

namespace {

class KillingFiles : public rz::FileOperations {
public:
    explicit KillingFiles(int killAt) : killAt_(killAt) {}

    template <class F>
    auto step(F &&f)
    {
        tick();
        auto result = f();
        tick();
        return result;
    }
    void tick()
    {
        if (++count_ == killAt_) std::raise(SIGKILL);
    }

    bool remove(const QString &path) override { return step([&] { return FileOperations::remove(path); }); }
    bool rename(const QString &from, const QString &to) override
    {
        return step([&] { return FileOperations::rename(from, to); });
    }
    int copy(const QString &from, const QString &to) override
    {
        return step([&] { return FileOperations::copy(from, to); });
    }
    bool replace(const QString &from, const QString &to) override
    {
        return step([&] { return FileOperations::replace(from, to); });
    }
    bool link(const QString &from, const QString &to) override
    {
        return step([&] { return FileOperations::link(from, to); });
    }
    bool sync(const QString &path) override { return step([&] { return FileOperations::sync(path); }); }

private:
    int killAt_;
    int count_ = 0;
};

// Writes each message out, then is killed while the Nth is up, before the
// user has answered it.
class KillingDialogs : public PrintingDialogs {
public:
    explicit KillingDialogs(int killAt) : killAt_(killAt) {}
    rz::MsgAnswer message(const rz::MessageRequest &request) override
    {
        const rz::MsgAnswer answer = PrintingDialogs::message(request);
        if (++count_ == killAt_) std::raise(SIGKILL);
        return answer;
    }

private:
    int killAt_;
    int count_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5) return 2;
    const QString main = QString::fromLocal8Bit(argv[1]);
    const QByteArray command = argv[2];
    const QString source = QString::fromLocal8Bit(argv[3]);
    // "mN": killed while the Nth message is up, at no file step.
    const QByteArray killAt = argv[4];
    const bool atMessage = killAt.startsWith('m');
    KillingFiles files(atMessage ? 0 : killAt.toInt());
    rz::SetFileOperations(&files);
    const rz::MainDatabaseFiles beside = rz::MainDatabaseFiles::beside(main);
    rz::FileStepResult result;
    if (command == "startup") {
        KillingDialogs dialogs(atMessage ? killAt.mid(1).toInt() : 0);
        rz::SetProgramFolder(QFileInfo(main).absolutePath());
        rz::SetStartupDatabasePaths();
        return rz::RunStartupChecksBeforeReset() ? 0 : 1;
    }
    // As the commands do, what stands under their work names is kept and
    // named first (the list of kept files lies in the main database's folder).
    rz::SetProgramFolder(QFileInfo(main).absolutePath());
    const QString work = command == "backup"   ? beside.backupWork
                         : command == "resort" ? beside.resortWork
                         : command == "restore" ? beside.restoreWork
                                                : QString();
    if (work.isEmpty()) return 2;
    const rz::WorkNamesFreed freed = rz::FreeWorkNames(beside.main, {work, beside.backupNew}, command);
    if (!freed.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(freed.refused));
        std::printf("%s\n\f\n", qPrintable(freed.refused));
        return 1;
    }
    if (!freed.told.isEmpty()) {
        std::printf("%s\n\f\n", qPrintable(freed.told));
        std::fflush(stdout);
    }
    rz::ForgetKeptWorkFiles(freed);
    if (command == "backup") result = rz::CompactAndSwap(beside.main, beside.backupWork, beside.backup);
    else if (command == "resort") result = rz::CompactAndSwap(beside.main, beside.resortWork, beside.backup);
    else result = rz::ReplaceMainDatabase(source, beside);
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.why));
        return 1;
    }
    return 0;
}
