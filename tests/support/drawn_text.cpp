/*
 * Checks that figures and texts on screen are drawn whole and readable by measuring real
 * renderings. For an edit or label, the ink is the bounding box of pixels that change when the
 * widget is grabbed once with its text and once with the text cleared. For a grid cell, it is the
 * pixels that stand off the cell's commonest colour. compare sets that ink against the same text
 * drawn alone and against the box's edges, then checks digit height. The walkers drive every box,
 * on every tab page, to extreme values and put back the values, texts and tabs they found.
 */
#include "support/drawn_text.h"

#include "platform/common/number_format.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/label_box.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/figure_column.h"
#include "platform/controls/whole_cell_delegate.h"
#include "platform/controls/whole_figure.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace rz::testing {

namespace {

// A bounding box of ink pixels in the coordinates of the image it came from. A value of -1 means
// no ink yet, and the first add sets every field, so any() only needs to test left.
struct Ink {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
    bool any() const { return left >= 0; }
    int width() const { return any() ? right - left + 1 : 0; }
    int height() const { return any() ? bottom - top + 1 : 0; }
    // Grows the box to take in one pixel: adding (3,5) and then (1,9) gives left 1, right 3, top 5
    // and bottom 9.
    void add(int x, int y)
    {
        if (left < 0 || x < left) left = x;
        right = std::max(right, x);
        if (top < 0 || y < top) top = y;
        bottom = std::max(bottom, y);
    }
};

// Colour distance is the largest single channel gap, from 0 to 255; alpha is ignored.
int difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The columns holding ink inside `area`: pixels that differ from the area's
// most common colour by more than a third of the strongest difference.
Ink inkIn(const QImage &image, const QRect &area)
{
    // The background is the area's commonest pixel value; on a tie, whichever the hash yields
    // first wins.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    int strongest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, difference(it.key(), background));
    Ink ink;
    if (strongest < 10) return ink; // a disabled box draws grey on grey
    // A pixel is ink when its gap from the background is more than a third of the strongest gap.
    // With a white background and black text the strongest is 255, so gaps of 86 or more count,
    // which leaves faint edge smoothing out.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (difference(image.pixel(x, y), background) * 3 > strongest) ink.add(x, y);
    return ink;
}

// The text's ink drawn alone, black on white, with room on every side.
Ink inkAlone(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    // The 40 extra columns and 10 extra rows leave 20 pixels on each side and 5 above and below,
    // so no overhang is clipped and white stays the commonest colour.
    QImage image(metrics.horizontalAdvance(text) + 40, metrics.height() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it ends before the image is read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(20, 5 + metrics.ascent(), text);
    }
    return inkIn(image, image.rect());
}

// The columns where two grabs of a box differ: the text's ink, without the
// box's frame and background.
Ink inkBetween(const QImage &with, const QImage &without, const QRect &area)
{
    // The threshold is the same as in inkIn, but the gap is measured per pixel between the two
    // grabs, so the frame and background, which are alike in both, drop out.
    int strongest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, difference(with.pixel(x, y), without.pixel(x, y)));
    Ink ink;
    if (strongest < 10) return ink; // a disabled box draws grey on grey
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (difference(with.pixel(x, y), without.pixel(x, y)) * 3 > strongest) ink.add(x, y);
    return ink;
}

// The digits a figure is drawn with are readable: no lower than 80 % of
// its digits in its own font, and no lower than 7 pixels unless its own are.
::testing::AssertionResult readable(const QString &where, const QString &text, const QFont &own, const Ink &drawn)
{
    static const QRegularExpression digit("[0-9]");
    if (!text.contains(digit)) return ::testing::AssertionSuccess();
    const int ownHeight = inkAlone(text, own).height();
    // Own ink 12 high gives floor(9.6) = 9, which is above 7, so 9 is needed. Own ink 5 high gives
    // max(7, 4) = 7, which is then capped at its own 5.
    const int least = std::min(ownHeight, std::max(7, static_cast<int>(std::floor(0.8 * ownHeight))));
    if (drawn.height() >= least) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << where.toStdString() << ": digits drawn " << drawn.height()
                                         << " pixels high, under " << least << " (" << ownHeight
                                         << " in its own font)";
}

