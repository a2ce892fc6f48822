#pragma once
// A figure is read from its front: a box that shows only the end of a figure
// wider than itself turns -999 999 998.00 into "99 999 998.00". WholeFigure
// keeps the text of a line edit or a label whole: just before the box is
// drawn, a text wider than the room the box gives it is drawn in a font
// scaled down until it fits, but never below reading size (ReadingFloor);
// once the text fits again the box's own font comes back. A box that needs
// more than that is given room where it is placed (FigureColumn); a text that
// still does not fit shows its front and its whole value as a tool tip, as
// does a scaled figure. The box's size hints stay those of its own font, so
// a layout does not shrink a box whose figure was scaled.
#include <QFont>
#include <QObject>
#include <QSize>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace rz {

class FigureColumn;

// The smallest font a figure in `own` is drawn at: 80 % of its size, and
// never digits under 7 pixels (unless its own digits are smaller already).
QFont ReadingFloor(const QFont &own);
// The height of a font's digits in pixels, as they are drawn.
int DigitHeight(const QFont &font);
// A font's size in points (a pixel-sized font counted at 96 dpi), and the
// font at `share` of it.
double FontSize(const QFont &font);
QFont ScaledFont(const QFont &base, double share);

// The largest font, no larger than `base` (only its size changes), at which
// `fits` holds; the reading floor of `base` when nothing larger fits.
QFont FontToFit(const QFont &base, const std::function<bool(const QFont &)> &fits);

// Whether a line edit draws its whole display text in `font` without
// scrolling, and whether a label draws its (single-line) text whole.
bool LineEditTextFits(const QLineEdit &edit, const QFont &font);
bool LabelTextFits(const QLabel &label, const QFont &font);
// The width a line edit or a label needs to draw `text` whole in `font`.
int LineEditWidthFor(const QLineEdit &edit, const QString &text, const QFont &font);
int LabelWidthFor(const QLabel &label, const QString &text, const QFont &font);

class WholeFigure : public QObject {
    Q_OBJECT
public:
    // Watches the box and lives as long as it does.
    explicit WholeFigure(QLineEdit *edit);
    explicit WholeFigure(QLabel *label);

    // The box's own font, whatever it is drawn in now.
    QFont ownFont() const;
    bool scaled() const { return scaled_; }
    // The size hints of the box in its own font: pass the hint computed now.
    QSize steadySizeHint(const QSize &now) const;
    QSize steadyMinimumSizeHint(const QSize &now) const;

    // Chooses the font for the text shown now (done before every paint; a
    // column chooses for all its boxes at once).
    void refit();
    // Takes the box's font as its own unless it is scaled now.
    void takeOwnFont();
    // Draws the box in `wanted` (its own font or a scaled one).
    void apply(const QFont &wanted);
    // The font this box alone would draw its text in now.
    QFont fittedFont() const;
    // Draws the box at the size its column shares (null: on its own).
    void setColumn(FigureColumn *column) { column_ = column; }
    FigureColumn *column() const { return column_; }
    QWidget *box() const { return box_; }

    static WholeFigure *of(const QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WholeFigure(QWidget *box, std::function<bool(const QFont &)> fits);
    QString shownText() const;
    bool fitsAligned(Qt::Alignment alignment) const;
    void showWholeInToolTip(bool whole);

    QWidget *box_;
    QLabel *label_ = nullptr;
    QLineEdit *edit_ = nullptr;
    FigureColumn *column_ = nullptr;
    QString ownToolTip_;
    Qt::Alignment ownAlignment_;
    Qt::Alignment frontAlignment_;
    bool frontAligned_ = false;
    QString shownToolTip_;
    std::function<bool(const QFont &)> fits_;
    QFont own_;
    QFont applied_;
    bool ownIsExplicit_ = false;
    bool scaled_ = false;
    bool applying_ = false;
    mutable QSize hint_;
    mutable QSize minimumHint_;
};

} // namespace rz
