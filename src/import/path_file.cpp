#include "import/path_file.h"

#include "platform/application/program_folder.h"
#include "platform/common/ordinary_file.h"
#include "platform/common/small_file.h"

#include <QFile>
#include <QRegularExpression>

namespace rz::import {

QString PathFileName(SourceKind kind)
{
    return kind == SourceKind::Sister ? QStringLiteral("QY2020Path.Dll") : QStringLiteral("ZN2019Path.Dll");
}

QString PathFilePath(SourceKind kind) { return BesideProgram(PathFileName(kind)); }

std::optional<QString> ReadPathFile(const QString &file)
{
    // A named pipe would hold the window until something wrote to it.
    const OrdinaryFileRead read = ReadOrdinaryFile(file, 64 * 1024);
    if (!read.read()) return std::nullopt;
    QString text = QString::fromUtf8(read.bytes);
    // The first field of the first line; quotes removed.
    const qsizetype end = text.indexOf(QRegularExpression("[\r\n]"));
    if (end >= 0) text.truncate(end);
    text = text.trimmed();
    if (text.startsWith('"')) {
        const qsizetype close = text.indexOf('"', 1);
        text = close < 0 ? text.mid(1) : text.mid(1, close - 1);
    } else {
        const qsizetype comma = text.indexOf(',');
        if (comma >= 0) text.truncate(comma);
    }
    if (text.isEmpty()) return std::nullopt;
    return text;
}

bool WritePathFile(const QString &file, const QString &path, QString *why)
{
    if (path.contains('"') || path.contains('\r') || path.contains('\n')) {
        if (why) *why = QStringLiteral("the path holds a double quote or a line break");
        return false;
    }
    const int error = WriteSmallFile(file, ('"' + path + "\"\r\n").toUtf8());
    if (why) *why = SmallFileWriteFailure(error, file);
    return error == 0;
}

} // namespace rz::import