::testing::AssertionResult compare(const QString &what, const QString &text, const QFont &font, const Ink &drawn,
                                   const QRect &area, const QFont &own)
{
    // The width reference uses the font the box draws with; readable judges digit height against
    // the own font instead.
    const Ink whole = inkAlone(text, font);
    const QString where = what + " \"" + text + "\" in " + QString::number(font.pointSizeF()) + " pt, "
                          + QString::number(area.width()) + " pixels of room";
    // A text that draws no ink on its own, such as spaces, passes; otherwise the box must show
    // some ink.
    if (!whole.any()) return ::testing::AssertionSuccess();
    if (!drawn.any()) return ::testing::AssertionFailure() << where.toStdString() << ": nothing drawn";
    // One column either way for the edges of smoothed glyphs.
    if (drawn.width() + 1 < whole.width())
        return ::testing::AssertionFailure() << where.toStdString() << ": drawn " << drawn.width()
                                             << " pixels wide of " << whole.width();
    // Ink in the area's first or last column counts as touching the edge, so the text needs a free
    // column on each side.
    if (drawn.left <= area.left() || drawn.right >= area.right())
        return ::testing::AssertionFailure() << where.toStdString() << ": runs into the edge of its box (ink "
                                             << drawn.left << ".." << drawn.right << ", box " << area.left()
                                             << ".." << area.right() << ")";
    return readable(where, text, own, drawn);
}

QFont ownFont(const QWidget *box)
{
    const WholeFigure *figure = WholeFigure::of(box);
    return figure ? figure->ownFont() : box->font();
}

QString nameOf(const QWidget *w)
{
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (w->objectName().isEmpty() && w->parentWidget())
        name += " in " + w->parentWidget()->objectName() + " at " + QString::number(w->x()) + ","
                + QString::number(w->y());
    if (!w->accessibleName().isEmpty()) name += " (" + w->accessibleName() + ")";
    return name;
}

} // namespace

::testing::AssertionResult DrawnWhole(QLineEdit *edit)
{
    const QImage image = edit->grab().toImage();
    // Where the edit draws its text, inside its frame and text margins; a
    // text too wide for it is clipped at this rectangle's edges.
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->contentsRect();
    // The frame option is set up the way the edit sets it for painting, so that subElementRect
    // gives the contents rectangle the text is clipped to.
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.state |= QStyle::State_Sunken;
    const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit)
                           .marginsRemoved(edit->textMargins());
    // displayText is what is painted, for instance masked characters, and it is read before
    // clearing; kept is the real text to put back.
    const QString text = edit->displayText();
    const QFont font = edit->font();
    const QString kept = edit->text();
    // Signals stay blocked while the text is cleared and restored, so listeners never see the
    // empty text.
    const QSignalBlocker quiet(edit);
    edit->setText(QString());
    const QImage empty = edit->grab().toImage();
    edit->setText(kept);
    return compare(nameOf(edit), text, font, inkBetween(image, empty, area), area, ownFont(edit));
}

::testing::AssertionResult DrawnWhole(QLabel *label)
{
    const QImage image = label->grab().toImage();
    const QString text = label->text();
    const QFont font = label->font();
    label->setText(QString());
    const QImage empty = label->grab().toImage();
    label->setText(text);
    return compare(nameOf(label), text, font, inkBetween(image, empty, label->contentsRect()), label->contentsRect(),
                   ownFont(label));
}

