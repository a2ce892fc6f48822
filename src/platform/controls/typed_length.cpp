#include "platform/controls/typed_length.h"

#include <algorithm>

namespace rz {

QString LimitTypedText(const QString &before, const QString &after, int maxLength, int &cursor)
{
    if (maxLength < 0) return after;
    const qsizetype allowed = std::max<qsizetype>(maxLength, before.size());
    if (after.size() <= allowed) return after;

    // The edit replaced before[prefix, before.size() - suffix) with the
    // characters after[prefix, after.size() - suffix).
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype added = after.size() - prefix - suffix;
    // The text grew by more than `allowed` lets, and it grew through the
    // characters added, so keeping `added - excess` of them is never negative.
    qsizetype keep = std::max<qsizetype>(0, added - (after.size() - allowed));
    // Never half a character.
    if (keep > 0 && after[prefix + keep - 1].isHighSurrogate()) --keep;
    cursor = static_cast<int>(prefix + keep);
    return after.left(prefix + keep) + after.right(suffix);
}

} // namespace rz
