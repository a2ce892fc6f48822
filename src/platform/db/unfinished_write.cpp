#include "platform/db/unfinished_write.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace rz::db {

namespace {
constexpr qint64 kJournalHeaderBytes = 28;
constexpr qint64 kWalHeaderBytes = 32;
} // namespace

bool IsHotJournal(const QString &journalPath)
{
    const QFileInfo info(journalPath);
    if (!info.isFile() || info.size() == 0) return false;
    QFile f(journalPath);
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray header = f.read(kJournalHeaderBytes);
    return std::any_of(header.begin(), header.end(), [](char c) { return c != 0; });
}

bool WalHasFrames(const QString &walPath)
{
    const QFileInfo info(walPath);
    return info.isFile() && info.size() > kWalHeaderBytes;
}

QStringList UnfinishedWriteFiles(const QString &databasePath)
{
    QStringList found;
    if (IsHotJournal(databasePath + "-journal")) found << databasePath + "-journal";
    if (WalHasFrames(databasePath + "-wal")) found << databasePath + "-wal";
    return found;
}

} // namespace rz::db
