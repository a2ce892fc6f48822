#include "support/caption_fit.h"

#include "platform/controls/label_box.h"
#include "platform/controls/whole_figure.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QMap>
#include <QStackedWidget>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QRegularExpression>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QtMath>

#include <algorithm>

namespace rz::testing {

namespace {

// Where a widget shows on the window: its rectangle, cut by every parent's.
QRect clipOf(const QWidget *w, const QWidget *window)
{
    QRect clip(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        clip &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (p == window) break;
    }
    return clip;
}

QString describe(const QWidget *w)
{
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w)) text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w)) text = b->text();
    else text = w->accessibleName();
    return QStringLiteral("%1 \"%2\"").arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(),
                                          text.simplified());
}

// The text as the label draws it: plain text is drawn with "&" marking a
// mnemonic ("&&" one "&"), buddy or not.
QString shownText(const QLabel *label)
{
    const QString text = label->text();
    QString shown;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == '&' && k + 1 < text.size()) ++k;
        else if (text[k] == '&') continue;
        shown += text[k];
    }
    return shown;
}

bool isRichText(const QLabel *label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The size the label's text needs; with word wrap, at the label's width.
QSize textSize(const QLabel *label, int width)
{
    if (isRichText(label)) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(label->font());
        doc.setHtml(label->text());
        if (label->wordWrap()) doc.setTextWidth(width);
        return QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    }
    const QFontMetrics fm = label->fontMetrics();
    const QString text = shownText(label);
    if (!label->wordWrap()) {
        // To the ink of the last letter: the blank its advance leaves after
        // it may fall outside the label.
        QSize size = fm.size(0, text);
        const QString last = text.trimmed();
        if (!last.isEmpty() && !text.contains('\n'))
            size.rwidth() = std::min(size.width(),
                                     fm.horizontalAdvance(text.left(text.lastIndexOf(last.back()))) +
                                         fm.horizontalAdvance(last.back()) -
                                         std::max(0, fm.rightBearing(last.back())));
        return size;
    }
    // Wrapped at word boundaries: no word may be wider than the label.
    int widest = 0;
    for (const QString &word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
    const QRect wrapped = fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
    return QSize(std::max(widest, wrapped.width()), wrapped.height());
}

struct Drawn {
    const QWidget *widget;
    QRect rect; // on the window, cut to what shows
};

bool isInput(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<QAbstractSpinBox *>(w->parentWidget()) && !qobject_cast<QComboBox *>(w->parentWidget());
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QAbstractButton *>(w);
}

// What an input covers: a check box or option only its box and text.
QRect inputRect(const QWidget *w)
{
    QRect r = w->rect();
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const QSize hint = w->sizeHint();
        r.setWidth(std::min(hint.width(), r.width()));
    }
    return r;
}

bool related(const QWidget *a, const QWidget *b)
{
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

// A widget under an opaque panel stacked above it (an information panel, a
// print frame, a grid over the window) is out of sight, not covered.
bool underAPanel(const QWidget *w, const QWidget *window)
{
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *node = w; node && node != window; node = node->parentWidget()) {
        const QWidget *parent = node->parentWidget();
        if (!parent) break;
        const QObjectList &siblings = parent->children();
        for (qsizetype k = siblings.indexOf(const_cast<QWidget *>(node)) + 1; k < siblings.size(); ++k) {
            auto *above = qobject_cast<const QWidget *>(siblings[k]);
            if (!above || !above->isVisibleTo(window) || !above->autoFillBackground()) continue;
            if (QRect(above->mapTo(window, QPoint(0, 0)), above->size()).contains(r)) return true;
        }
    }
    return false;
}

// Drawn over each other by more than a shared border: a caption's text by
// more than 2 px; two inputs stacked as a table (their frames on each other,
// as Real Rate of Return and the header and footer window lay their rows)
// by more than 4 px.
bool overlap(const QRect &a, const QRect &b, bool withCaption)
{
    const QRect common = a & b;
    const int border = withCaption ? 2 : 4;
    return common.width() > border && common.height() > border;
}

} // namespace

