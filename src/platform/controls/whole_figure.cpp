#include "platform/controls/whole_figure.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace rz {

namespace {

// Below this a figure would be unreadable anyway; a box that small is a
// layout fault to mend where the box is made.
constexpr double kSmallestPointSize = 4.0;

double sizeOf(const QFont &font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
}

QFont withSize(const QFont &base, double points)
{
    QFont font = base;
    if (base.pointSizeF() > 0)
        font.setPointSizeF(points);
    else
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(points / 0.75))));
    return font;
}

// The width QLineEdit gives its text: the style's contents rect less the
// text margins and the edit's own margin of 2 pixels each side.
int lineEditRoom(const QLineEdit &edit)
{
    QStyleOptionFrame panel;
    panel.initFrom(&edit);
    panel.rect = edit.contentsRect();
    panel.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (edit.isReadOnly()) panel.state |= QStyle::State_ReadOnly;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &edit);
    const QMargins margins = edit.textMargins();
    constexpr int kHorizontalMargin = 2;
    return contents.width() - margins.left() - margins.right() - 2 * kHorizontalMargin;
}

// Leading blanks that pad a figure to its mask's width; a right-aligned
// box that cannot show them loses only blanks.
QString withoutPadding(QString text)
{
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == QLatin1Char(' ')) ++blanks;
    return text.remove(0, blanks);
}

double widestLine(const QLabel &label, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const bool right = label.alignment() & Qt::AlignRight;
    double widest = 0;
    for (const QString &line : label.text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(right ? withoutPadding(line) : line));
    return widest;
}

} // namespace

QFont FontToFit(const QFont &base, const std::function<bool(const QFont &)> &fits)
{
    if (fits(base)) return base;
    double points = sizeOf(base);
    // Steps of a quarter point down: the first size that fits is the largest.
    while (points - 0.25 >= kSmallestPointSize) {
        points -= 0.25;
        const QFont font = withSize(base, points);
        if (fits(font)) return font;
    }
    return withSize(base, kSmallestPointSize);
}

bool LineEditTextFits(const QLineEdit &edit, const QFont &font)
{
    const QFontMetricsF metrics(font);
    // When padding blanks do not fit the edit shows the end of the text.
    const QString text = withoutPadding(edit.displayText());
    // QLineEdit counts the text, a pixel for the cursor and the font's
    // largest right bearing as the width used; when that is wider than its
    // line it scrolls the text left by the difference, into its front. (The
    // left bearing only decides whether it aligns or scrolls.)
    const double used = metrics.horizontalAdvance(text) + 2.0 + std::max(0.0, -metrics.minRightBearing());
    return std::ceil(used) <= lineEditRoom(edit);
}

bool LabelTextFits(const QLabel &label, const QFont &font)
{
    const double widest = widestLine(label, font);
    int room = label.contentsRect().width() - 2 * label.margin();
    // A framed label without an indent of its own indents by half an "x" on
    // the side it is aligned to.
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0) indent = QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0 && !(label.alignment() & Qt::AlignHCenter)) room -= indent;
    return std::ceil(widest + 1.0) <= room;
}

WholeFigure::WholeFigure(QLineEdit *edit)
    : WholeFigure(edit, [edit](const QFont &font) { return LineEditTextFits(*edit, font); })
{
}

WholeFigure::WholeFigure(QLabel *label)
    : WholeFigure(label, [label](const QFont &font) { return LabelTextFits(*label, font); })
{
    label_ = label;
}

WholeFigure::WholeFigure(QWidget *box, std::function<bool(const QFont &)> fits)
    : QObject(box)
    , box_(box)
    , fits_(std::move(fits))
    , own_(box->font())
{
    box->installEventFilter(this);
}

QFont WholeFigure::ownFont() const
{
    return scaled_ ? own_ : box_->font();
}

QSize WholeFigure::steadySizeHint(const QSize &now) const
{
    if (!scaled_ || !hint_.isValid()) hint_ = now;
    if (!scaled_ || !label_) return hint_;
    // A label asks for its text's width: the width it takes in its own font.
    const double grow = widestLine(*label_, own_) - widestLine(*label_, box_->font());
    return {now.width() + static_cast<int>(std::ceil(grow)), hint_.height()};
}

QSize WholeFigure::steadyMinimumSizeHint(const QSize &now) const
{
    if (!scaled_ || !minimumHint_.isValid()) minimumHint_ = now;
    return minimumHint_;
}

void WholeFigure::refit()
{
    if (!scaled_) {
        own_ = box_->font();
        ownIsExplicit_ = box_->testAttribute(Qt::WA_SetFont);
    }
    const QFont wanted = FontToFit(own_, fits_);
    const bool wantOwn = wanted == own_;
    if (wantOwn && !scaled_) return;
    if (!wantOwn && scaled_ && wanted == box_->font()) return;
    applying_ = true;
    if (wantOwn)
        // Back to the font the box had, inherited again when it was.
        box_->setFont(ownIsExplicit_ ? own_ : QFont());
    else
        box_->setFont(wanted);
    applying_ = false;
    scaled_ = !wantOwn;
}

bool WholeFigure::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_) {
        if (event->type() == QEvent::Paint) {
            refit();
        } else if (event->type() == QEvent::FontChange && !applying_ && scaled_) {
            // A font set on the box from outside is its own font from now on.
            scaled_ = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rz
