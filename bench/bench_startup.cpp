// Start-up to a painted frame, as a user meets it on an existing database
// (disclaimer accepted, About switched off): the whole start-up to the frame
// with its summary panel painted, timed as a whole process beside a minimal
// Qt program that shows an empty maximised main window and exits. The two
// run in turn, so a loaded machine weighs on both alike. The target: no
// more than 1.5 times the minimal program's time.
//
// Run with "--minimal-frame" this program is that minimal program itself.
#include "platform/application/program_folder.h"
#include "platform/ui/pane_modules.h"
#include "shell/startup_road.h"
#include "shell/ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

QString gSelf;

// A copy of the program folder (the executable, its modules and the files
// it reads) with a main database already made and accepted, and the About
// window switched off.
struct PreparedFolder {
    QTemporaryDir dir;
    bool ok = false;

    PreparedFolder()
    {
        const QDir source(REDOZOZAV_PROGRAM_DIR);
        const QStringList names = QStringList{"redozozav", "CRYSPRIN.mdb", "SETTINGS.Mdb", "FormGen.mdb", "ZN2020 HELP.pdf"}
                                  + rz::PaneModuleFileNames();
        for (const QString &name : names) {
            if (!source.exists(name)) continue;
            QFile::copy(source.filePath(name), dir.filePath(name));
            QFile::setPermissions(dir.filePath(name), QFile::permissions(source.filePath(name)));
        }
        rz::SetProgramFolder(dir.path());
        ok = rz::RunStartupBeforeReset() && rz::RunStartupAfterReset()
             && rz::StoreDisclaimerAcceptance(dir.filePath("ZNVadid2020.Mdb")).isEmpty()
             && rz::WriteViewAboutSetting(false);
        rz::SetProgramFolder({});
    }
};

bool RunToEnd(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert(rz::kQuitWhenReadyVariable, "1");
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each start-up is followed by a run of the minimal frame (outside the
// timing), so both meet the same load on a shared machine: "ratio" is the
// start-ups' total time over the minimal frames' of the same iterations.
void BM_StartupToPaintedFrame(benchmark::State &state)
{
    PreparedFolder folder;
    if (!folder.ok) {
        state.SkipWithError("could not prepare the program folder");
        return;
    }
    const QString program = folder.dir.filePath("redozozav");
    // One untimed run of each first: the program's files are read from the
    // disk once, as the minimal program's (this very file) already were.
    if (!RunToEnd(program, {}) || !RunToEnd(gSelf, {"--minimal-frame"})) {
        state.SkipWithError("the program did not start and end cleanly");
        return;
    }
    double startupMs = 0;
    double minimalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunToEnd(program, {})) state.SkipWithError("the program did not start and end cleanly");
        startupMs += MillisecondsSince(start);
        state.PauseTiming();
        const auto minimalStart = std::chrono::steady_clock::now();
        if (!RunToEnd(gSelf, {"--minimal-frame"})) state.SkipWithError("the minimal program failed");
        minimalMs += MillisecondsSince(minimalStart);
        state.ResumeTiming();
    }
    if (minimalMs > 0) {
        state.counters["minimal_frame_ms"] = benchmark::Counter(minimalMs, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = startupMs / minimalMs;
    }
}
BENCHMARK(BM_StartupToPaintedFrame)->Unit(benchmark::kMillisecond)->Iterations(rz::bench::Iterations(40));

// The database side of start-up alone, in this process: how much of the
// whole is the databases' work.
void BM_StartupDatabaseRoad(benchmark::State &state)
{
    PreparedFolder folder;
    if (!folder.ok) {
        state.SkipWithError("could not prepare the program folder");
        return;
    }
    rz::SetProgramFolder(folder.dir.path());
    for (auto _ : state)
        if (!rz::RunStartupBeforeReset() || !rz::RunStartupAfterReset()) state.SkipWithError("start-up failed");
    rz::SetProgramFolder({});
}
BENCHMARK(BM_StartupDatabaseRoad)->Unit(benchmark::kMillisecond);

void BM_MinimalQtFrame(benchmark::State &state)
{
    for (auto _ : state)
        if (!RunToEnd(gSelf, {"--minimal-frame"})) state.SkipWithError("the minimal program failed");
}
BENCHMARK(BM_MinimalQtFrame)->Unit(benchmark::kMillisecond)->Iterations(rz::bench::Iterations(10));

int MinimalFrame(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (QScreen *screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    QCoreApplication::processEvents();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--minimal-frame") == 0) return MinimalFrame(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gSelf = QCoreApplication::applicationFilePath();
    return rz::bench::RunBenchmarks(&argc, argv);
}
