// Makes a copied program folder start as a user's who has been there
// before: its main database made, the disclaimer accepted by this version,
// and the About window no longer shown at start-up. The tests that start
// the real program run it first, so that start-up reaches the frame.
#include "platform/application/program_folder.h"
#include "platform/common/number_rules.h"
#include "engine/schema/database_files.h"
#include "platform/db/database.h"
#include "shell/startup_road.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <copied program folder>\n", argv[0]);
        return 2;
    }
    rz::SetProgramFolder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    rz::SetMainDatabasePaths();
    if (!rz::OpenOrCreateMainDatabase()) {
        std::fprintf(stderr, "the main database could not be made\n");
        return 1;
    }
    rz::db::Database::open(rz::MainDbPathBesideProgram())
        .execute("UPDATE DefInvOpt SET DisclaimerYesNo = -1, VerNum = ?", {rz::ProgramVersionNumber()});
    if (!rz::WriteViewAboutSetting(false)) {
        std::fprintf(stderr, "the About setting could not be written\n");
        return 1;
    }
    return 0;
}
