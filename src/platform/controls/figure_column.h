#pragma once
// A column of figure boxes laid out together. The boxes are placed where the
// window designs them; a column whose widest figures do not fit is widened
// leftwards, all its boxes to one width, into the room the captions beside
// it leave (a box that needs more than the column takes what room is beside
// it), so that its figures are drawn at their own size or at least at
// reading size. Its figures are then drawn at one size: when one must be
// drawn smaller, the whole column is.
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace rz {

class NumericEdit;
class WholeFigure;

// One box of a column and the widest text it can be given: the value of its
// computation furthest from zero, or the ends of what can be typed into it.
struct ColumnBox {
    QWidget *box;     // a line edit or label with a WholeFigure
    QString widest;
};

class FigureColumn : public QObject {
    Q_OBJECT
public:
    explicit FigureColumn(QObject *parent = nullptr);

    // Draws the box at the column's size from now on; `widest` is the widest
    // text it can be given.
    void add(QWidget *box, const QString &widest = {});
    QList<QWidget *> boxes() const;
    QString widest(const QWidget *box) const { return widest_.value(box); }

    // Draws every member in its own font at the share of it the member that
    // must shrink most needs.
    void refit();

private:
    QList<QPointer<WholeFigure>> members_;
    QHash<const QWidget *, QString> widest_;
    bool refitting_ = false;
};

// Widens the boxes (right edges kept) as the header says, and returns the
// column that shares one size among them, owned by the first box's parent.
FigureColumn *LayOutFigureColumn(const QList<ColumnBox> &boxes);
// The same for numeric edits, each laid out for the widest figure it shows.
FigureColumn *LayOutFigureColumn(const QList<NumericEdit *> &edits);

// Every numeric edit under `root` not yet in a column, placed by hand (no
// layout), laid out with the others of its column: those of one parent
// sharing a right edge, each with room for the widest figure it shows.
void LayOutFigureColumns(QWidget *root);

// The widest of the two ends of what a numeric edit shows.
QString WidestFigure(const NumericEdit &edit);
// The wider of the figures a box shows for `low` and `high` through `mask`.
QString WidestFigure(double low, double high, const QString &mask);

} // namespace rz