QStringList CaptionFaults(QWidget *window)
{
    QStringList faults;
    QList<Drawn> drawn;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || underAPanel(w, window)) continue;
        const QRect clip = clipOf(w, window);
        if (clip.isEmpty()) continue;
        const QPoint origin = w->mapTo(window, QPoint(0, 0));
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().trimmed().isEmpty()) continue;
            const int m = label->margin();
            const QRect cr = label->contentsRect().adjusted(m, m, -m, -m);
            const QSize need = textSize(label, cr.width());
            if (need.width() > cr.width())
                faults << QStringLiteral("%1 is cut: its text needs %2 px at %4 pt, the label shows %3")
                              .arg(describe(label))
                              .arg(need.width())
                              .arg(cr.width())
                              .arg(label->font().pointSizeF());
            if (need.height() > cr.height() + 2)
                faults << QStringLiteral("%1 is cut: its text needs %2 px of height, the label has %3")
                              .arg(describe(label))
                              .arg(need.height())
                              .arg(cr.height());
            const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                   need.boundedTo(cr.size()), cr)
                                   .translated(origin);
            if (!clip.contains(text))
                faults << QStringLiteral("%1 runs past the edge of what holds it").arg(describe(label));
            drawn << Drawn{label, text & clip & QRect(origin, label->size())};
        } else if (isInput(w)) {
            drawn << Drawn{w, inputRect(w).translated(origin) & clip};
        }
        if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (int k = 0; k < bar->count(); ++k) {
                if (!bar->isTabVisible(k)) continue;
                const QRect tab = bar->tabRect(k).translated(origin);
                if (!clip.contains(tab))
                    faults << QStringLiteral("tab \"%1\" lies past the edge of its tab bar").arg(bar->tabText(k));
            }
        }
    }
    for (qsizetype a = 0; a < drawn.size(); ++a)
        for (qsizetype b = a + 1; b < drawn.size(); ++b) {
            const Drawn &x = drawn[a], &y = drawn[b];
            const bool eitherLabel = qobject_cast<const QLabel *>(x.widget) || qobject_cast<const QLabel *>(y.widget);
            if (related(x.widget, y.widget) || !overlap(x.rect, y.rect, eitherLabel)) continue;
            faults << QStringLiteral("%1 %2 %3").arg(describe(x.widget), eitherLabel ? "overlaps" : "covers",
                                                     describe(y.widget));
        }
    return faults;
}

namespace {

// The page a caption shows on: its tab page, else the window.
const QWidget *pageOf(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QStackedWidget *>(p->parentWidget()) &&
            qobject_cast<const QTabWidget *>(p->parentWidget()->parentWidget()))
            return p;
    return window;
}

// The text a caption widget shows, empty for what is no caption.
QString captionText(const QWidget *w)
{
    if (qobject_cast<const LabelBox *>(w)) return {};
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        // A label that shows a figure is drawn whole by its own rule.
        if (label->findChild<WholeFigure *>(QString(), Qt::FindDirectChildrenOnly)) return {};
        return isRichText(label) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText().simplified()
                                 : shownText(label).simplified();
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(w)) return button->text().simplified();
    if (auto *box = qobject_cast<const QGroupBox *>(w)) return box->title().simplified();
    if (auto *bar = qobject_cast<const QTabBar *>(w)) return bar->count() ? bar->tabText(0) : QString();
    return {};
}

// A sign drawn as a picture (a brace spanning rows) reads no words.
bool readsAsWords(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

QStringList CaptionSizeFaults(QWidget *window)
{
    struct Shown {
        const QWidget *widget;
        QString text;
        double size;
    };
    QMap<const QWidget *, QList<Shown>> pages;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || underAPanel(w, window) || clipOf(w, window).isEmpty()) continue;
        const QString text = captionText(w);
        if (!readsAsWords(text)) continue;
        pages[pageOf(w, window)] << Shown{w, text, w->font().pointSizeF()};
    }
    QStringList faults;
    for (const QList<Shown> &captions : pages) {
        QMap<double, int> counts;
        for (const Shown &c : captions) ++counts[c.size];
        double body = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                body = it.key();
            }
        for (const Shown &c : captions) {
            if (c.size == body || (c.size > body && c.widget->font().bold())) continue;
            faults << QStringLiteral("%1 \"%2\" is drawn at %3 pt, the captions beside it at %4 pt")
                          .arg(c.widget->objectName().isEmpty() ? c.widget->metaObject()->className()
                                                                : c.widget->objectName(),
                               c.text)
                          .arg(c.size)
                          .arg(body);
        }
    }
    return faults;
}

QStringList CaptionFaultsOnEveryTab(QWidget *window, const std::function<void(const QString &)> &shown)
{
    QStringList faults = CaptionFaults(window);
    const QList<QTabWidget *> tabs = window->findChildren<QTabWidget *>();
    QList<int> kept;
    for (QTabWidget *t : tabs) kept << t->currentIndex();
    for (QTabWidget *t : tabs) {
        // Bring the outer tabs to the page that holds this one.
        QList<std::pair<QTabWidget *, int>> path;
        for (QWidget *w = t; w && w != window; w = w->parentWidget())
            if (auto *outer = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                path.prepend({outer, outer->indexOf(w)});
        for (auto [outer, index] : path)
            if (index >= 0) outer->setCurrentIndex(index);
        for (int k = 0; k < t->count(); ++k) {
            t->setCurrentIndex(k);
            QApplication::processEvents();
            if (shown) shown(t->tabText(k));
            for (const QString &fault : CaptionFaults(window))
                if (!faults.contains(fault)) faults << QStringLiteral("[%1] %2").arg(t->tabText(k), fault);
        }
    }
    for (qsizetype k = tabs.size(); k-- > 0;) tabs[k]->setCurrentIndex(kept[k]);
    return faults;
}

} // namespace rz::testing
