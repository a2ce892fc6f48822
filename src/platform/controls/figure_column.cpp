#include "platform/controls/figure_column.h"

#include "platform/common/number_format.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/whole_figure.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace rz {

namespace {

// The clear space kept between a box and the caption beside it.
constexpr int kGap = 4;

int widthFor(const QWidget *box, const QString &text, const QFont &font)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box)) return LineEditWidthFor(*edit, text, font);
    if (const auto *label = qobject_cast<const QLabel *>(box)) return LabelWidthFor(*label, text, font);
    return box->width();
}

QFont ownFontOf(const QWidget *box)
{
    const WholeFigure *figure = WholeFigure::of(box);
    return figure ? figure->ownFont() : box->font();
}

// A caption: a left-aligned single-line label, whose room past its text is free.
const QLabel *caption(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    if (!label || label->wordWrap() || label->text().isEmpty() || WholeFigure::of(label)) return nullptr;
    if (label->alignment() & (Qt::AlignRight | Qt::AlignHCenter)) return nullptr;
    return label;
}

int captionUse(const QLabel &label)
{
    QString text = label.text();
    if (label.buddy()) text.replace(QLatin1String("&&"), QLatin1String("&"));
    // A pixel more for the rounding of its glyphs, and never less than the
    // label asks for itself.
    return std::max(label.sizeHint().width(), LabelWidthFor(label, text, label.font()) + 1);
}

// Whether a sibling stands in the box's row: it shares a third of the box's
// height (rows placed closer than their boxes are high overlap a little, and
// a rule at the seam does not count).
bool besideIt(const QRect &r, const QRect &g)
{
    const int shared = std::min(r.bottom(), g.bottom()) - std::max(r.top(), g.top()) + 1;
    return shared * 3 >= g.height();
}

// Whether a sibling is a panel the box stands on: it spans the box across.
bool behind(const QWidget *s, const QWidget *box)
{
    const QRect r = s->geometry(), g = box->geometry();
    return r.left() < g.left() && r.right() > g.right() && !qobject_cast<const QLabel *>(s);
}

// The shown siblings in a box's row, sharing some of its height, the
// column's own boxes left out.
QList<QWidget *> rowSiblings(const QWidget *box, const QSet<const QWidget *> &column)
{
    QList<QWidget *> row;
    const QWidget *parent = box->parentWidget();
    if (!parent) return row;
    for (QWidget *s : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (s == box || s->isHidden() || s->isWindow() || column.contains(s)) continue;
        if (besideIt(s->geometry(), box->geometry())) row.append(s);
    }
    return row;
}

// The siblings beside a box on its left, sharing some of its height.
QList<QWidget *> leftNeighbours(const QWidget *box, const QSet<const QWidget *> &column)
{
    QList<QWidget *> beside;
    for (QWidget *s : rowSiblings(box, column))
        if (s->x() < box->x()) beside.append(s);
    return beside;
}

// The left edge a box may be widened to.
int freeLeft(const QWidget *box, const QSet<const QWidget *> &column)
{
    int bound = 0;
    for (const QWidget *s : leftNeighbours(box, column)) {
        const QLabel *label = caption(s);
        // A panel behind the box (a frame around a group of fields) keeps
        // it inside its edge.
        const int used = label ? s->x() + captionUse(*label)
                         : behind(s, box) ? s->x()
                                          : s->geometry().right() + 1;
        bound = std::max(bound, used + kGap);
    }
    return std::min(bound, box->x());
}

// The right edge a box may be moved to: short of the first sibling on its
// right sharing some of its height, or of its parent's edge.
int freeRight(const QWidget *box, const QSet<const QWidget *> &column)
{
    const QWidget *parent = box->parentWidget();
    if (!parent) return box->geometry().right() + 1;
    int bound = parent->contentsRect().right() + 1 - kGap;
    const QRect g = box->geometry();
    for (const QWidget *s : rowSiblings(box, column)) {
        const QRect r = s->geometry();
        if (behind(s, box)) bound = std::min(bound, r.right() + 1 - 2 * kGap);
        if (r.left() <= g.right()) continue;
        bound = std::min(bound, r.left() - kGap);
    }
    return std::max(bound, g.right() + 1);
}

void widenTo(QWidget *box, int width, const QSet<const QWidget *> &column)
{
    if (width <= box->width()) return;
    const int right = box->geometry().right();
    box->setGeometry(right + 1 - width, box->y(), width, box->height());
    // A caption reaching under the box ends before it.
    for (QWidget *s : leftNeighbours(box, column))
        if (const QLabel *label = caption(s); label && s->geometry().right() >= box->x())
            s->resize(std::max(captionUse(*label), box->x() - kGap - s->x()), s->height());
}

} // namespace

FigureColumn::FigureColumn(QObject *parent) : QObject(parent) {}

void FigureColumn::add(QWidget *box, const QString &widest)
{
    if (WholeFigure *figure = WholeFigure::of(box)) {
        figure->setColumn(this);
        members_.append(figure);
        widest_.insert(box, widest);
        box->update();
    }
}

