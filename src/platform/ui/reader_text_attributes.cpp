/*
 * Answers a reader's attribute-run calls. TextAttributeRunAt takes Qt's run at an offset, or
 * widens it to neighbouring offsets with the same written attributes. AttributeRunReply sends the
 * parsed map with the run's bounds.
 */
#include "platform/ui/reader_text_attributes.h"

#include <QAccessibleInterface>
#include <QDBusMetaType>

namespace rz {

namespace {

// Qt writes attributes as "name:value;name:value".
QMap<QString, QString> attributesOf(const QString &written)
{
    QMap<QString, QString> out;
    for (const QString &pair : written.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = pair.indexOf(u':');
        // A pair with no colon, or with nothing before it, is dropped; a repeated name keeps its
        // last value.
        if (colon > 0) out.insert(pair.left(colon).trimmed(), pair.mid(colon + 1).trimmed());
    }
    return out;
}

QString writtenAt(QAccessibleTextInterface *text, int offset)
{
    int start = 0, end = 0;
    return text->attributes(offset, &start, &end);
}

} // namespace

TextAttributeRun TextAttributeRunAt(QAccessibleTextInterface *text, int offset, int size)
{
    int start = offset, end = offset;
    const QString written = text->attributes(offset, &start, &end);
    TextAttributeRun run{attributesOf(written), start, end};
    // A run of Qt's that holds the offset stands as it is.
    if (start >= 0 && start <= offset && offset < end && end <= size) return run;
    // Qt's run [3, 3] at offset 3 fails the check above, so the run grows from 3 as far as each
    // side's raw attribute string matches the string at the offset.
    run.start = qBound(0, offset, size);
    run.end = run.start;
    while (run.start > 0 && writtenAt(text, run.start - 1) == written) --run.start;
    while (run.end < size && writtenAt(text, run.end) == written) ++run.end;
    return run;
}

QDBusMessage AttributeRunReply(const QDBusMessage &call, const TextAttributeRun &run)
{
    // Registered once, on the first reply, before the map is wrapped in a QVariant.
    static const bool registered = [] {
        qDBusRegisterMetaType<QMap<QString, QString>>();
        return true;
    }();
    (void)registered;
    return call.createReply(QVariantList{QVariant::fromValue(run.attributes), run.start, run.end});
}

} // namespace rz
