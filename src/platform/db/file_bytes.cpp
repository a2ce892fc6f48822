#include "platform/db/file_bytes.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>

namespace rz::db {

namespace {

constexpr qint64 kHeaderSize = 100;

quint32 bigEndian(const QByteArray &bytes, int at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

} // namespace

FileBytes ReadFileWhole(const QString &path, QString *why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (why) *why = f.errorString();
        return FileBytes::Unread;
    }
    QByteArray header;
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 size = 0;
    for (;;) {
        const qint64 n = f.read(block.data(), block.size());
        if (n < 0) {
            if (why) *why = f.errorString();
            return FileBytes::Unread;
        }
        if (n == 0) break;
        if (header.size() < kHeaderSize) header += block.left(int(std::min<qint64>(n, kHeaderSize - header.size())));
        size += n;
    }
    if (!header.startsWith(QByteArray("SQLite format 3\0", 16))) return FileBytes::NotADatabase;
    // A header not even whole: the copy stopped in its first bytes.
    if (size < kHeaderSize) return FileBytes::CutShort;
    const quint32 pageSize = bigEndian(header, 16, 2) == 1 ? 65536 : bigEndian(header, 16, 2);
    const quint32 pages = bigEndian(header, 28, 4);
    // The page count holds only while the number beside it matches the
    // change counter (files of old writers leave it stale).
    const bool countValid = pages > 0 && bigEndian(header, 92, 4) == bigEndian(header, 24, 4);
    if (countValid && size < qint64(pages) * pageSize) return FileBytes::CutShort;
    return FileBytes::Whole;
}

} // namespace rz::db
