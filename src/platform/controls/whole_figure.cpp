#include "platform/controls/whole_figure.h"

#include "platform/controls/figure_column.h"

#include <QEvent>
#include <QHash>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace rz {

namespace {

// A figure is read at no less than this share of its own size, and its
// digits are no lower than this many pixels.
constexpr double kSmallestShare = 0.8;
constexpr int kReadableDigits = 7;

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

} // namespace

QFont ScaledFont(const QFont &base, double share)
{
    return withSize(base, sizeOf(base) * share);
}

double FontSize(const QFont &font)
{
    return sizeOf(font);
}

int DigitHeight(const QFont &font)
{
    return QFontMetrics(font).tightBoundingRect(QStringLiteral("0123456789")).height();
}

QFont ReadingFloor(const QFont &own)
{
    static QHash<QString, double> known;
    const QString key = own.key();
    auto it = known.constFind(key);
    if (it == known.cend()) {
        const double size = sizeOf(own);
        const int least = std::min(kReadableDigits, DigitHeight(own));
        double floor = size;
        for (double points = size - 0.25; points >= size * kSmallestShare - 1e-9; points -= 0.25) {
            if (DigitHeight(withSize(own, points)) < least) break;
            floor = points;
        }
        it = known.insert(key, floor);
    }
    return withSize(own, *it);
}

namespace {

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

// The width a label gives its text in `font`.
int labelRoom(const QLabel &label, const QFont &font, Qt::Alignment alignment)
{
    int room = label.contentsRect().width() - 2 * label.margin();
    // A framed label without an indent of its own indents by half an "x" on
    // the side it is aligned to.
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0) indent = QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0 && !(alignment & Qt::AlignHCenter)) room -= indent;
    return room;
}

// What QLineEdit counts as the width of a text: the text, a pixel for the
// cursor and the font's largest right bearing; when that is wider than its
// line it scrolls the text left by the difference, into its front. (The
// left bearing only decides whether it aligns or scrolls.)
int lineEditUse(const QString &shown, const QFont &font)
{
    const QFontMetricsF metrics(font);
    // When padding blanks do not fit the edit shows the end of the text.
    const QString text = withoutPadding(shown);
    return static_cast<int>(
        std::ceil(metrics.horizontalAdvance(text) + 2.0 + std::max(0.0, -metrics.minRightBearing())));
}

double widestText(const QString &text, bool right, const QFont &font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(right ? withoutPadding(line) : line));
    return widest;
}

double widestLine(const QLabel &label, const QFont &font)
{
    return widestText(label.text(), label.alignment() & Qt::AlignRight, font);
}

bool labelFits(const QLabel &label, const QFont &font, Qt::Alignment alignment)
{
    return std::ceil(widestText(label.text(), alignment & Qt::AlignRight, font) + 1.0)
           <= labelRoom(label, font, alignment);
}

} // namespace

QFont FontToFit(const QFont &base, const std::function<bool(const QFont &)> &fits)
{
    if (fits(base)) return base;
    const double floor = sizeOf(ReadingFloor(base));
    double points = sizeOf(base);
    // Steps of a quarter point down: the first size that fits is the largest.
    while (points - 0.25 >= floor - 1e-9) {
        points -= 0.25;
        const QFont font = withSize(base, points);
        if (fits(font)) return font;
    }
    return withSize(base, floor);
}

bool LineEditTextFits(const QLineEdit &edit, const QFont &font)
{
    return lineEditUse(edit.displayText(), font) <= lineEditRoom(edit);
}

bool LabelTextFits(const QLabel &label, const QFont &font)
{
    return labelFits(label, font, label.alignment());
}

int LineEditWidthFor(const QLineEdit &edit, const QString &text, const QFont &font)
{
    return edit.width() - lineEditRoom(edit) + lineEditUse(text, font);
}

int LabelWidthFor(const QLabel &label, const QString &text, const QFont &font)
{
    const double widest = widestText(text, label.alignment() & Qt::AlignRight, font);
    return label.width() - labelRoom(label, font, label.alignment()) + static_cast<int>(std::ceil(widest + 1.0));
}

WholeFigure::WholeFigure(QLineEdit *edit)
    : WholeFigure(edit, [edit](const QFont &font) { return LineEditTextFits(*edit, font); })
{
    edit_ = edit;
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

WholeFigure *WholeFigure::of(const QWidget *box)
{
    return box ? box->findChild<WholeFigure *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QFont WholeFigure::fittedFont() const
{
    return FontToFit(ownFont(), fits_);
}

void WholeFigure::takeOwnFont()
{
    if (!scaled_) {
        own_ = box_->font();
        ownIsExplicit_ = box_->testAttribute(Qt::WA_SetFont);
    }
}

void WholeFigure::refit()
{
    if (column_) {
        column_->refit();
        return;
    }
    takeOwnFont();
    apply(FontToFit(own_, fits_));
}

void WholeFigure::apply(const QFont &wanted)
{
    const bool wantOwn = wanted == own_;
    if (!(wantOwn && !scaled_) && !(!wantOwn && scaled_ && wanted == box_->font())) {
        applying_ = true;
        if (wantOwn) {
            // Back to the font the box had, inherited again when it was. A
            // style sheet on the box may resolve the empty font to the
            // program's instead of its parent's: then the own font is set.
            box_->setFont(ownIsExplicit_ ? own_ : QFont());
            if (box_->font() != own_) box_->setFont(own_);
        } else {
            box_->setFont(wanted);
        }
        applied_ = box_->font();
        applying_ = false;
        scaled_ = !wantOwn;
    }
    const bool whole = fits_(box_->font());
    // A figure too wide even at reading size is read from its front.
    if (!whole && edit_ && !edit_->hasFocus() && edit_->cursorPosition() != 0) edit_->setCursorPosition(0);
    if (label_) {
        if (frontAligned_ && label_->alignment() != frontAlignment_) frontAligned_ = false; // set from outside
        const Qt::Alignment horizontal = label_->alignment() & Qt::AlignHorizontal_Mask;
        if (!whole && !frontAligned_ && (horizontal & (Qt::AlignRight | Qt::AlignHCenter))) {
            ownAlignment_ = label_->alignment();
            frontAlignment_ = (ownAlignment_ & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
            frontAligned_ = true;
            label_->setAlignment(frontAlignment_);
        } else if (frontAligned_ && fitsAligned(ownAlignment_)) {
            frontAligned_ = false;
            label_->setAlignment(ownAlignment_);
        }
    }
    showWholeInToolTip(scaled_ || !whole);
}

bool WholeFigure::fitsAligned(Qt::Alignment alignment) const
{
    return labelFits(*label_, box_->font(), alignment);
}

QString WholeFigure::shownText() const
{
    return edit_ ? edit_->displayText().trimmed() : label_ ? label_->text().trimmed() : QString();
}

void WholeFigure::showWholeInToolTip(bool whole)
{
    const QString now = box_->toolTip();
    // A tip set from outside is the box's own from then on.
    if (now != shownToolTip_) ownToolTip_ = now;
    const QString text = shownText();
    shownToolTip_ = whole && !text.isEmpty() ? text : ownToolTip_;
    if (now != shownToolTip_) box_->setToolTip(shownToolTip_);
}

bool WholeFigure::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_) {
        if (event->type() == QEvent::Paint) {
            refit();
        } else if (event->type() == QEvent::FontChange && !applying_ && scaled_ && box_->font() != applied_) {
            // A font set on the box from outside is its own font from now on
            // (a style sheet repolishing the box sets the same one again).
            scaled_ = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rz
