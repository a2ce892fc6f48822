#include "platform/controls/long_edit.h"

#include "platform/common/number_rules.h"

#include <limits>

namespace rz {

LongEdit::LongEdit(QWidget *parent)
    : NumericEdit(parent)
{
    setDecimals(0);
    setRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    setUnitPrefix(QString());
}

qint32 LongEdit::longValue() const
{
    const double rounded = RoundEven(value());
    if (rounded <= std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
    if (rounded >= std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(rounded);
}

} // namespace rz