QList<QWidget *> FigureColumn::boxes() const
{
    QList<QWidget *> all;
    for (const auto &m : members_)
        if (m) all.append(m->box());
    return all;
}

void FigureColumn::refit()
{
    if (refitting_) return;
    refitting_ = true;
    // A box that says its result is too large shows words, not a figure:
    // it fits them on its own and leaves the column's figures their size.
    const auto saysTooLarge = [](const WholeFigure *m) {
        const auto *edit = qobject_cast<const NumericEdit *>(m->box());
        return edit && edit->showsTooLarge();
    };
    double share = 1.0;
    for (const auto &m : members_) {
        if (!m) continue;
        m->takeOwnFont();
        const double own = FontSize(m->ownFont());
        if (own > 0 && !saysTooLarge(m)) share = std::min(share, FontSize(m->fittedFont()) / own);
    }
    for (const auto &m : members_) {
        if (!m) continue;
        if (saysTooLarge(m)) {
            m->apply(m->fittedFont());
            continue;
        }
        const QFont own = m->ownFont();
        // Never below the member's own reading floor.
        const QFont floor = ReadingFloor(own);
        m->apply(share >= 1.0 ? own : FontSize(floor) > FontSize(own) * share ? floor : ScaledFont(own, share));
    }
    refitting_ = false;
}

FigureColumn *LayOutFigureColumn(const QList<ColumnBox> &boxes)
{
    if (boxes.isEmpty()) return nullptr;
    QSet<const QWidget *> column;
    for (const ColumnBox &b : boxes) column.insert(b.box);

    // What each box needs for its widest figure at its own size and at
    // reading size, and the room it has.
    struct Need {
        int full, least, room;
    };
    QList<Need> needs;
    int widest = 0;
    bool allFit = true;
    // Measured as drawn: a style sheet sets a box's frame and font when the
    // box is polished.
    for (const ColumnBox &b : boxes) {
        b.box->ensurePolished();
        for (QWidget *s : leftNeighbours(b.box, column)) s->ensurePolished();
    }
    for (const ColumnBox &b : boxes) {
        const QFont own = ownFontOf(b.box);
        const Need n{widthFor(b.box, b.widest, own), widthFor(b.box, b.widest, ReadingFloor(own)),
                     b.box->geometry().right() + 1 - freeLeft(b.box, column)};
        allFit = allFit && n.full <= b.box->width();
        widest = std::max(widest, n.full);
        needs.append(n);
    }
    if (!allFit) {
        // One width for the column, as far as every box has room for it.
        int common = widest;
        for (const Need &n : needs) common = std::min(common, n.room);
        // What the left cannot give, the column finds on its right, moved
        // as one so that its figures stay aligned.
        if (common < widest) {
            int shift = widest - common;
            for (const ColumnBox &b : boxes)
                shift = std::min(shift, freeRight(b.box, column) - (b.box->geometry().right() + 1));
            if (shift > 0) {
                for (const ColumnBox &b : boxes) b.box->move(b.box->x() + shift, b.box->y());
                for (Need &n : needs) n.room += shift;
                common = std::min(widest, common + shift);
            }
        }
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const Need &n = needs[i];
            widenTo(boxes[i].box, std::min(n.room, std::max(common, n.least)), column);
        }
    }
    auto *shared = new FigureColumn(boxes.first().box->parentWidget());
    for (const ColumnBox &b : boxes) shared->add(b.box, b.widest);
    return shared;
}

FigureColumn *LayOutFigureColumn(const QList<NumericEdit *> &edits)
{
    QList<ColumnBox> boxes;
    for (NumericEdit *edit : edits) boxes.append({edit, WidestFigure(*edit)});
    return LayOutFigureColumn(boxes);
}

void LayOutFigureColumns(QWidget *root)
{
    // By parent and right edge, in the order the boxes were made.
    QMap<std::pair<QWidget *, int>, QList<NumericEdit *>> columns;
    QList<NumericEdit *> edits = root->findChildren<NumericEdit *>();
    for (NumericEdit *edit : edits) {
        const WholeFigure *figure = WholeFigure::of(edit);
        QWidget *parent = edit->parentWidget();
        if (!figure || figure->column() || !parent || parent->layout()) continue;
        columns[{parent, edit->geometry().right()}].append(edit);
    }
    for (const QList<NumericEdit *> &column : std::as_const(columns)) LayOutFigureColumn(column);
}

QString WidestFigure(double low, double high, const QString &mask)
{
    const QString a = FormatMask(low, mask);
    const QString b = FormatMask(high, mask);
    return b.trimmed().size() > a.trimmed().size() ? b : a;
}

QString WidestFigure(const NumericEdit &edit)
{
    // A box without bounds of its own shows no more than the largest amount
    // the program's sums reach, or than it is told to show (a result without
    // a ceiling, told the largest its inputs allow).
    const double largest = edit.largestShown() > 0 ? edit.largestShown() : kLargestShownFigure;
    return WidestFigure(std::max(edit.shownMinimum(), -largest), std::min(edit.shownMaximum(), largest),
                        edit.displayMask());
}

} // namespace rz
