// A helper program for the tests that make the disk refuse one call
// (strace's fault injection, which reaches only a process of its own):
//   wholestart <main>        the start-up's database steps before and after
//                            the reset, as the program runs them
//   backup <main>            Backup's compaction of the database (which
//                            repairs a damaged one first)
//   save <main>              Save of a new assessment into the database
//   pathfile <file> <path>   an import's remembered path written
//   worklist <folder> <file> a work file of <file> noted in the program's list
//   move <from> <to>         a kept file moved to a name of its own (the
//                            rename start-up's leftovers take)
//   probe <folder>           the start's test that the program's folder can
//                            be written to
//   roomprobe <folder>       the first start's test that a new file's first
//                            page can be written in <folder> (the errno, if
//                            refused, as its message)
//   lock <main>              the locks a copy started beside <main> takes;
//                            once held, "locked" is written and they are
//                            kept until stdin ends (or the program is killed)
//   checkcopy <file>         Restore's check of a chosen file, twice over
//   backupclick <main> <target>  the whole Backup command, to <target>
//   restorecopy <main> <source>  Restore's copy of <source> over <main>
//   restoreclick <main> <source> the whole Restore command, answered Yes
//   resortclick <main>       the whole Re-sort command
//   importopen <file>        the opening of <file> as an import's source
//   reads <folder> <source> the reads of files the program only reads: the
//                            show-About setting, the remembered paths and
//                            the lists of work and kept files beside the
//                            program in <folder>, and <source> opened as an
//                            import's source
//   held <command> <main> ...  the locks a copy started beside <main> takes,
//                            taken first, then <command> as above
// Every message given is written to stdout as it is given, ended by a form
// feed; the exit code is 0 when the command did its work, 1 when it did not.
// An error that escapes ends the program (abort), as it would end the
// program itself.
#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "import/import_source.h"
#include "import/path_file.h"
#include "platform/application/program_folder.h"
#include "platform/common/room_probe.h"
#include "platform/common/work_file_register.h"
#include "platform/dialogs/dialogs.h"
#include "support/printing_dialogs.h"
#include "shell/backup_restore.h"
#include "shell/database_file_swap.h"
#include "shell/file_commands.h"
#include "shell/program_lock.h"
#include "shell/startup_road.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Held as a running copy holds them, for the test to see them let go.
    std::unique_ptr<rz::ProgramLocks> held;
    if (argc > 3 && QByteArray(argv[1]) == "held") {
        const QString main = QString::fromLocal8Bit(argv[3]);
        held = std::make_unique<rz::ProgramLocks>(main, QFileInfo(main).absoluteDir().filePath(rz::kLockFileName));
        if (!held->tryLock()) {
            std::printf("%s\n\f\n", qPrintable(held->failureText()));
            return 1;
        }
        --argc;
        ++argv;
    }
    if (argc < 3) return 2;
    const QByteArray command = argv[1];
    const QString first = QString::fromLocal8Bit(argv[2]);
    const QString second = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    PrintingDialogs dialogs;
    if (command == "wholestart") {
        rz::SetProgramFolder(QFileInfo(first).absolutePath());
        rz::SetStartupDatabasePaths();
        if (!rz::RunStartupChecksBeforeReset()) return 1;
        Calculations::ResetAssessment();
        return rz::RunStartupAfterReset() ? 0 : 1;
    }
    if (command == "save") {
        rz::SetProgramFolder(QFileInfo(first).absolutePath());
        rz::SetStartupDatabasePaths();
        Calculations::ResetAssessment();
        rz::g.gSurname = "Saved under a fault";
        return rz::SAVESUB() ? 0 : 1;
    }
    if (command == "backup") {
        // Backup's compaction of the database, with its repair.
        const rz::MainDatabaseFiles beside = rz::MainDatabaseFiles::beside(first);
        const rz::FileStepResult result = rz::CompactAndSwap(beside.main, beside.backupWork, beside.backup);
        if (result.ok()) return 0;
        std::printf("%s\n\f\n", qPrintable(result.why));
        return 1;
    }
    if (command == "pathfile") {
        QString why;
        if (rz::import::WritePathFile(first, second, &why)) return 0;
        std::printf("%s\n\f\n", qPrintable(why));
        return 1;
    }
    if (command == "checkcopy") {
        // Each answer as a message: empty when the file would be restored.
        bool accepted = true;
        for (int run = 0; run < 2; ++run) {
            const QString why = rz::CheckProgramDatabase(first);
            accepted = why.isEmpty();
            std::printf("%s\n\f\n", why.isEmpty() ? "accepted" : qPrintable(why));
        }
        return accepted ? 0 : 1;
    }
    if (command == "backupclick") {
        // The program's lists of work files and kept files lie beside it,
        // and so beside its database.
        rz::SetProgramFolder(QFileInfo(first).absolutePath());
        rz::g.gMainDbPath = first;
        dialogs.chooseFile(second);
        rz::mnuBackup_Click();
        return 0;
    }
    if (command == "resortclick") {
        rz::g.gMainDbPath = first;
        rz::ResortData_Click();
        return 0;
    }
    if (command == "importopen") {
        rz::import::ImportSource source;
        QString why;
        if (rz::import::ImportSource::open(first, rz::import::SourceKind::Sister, source, &why) ==
            rz::import::OpenOutcome::Opened)
            return 0;
        // As the import's window tells it.
        std::printf("%s cannot be read: %s.\n\f\n", qPrintable(QDir::toNativeSeparators(first)), qPrintable(why));
        return 1;
    }
    if (command == "restorecopy") {
        const rz::FileStepResult result = rz::ReplaceMainDatabase(second, rz::MainDatabaseFiles::beside(first));
        if (result.ok()) return 0;
        std::printf("%s\n\f\n", qPrintable(result.why));
        return result.error == rz::kErrFileAccess ? 1 : 3;
    }
    if (command == "restoreclick") {
        rz::g.gMainDbPath = first;
        dialogs.answer(rz::MsgAnswer::Yes).chooseFile(second);
        rz::mnuRestore_Click();
        return 0;
    }
    if (command == "worklist") {
        rz::SetProgramFolder(first);
        rz::NoteWorkFilesFor(second);
        return 0;
    }
    if (command == "move") return rz::Files().rename(first, second) ? 0 : 1;
    if (command == "probe") {
        rz::SetProgramFolder(first);
        QString why;
        if (rz::CanWriteProgramFolder(&why)) return 0;
        std::printf("%s\n\f\n", qPrintable(why));
        return 1;
    }
    if (command == "roomprobe") {
        const int refused = rz::NewPageRefusedIn(first);
        if (refused == 0) return 0;
        std::printf("%d\n\f\n", refused);
        return 1;
    }
    if (command == "reads") {
        rz::SetProgramFolder(first);
        rz::ReadViewAboutSetting();
        for (const auto kind : {rz::import::SourceKind::LastYear, rz::import::SourceKind::Sister})
            rz::import::ReadPathFile(rz::import::PathFilePath(kind));
        rz::KeptFilesNotTold();
        // Read, and not written: nothing of that name was noted.
        rz::ForgetWorkFilesFor(QDir(first).filePath("never noted"));
        rz::import::ImportSource source;
        rz::import::ImportSource::open(second, rz::import::SourceKind::Sister, source);
        return 0;
    }
    if (command == "lock") {
        rz::ProgramLocks locks(first, QFileInfo(first).absoluteDir().filePath(rz::kLockFileName));
        if (!locks.tryLock()) {
            std::printf("%s\n\f\n", qPrintable(locks.heldByAnotherCopy() ? locks.heldText() : locks.failureText()));
            return 1;
        }
        std::printf("locked\n\f\n");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    return 2;
}
