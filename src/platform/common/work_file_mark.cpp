/*
 * Builds and recognises hidden work-file names: withMark puts a dot before the file's name and the
 * mark with six letters after it, in the file's own folder, and IsMarkedWorkFileName matches that
 * same shape.
 */
#include "platform/common/work_file_mark.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace rz {

namespace {

constexpr const char *kMark = ".redozozav-part-";
constexpr int kRandomLetters = 6;

QString withMark(const QString &file, const QString &letters)
{
    const QFileInfo info(file);
    return info.absolutePath() + "/." + info.fileName() + kMark + letters;
}

} // namespace

QString MarkedWorkFileTemplate(const QString &file)
{
    return withMark(file, QString(kRandomLetters, 'X'));
}

QString MarkedWorkFileName(const QString &file)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString random;
    for (int i = 0; i < kRandomLetters; ++i)
        random += QChar(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return withMark(file, random);
}

bool IsMarkedWorkFileName(const QString &fileName, const QString &of)
{
    // The mark and the six letters are written out here, so this pattern must change with kMark
    // and kRandomLetters.
    static const QRegularExpression marked(QStringLiteral("^\\.(.+)\\.redozozav-part-[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = marked.match(fileName);
    return match.hasMatch() && (of.isEmpty() || match.captured(1) == of);
}

} // namespace rz
