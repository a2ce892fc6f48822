#pragma once
// A figure is read from its front: a box that shows only the end of a figure
// wider than itself turns -999 999 998.00 into "99 999 998.00". WholeFigure
// keeps the text of a line edit or a label whole: just before the box is
// drawn, a text wider than the room the box gives it is drawn in a font
// scaled down until it fits; once the text fits again the box's own font
// comes back. The box's size hints stay those of its own font, so a layout
// does not shrink a box whose figure was scaled.
#include <QFont>
#include <QObject>
#include <QSize>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace rz {

// The largest font, no larger than `base` (only its size changes), at which
// `fits` holds; the smallest size tried when nothing larger fits.
QFont FontToFit(const QFont &base, const std::function<bool(const QFont &)> &fits);

// Whether a line edit draws its whole display text in `font` without
// scrolling, and whether a label draws its (single-line) text whole.
bool LineEditTextFits(const QLineEdit &edit, const QFont &font);
bool LabelTextFits(const QLabel &label, const QFont &font);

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

    // Chooses the font for the text shown now (done before every paint).
    void refit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WholeFigure(QWidget *box, std::function<bool(const QFont &)> fits);

    QWidget *box_;
    QLabel *label_ = nullptr;
    std::function<bool(const QFont &)> fits_;
    QFont own_;
    bool ownIsExplicit_ = false;
    bool scaled_ = false;
    bool applying_ = false;
    mutable QSize hint_;
    mutable QSize minimumHint_;
};

} // namespace rz
