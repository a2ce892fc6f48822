#pragma once
// A list of any length whose cells read "r<row>c<column>", made on asking:
// a long list costs nothing to hold.
#include <QAbstractTableModel>

namespace rz::testing {

class LongListModel : public QAbstractTableModel {
public:
    explicit LongListModel(int rows, QObject *parent = nullptr) : QAbstractTableModel(parent), rows_(rows) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &at, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("r%1c%2").arg(at.row()).arg(at.column())) : QVariant();
    }

private:
    int rows_;
};

} // namespace rz::testing
