#include "shell/display_mask.h"

#include "platform/common/number_format.h"

namespace rz {

QString FormatDisplayMask(double value, const QString &mask)
{
    const QString digits = FormatMask(value, mask);
    const qsizetype point = mask.indexOf('.');
    const QString integerMask = point < 0 ? mask : mask.left(point);
    const qsizetype maskBlanks = integerMask.count(' ');
    const qsizetype pointInText = digits.indexOf('.');
    const qsizetype textBlanks = (pointInText < 0 ? digits : digits.left(pointInText)).count(' ');
    return maskBlanks > textBlanks ? QString(maskBlanks - textBlanks, ' ') + digits : digits;
}

} // namespace rz
