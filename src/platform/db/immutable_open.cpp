#include "platform/db/immutable_open.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rz::db {
namespace detail {

QString ImmutableFileUri(const QString &absolutePath)
{
    const QByteArray encoded = QFile::encodeName(absolutePath).toPercentEncoding("/");
    return QStringLiteral("file:") + QString::fromLatin1(encoded) + QStringLiteral("?immutable=1");
}

} // namespace detail

QString PendingChangesBeside(const QString &absolutePath)
{
    // A rollback journal is hot when it holds bytes and its first byte is
    // not zero: SQLite would roll it back into the file before reading.
    const QString journal = absolutePath + QStringLiteral("-journal");
    QFile j(journal);
    if (j.exists() && j.size() > 0) {
        if (!j.open(QIODevice::ReadOnly) || j.read(1) != QByteArray(1, '\0'))
            return QStringLiteral("a change to it was cut short or is still being made (the journal %1 lies beside it)")
                .arg(QDir::toNativeSeparators(journal));
    }
    // A log beyond its 32-byte header holds changes not yet in the file.
    const QString wal = absolutePath + QStringLiteral("-wal");
    if (QFileInfo(wal).size() > 32)
        return QStringLiteral("its latest changes are still in the log %1 beside it; close the program it belongs "
                              "to first")
            .arg(QDir::toNativeSeparators(wal));
    return {};
}

Database Database::openImmutable(const QString &path)
{
    detail::RequireDatabaseFile(path);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const QString pending = PendingChangesBeside(absolute); !pending.isEmpty())
        throw DbError(kErrInUse, pending);
    detail::OpenOptions options;
    options.readOnly = true;
    options.immutable = true;
    return Database(std::make_shared<detail::Connection>(absolute, options));
}

} // namespace rz::db
