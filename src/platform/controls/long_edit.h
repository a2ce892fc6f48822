#pragma once
// Long edit: the whole-number numeric edit ("# ### ### ##0"), a 32-bit value.
// Behaves as NumericEdit in every other way.
#include "platform/controls/numeric_edit.h"

#include <QtGlobal>

namespace rz {

class LongEdit : public NumericEdit {
    Q_OBJECT
public:
    explicit LongEdit(QWidget *parent = nullptr);

    qint32 longValue() const;
    void setLongValue(qint32 value) { setValue(value); }
};

} // namespace rz
