#pragma once
// Runs a helper program of the tests under strace's fault injection, which
// reaches only a process of its own: one system call refused with the
// error a failing disk gives, and what the program then said.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

namespace rz::test {

// The helper program beside the swap step, which every core test knows.
inline QString DiskFaultStep()
{
    return QFileInfo(DATABASE_SWAP_STEP).dir().filePath("disk_fault_step");
}

inline bool StraceMissing()
{
    return QStandardPaths::findExecutable("strace").isEmpty();
}

// What a run of the fault helper came to: 0 done, 1 refused, -1 ended by
// a signal (an error that escaped), 2 hung; and the messages it gave.
struct HelperRun {
    int outcome = 2;
    QStringList told;
    QString errors; // what it wrote to stderr (an error that escaped)
    QString said() const { return told.join("\n"); }
};

inline HelperRun RunHelper(const QStringList &args, const QStringList &strace = {})
{
    QProcess child;
    QString program = DiskFaultStep();
    QStringList arguments = args;
    if (!strace.isEmpty()) {
        arguments = strace.mid(1) + QStringList{program} + args;
        program = strace.first();
    }
    child.start(program, arguments);
    HelperRun run;
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.errors = QString::fromLocal8Bit(child.readAllStandardError());
    for (const QString &text : QString::fromLocal8Bit(child.readAllStandardOutput()).split("\n\f\n"))
        if (!text.isEmpty()) run.told << text;
    // strace passes on a signal as the exit status 128 + its number.
    run.outcome = child.exitStatus() == QProcess::CrashExit || child.exitCode() > 128 ? -1 : child.exitCode();
    return run;
}

// strace's arguments: `call` traced on `paths` only (none: every call of
// the process), its log in `log`, and the nth made to fail with `error`
// (every one from the first when n is 0).
inline QStringList Strace(const QStringList &paths, const QString &call, const QString &log, const QString &error = {},
                   int n = 0)
{
    QStringList args{"strace", "-f", "-qq", "-o", log};
    for (const QString &path : paths) args << "-P" << path;
    args << "-e" << "trace=" + call;
    if (!error.isEmpty())
        args << "-e" << QString("inject=%1:error=%2:when=%3").arg(call, error, n > 0 ? QString::number(n) : "1+");
    return args;
}

// The calls a run makes, one line each, as strace logged them.
inline QStringList CallsLogged(const QStringList &paths, const QString &call, const QStringList &args)
{
    QTemporaryDir logs;
    const QString log = logs.filePath("calls");
    RunHelper(args, Strace(paths, call, log));
    QStringList lines;
    QFile logged(log);
    if (!logged.open(QIODevice::ReadOnly)) return {};
    for (const QString &line : QString::fromLocal8Bit(logged.readAll()).split('\n'))
        if (line.contains(call + "(")) lines << line;
    return lines;
}

// Which calls to refuse: each of the first `first`, then `spread` more
// spread evenly over the rest.
inline QList<int> Points(int calls, int first, int spread)
{
    QList<int> points;
    for (int n = 1; n <= std::min(calls, first); ++n) points << n;
    for (int i = 1; i <= spread && calls > first; ++i) {
        const int n = first + int(qint64(i) * (calls - first) / spread);
        if (!points.contains(n)) points << n;
    }
    return points;
}

// The index, from 1, of the first logged call holding `part`; 0 when none.
inline int FirstCallHolding(const QStringList &calls, const QString &part)
{
    for (int i = 0; i < calls.size(); ++i)
        if (calls[i].contains(part)) return i + 1;
    return 0;
}

} // namespace rz::test