QFont CellDrawnFont(QAbstractItemView *view, const QModelIndex &index)
{
    // A plain delegate draws in the view's font. A WholeCellDelegate may change it, so its
    // drawnOption is asked with an option set up like the view's own.
    const auto *delegate = qobject_cast<const WholeCellDelegate *>(view->itemDelegate());
    if (!delegate) return view->font();
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.font = view->font();
    option.rect = view->visualRect(index);
    option.widget = view;
    return delegate->drawnOption(option, index).font;
}

::testing::AssertionResult CellDrawnWhole(QAbstractItemView *view, const QModelIndex &index)
{
    if (!qobject_cast<const WholeCellDelegate *>(view->itemDelegate()))
        return ::testing::AssertionFailure() << "the grid's cells are not drawn by a WholeCellDelegate";
    return DrawnWhole(view, index, CellDrawnFont(view, index));
}

::testing::AssertionResult DrawnWhole(QAbstractItemView *view, const QModelIndex &index, const QFont &font)
{
    const QImage image = view->viewport()->grab().toImage();
    // Inside the grid lines.
    const QRect area = view->visualRect(index).adjusted(0, 0, -1, -1);
    if (!image.rect().contains(area))
        return ::testing::AssertionFailure() << "cell " << index.row() << "," << index.column()
                                             << " not wholly in sight";
    // With no second grab, the cell's ink is measured against its commonest colour; the view's
    // font is the reference for readability.
    return compare(nameOf(view) + " cell " + QString::number(index.row()) + "," + QString::number(index.column()),
                   index.data().toString(), font, inkIn(image, area), area, view->font());
}

namespace {

// The largest figures the program's amounts reach where a box has no range.
constexpr double kLargestAmount = 999999999999.99;

template <class Edit> ::testing::AssertionResult atBothEnds(Edit *edit, double low, double high)
{
    const QSignalBlocker quiet(edit);
    const double kept = edit->value();
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // The box is tried high first, then low; the first failure stops the loop, and kept is
    // restored either way.
    for (const double v : {high, low}) {
        edit->setValue(v);
        result = DrawnWhole(edit);
        if (!result) break;
    }
    edit->setValue(kept);
    return result;
}

} // namespace

