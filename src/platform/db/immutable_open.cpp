/*
 * Opens another program's database so that nothing beside it is created or changed. openImmutable
 * first checks the file, then refuses it with kErrInUse when PendingChangesBeside finds a hot
 * journal or a WAL holding frames. Only after that does it open a read-only, immutable connection
 * on the absolute path.
 */
#include "platform/db/immutable_open.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/unfinished_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rz::db {
namespace detail {

QString ImmutableFileUri(const QString &absolutePath)
{
    // encodeName turns the path into the file system's local 8-bit bytes first, so the
    // percent-encoding works on the bytes the disk uses.
    const QByteArray encoded = QFile::encodeName(absolutePath).toPercentEncoding("/");
    return QStringLiteral("file:") + QString::fromLatin1(encoded) + QStringLiteral("?immutable=1");
}

} // namespace detail

QString PendingChangesBeside(const QString &absolutePath)
{
    const QString journal = absolutePath + QStringLiteral("-journal");
    // The journal is checked before the WAL, so a file with both reports only the journal.
    if (IsHotJournal(journal))
        return QStringLiteral("a change to it was cut short or is still being made (the journal %1 lies beside it)")
            .arg(QDir::toNativeSeparators(journal));
    const QString wal = absolutePath + QStringLiteral("-wal");
    if (WalHasFrames(wal))
        return QStringLiteral("its latest changes are still in the log %1 beside it; close the program it belongs "
                              "to first")
            .arg(QDir::toNativeSeparators(wal));
    return {};
}

Database Database::openImmutable(const QString &path)
{
    detail::RequireDatabaseFile(path);
    // The checks beside the file and the connection both use this one absolute path.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const QString pending = PendingChangesBeside(absolute); !pending.isEmpty())
        throw DbError(kErrInUse, pending);
    detail::OpenOptions options;
    options.readOnly = true;
    options.immutable = true;
    return Database(std::make_shared<detail::Connection>(absolute, options));
}

} // namespace rz::db