namespace {

// The boxes shown now that were not checked yet.
::testing::AssertionResult checkShown(QWidget *window, QSet<QWidget *> &done)
{
    // done carries across calls, so a box seen on one tab page is not checked again on another.
    for (NumericEdit *edit : window->findChildren<NumericEdit *>()) {
        if (!edit->isVisible() || done.contains(edit)) continue;
        done.insert(edit);
        // Bounds are clamped to ±999999999999.99, so a box that allows 1e15 is tried at
        // 999999999999.99.
        const double high = std::min(edit->shownMaximum(), kLargestAmount);
        const double low = std::max(edit->shownMinimum(), -kLargestAmount);
        if (auto result = atBothEnds(edit, low, high); !result) return result;
    }
    for (DateEdit *edit : window->findChildren<DateEdit *>()) {
        if (!edit->isVisible() || done.contains(edit)) continue;
        done.insert(edit);
        if (auto result = atBothEnds(edit, edit->minimum(), edit->maximum()); !result) return result;
    }
    for (LabelBox *box : window->findChildren<LabelBox *>()) {
        if (!box->isVisible() || done.contains(box)) continue;
        done.insert(box);
        const QString kept = box->text();
        const double keptValue = box->value();
        // A box that shows a text of its own (a source code) is read as it is.
        if (kept != FormatMask(keptValue, box->displayMask())) {
            if (auto result = DrawnWhole(box); !result) return result;
            continue;
        }
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        for (const double v : {kLargestAmount, -kLargestAmount}) {
            box->setValue(v);
            result = DrawnWhole(box);
            if (!result) break;
        }
        // The value goes back first and the text last, so the box ends with exactly the text it
        // had.
        box->setValue(keptValue);
        box->setText(kept);
        if (!result) return result;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

namespace {

// Every page of every tab widget shown, the tabs within tabs too.
::testing::AssertionResult checkTabs(QWidget *window, QSet<QWidget *> &done, QSet<QTabWidget *> &walked)
{
    // The list is taken once. Tab widgets hidden now are reached through the recursion once their
    // page is shown, and walked lets each be walked only once.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible() || walked.contains(tabs)) continue;
        walked.insert(tabs);
        const int kept = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            // Events are processed so that the newly shown page is laid out before it is grabbed.
            QApplication::processEvents();
            ::testing::AssertionResult result = checkShown(window, done);
            if (result) result = checkTabs(window, done, walked);
            if (!result) {
                tabs->setCurrentIndex(kept);
                // Each level adds its tab's name, so a nested failure lists the tabs from inner to
                // outer.
                return result << " (tab \"" << tabs->tabText(i).toStdString() << "\")";
            }
        }
        tabs->setCurrentIndex(kept);
        QApplication::processEvents();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult EveryFigureDrawnWhole(QWidget *window)
{
    QSet<QWidget *> done;
    QSet<QTabWidget *> walked;
    if (auto result = checkShown(window, done); !result) return result;
    if (auto result = checkTabs(window, done, walked); !result) return result;
    // Finding no box at all is a failure, so a window without figures cannot pass unnoticed.
    if (done.isEmpty()) return ::testing::AssertionFailure() << "no figure box shown";
    return ::testing::AssertionSuccess() << done.size() << " boxes";
}

namespace {

// Only line edits and labels carry a text here; other widgets read as empty, setTextOf leaves them
// alone, and drawnWhole passes them.
QString textOf(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box)) return edit->text();
    if (auto *label = qobject_cast<QLabel *>(box)) return label->text();
    return {};
}

void setTextOf(QWidget *box, const QString &text)
{
    const QSignalBlocker quiet(box);
    if (auto *edit = qobject_cast<QLineEdit *>(box)) edit->setText(text);
    if (auto *label = qobject_cast<QLabel *>(box)) label->setText(text);
}

::testing::AssertionResult drawnWhole(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box)) return DrawnWhole(edit);
    if (auto *label = qobject_cast<QLabel *>(box)) return DrawnWhole(label);
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult ColumnsDrawnWholeAtOneSize(QWidget *window)
{
    int checked = 0;
    for (FigureColumn *column : window->findChildren<FigureColumn *>()) {
        QList<QWidget *> boxes;
        for (QWidget *box : column->boxes())
            if (box->isVisible()) boxes.append(box);
        // Each visible box in turn is filled with the widest text the column reports for it; a box
        // with none is skipped.
        for (QWidget *wide : boxes) {
            const QString widest = column->widest(wide);
            if (widest.isEmpty()) continue;
            const QString kept = textOf(wide);
            setTextOf(wide, widest);
            // The widened box first, so that the column takes its size.
            wide->grab();
            ::testing::AssertionResult result = ::testing::AssertionSuccess();
            // Grabbing paints each box, so the column's size is settled for all of them before any
            // is measured.
            for (QWidget *box : boxes) box->grab();
            for (QWidget *box : boxes) {
                // Every box must share the widened box's font size before its drawing is checked.
                if (FontSize(box->font()) != FontSize(wide->font())) {
                    result = ::testing::AssertionFailure()
                             << nameOf(box).toStdString() << " drawn at " << FontSize(box->font()) << " pt beside "
                             << nameOf(wide).toStdString() << " at " << FontSize(wide->font()) << " pt showing \""
                             << widest.toStdString() << "\"";
                    break;
                }
                result = drawnWhole(box);
                if (!result) break;
            }
            // The text is put back and every box is grabbed again so the column returns to its old
            // size.
            setTextOf(wide, kept);
            for (QWidget *box : boxes) box->grab();
            if (!result) return result;
            ++checked;
        }
    }
    // checked counts widened boxes; if there are none, no column was shown and the check fails.
    if (!checked) return ::testing::AssertionFailure() << "no column of figures shown";
    return ::testing::AssertionSuccess() << checked << " figures";
}

} // namespace rz::testing
