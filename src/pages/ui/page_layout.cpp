/*
 * Builds the shared controls of the assessment pages and places them in twips with PlaceTwips:
 * captions that also give their buddy controls a spoken name, bold headings, amount and count
 * edits, code boxes, information buttons and a help button. InfoPanel is a framed box holding a
 * title, a read-only text and an OK button that hides it, and it is handed to its owning child
 * window as a panel. OpenFromPage shows a registered window offset from the page and disables the
 * page; UnloadItemiseWindow commits an open itemise list before the window is unloaded.
 */
#include "pages/ui/page_layout.h"

#include "pages/itemise_link.h"
#include "platform/controls/label_box.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/option_group.h"
#include "platform/controls/pending_entry.h"
#include "platform/ui/child_window.h"
#include "platform/ui/focus_keeper.h"
#include "platform/ui/window_registry.h"
#include "shell/ui/help_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rz::pages {

// Collapses each "&&" to one "&" for text shown as it stands, e.g. "Tax && duty" shows as "Tax &
// duty"; a single "&", as in "&Name", is left in place.
QString ShownCaption(const QString &caption)
{
    QString shown = caption;
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    return shown;
}

namespace {
// The caption as read aloud: "&&" is one "&", a single "&" only marks the
// access key.
QString spokenCaption(const QString &caption)
{
    QString spoken;
    // A lone "&" is dropped, and a "&&" pair adds one "&" and skips its second character; e.g.
    // "&Profit && loss" reads "Profit & loss". A trailing lone "&" is dropped as well.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            spoken += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            spoken += QLatin1Char('&');
            ++i;
        }
    }
    // simplified() trims the ends and turns runs of blanks and line breaks into single spaces, so
    // a wrapped caption is read as one line.
    return spoken.simplified();
}
} // namespace

QLabel *Caption(QWidget *parent, const QString &text, int left, int top, int width, int height, QWidget *buddy)
{
    // A label with a buddy treats "&" as its access key and "&&" as a literal "&", so it keeps the
    // raw text; a label without one shows the text literally, so "&&" is collapsed first.
    auto *label = new QLabel(buddy ? text : ShownCaption(text), parent);
    // Only captions taller than 300 twips wrap onto further lines; shorter rows stay on one line.
    label->setWordWrap(height > 300);
    PlaceTwips(label, left, top, width, height);
    if (buddy) {
        label->setBuddy(buddy);
        // The caption of an option group names the group; each option keeps
        // its own caption as its name.
        if (qobject_cast<QRadioButton *>(buddy) && buddy->parentWidget())
            NameOptionGroup(buddy->parentWidget(), text);
        else if (buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(spokenCaption(text));
    }
    return label;
}

QLabel *Heading(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    QLabel *label = Caption(parent, text, left, top, width, height);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

NumericEdit *AmountEdit(QWidget *parent, const QString &name, double min, double max)
{
    auto *edit = new NumericEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayMask(QStringLiteral("## ### ### ##0.00"));
    edit->setRange(min, max);
    return edit;
}

NumericEdit *CountEdit(QWidget *parent, const QString &name, double min, double max)
{
    auto *edit = new NumericEdit(parent);
    edit->setObjectName(name);
    edit->setDecimals(0);
    edit->setRange(min, max);
    edit->setUnitPrefix(QString());
    return edit;
}

void MakeYellow(QWidget *edit)
{
    edit->setStyleSheet(QStringLiteral("background-color: #FFFF80;"));
}

void MakeDisplayOnly(NumericEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
}

LabelBox *CodeBox(QWidget *parent, const QString &code, int left, int top)
{
    auto *box = new LabelBox(parent);
    box->setText(code);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(box, left, top, 555, 285);
    return box;
}

InfoPanel::InfoPanel(QWidget *window, int left, int width)
    : QFrame(window)
{
    setObjectName(QStringLiteral("fraInfo"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    PlaceTwips(this, left, 960, width, 2445);
    lblInfo_ = new QLabel(this);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    QFont bold = lblInfo_->font();
    bold.setBold(true);
    lblInfo_->setFont(bold);
    PlaceTwips(lblInfo_, 120, 120, width - 240, 255);
    txtInfo_ = new QPlainTextEdit(this);
    txtInfo_->setObjectName(QStringLiteral("txtInfo"));
    txtInfo_->setReadOnly(true);
    txtInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(txtInfo_, 120, 420, width - 240, 1515);
    cmdOKInfo_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdOKInfo_->setObjectName(QStringLiteral("cmdOKInfo"));
    cmdOKInfo_->setAccessibleName(QStringLiteral("OK: Information")); // not the window's own OK
    // Centres the OK button: for a width of 4000 twips the left edge is (4000 - 1095) / 2 = 1452
    // after integer division.
    PlaceTwips(cmdOKInfo_, (width - 1095) / 2, 2025, 1095, 345);
    connect(cmdOKInfo_, &QPushButton::clicked, this, &QWidget::hide);
    hide();
    if (auto *owner = OwningChildWindow(window)) owner->addPanel(this, cmdOKInfo_);
}

void InfoPanel::showInfo(const QString &title, const QString &text)
{
    setVisible(true);
    // Puts back the top and height set in the constructor, keeping the current x and width, so the
    // panel always opens at the same height however it was sized before.
    setGeometry(x(), Twips(960), width(), Twips(2445));
    raise();
    lblInfo_->setText(ShownCaption(title));
    // Read by the topic shown above it: the text changes with each topic.
    txtInfo_->setAccessibleName(ShownCaption(title).trimmed());
    txtInfo_->setFixedHeight(Twips(1515));
    cmdOKInfo_->move(cmdOKInfo_->x(), Twips(2025));
    txtInfo_->setPlainText(text);
}

void FitText(QPushButton *button)
{
    const QString caption = button->text();
    const QFontMetrics normal(button->font());
    const int room = button->width() - 10;
    // A break is tried only when the spoken caption is wider than the button minus 10 pixels and
    // the button is tall enough for two lines plus 6 pixels.
    if (normal.horizontalAdvance(spokenCaption(caption)) > room && button->height() >= 2 * normal.lineSpacing() + 6) {
        // Break at the blank nearest the middle.
        const QString line = caption.trimmed();
        const qsizetype middle = line.size() / 2;
        qsizetype best = -1;
        for (qsizetype i = 0; i < line.size(); ++i)
            if (line[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle))) best = i;
        // After trimming, best is -1 when there is no blank, and then the caption stays on one
        // line.
        if (best > 0) {
            // The spoken name is taken from the unbroken caption, so the added line break is not
            // read out.
            button->setAccessibleName(spokenCaption(caption));
            button->setText(line.left(best) + QLatin1Char('\n') + line.mid(best + 1).trimmed());
        }
    }
    QFont font = button->font();
    const auto widest = [button](const QFont &f) {
        int w = 0;
        for (const QString &line : button->text().split(QLatin1Char('\n')))
            w = qMax(w, QFontMetrics(f).horizontalAdvance(spokenCaption(line)));
        return w;
    };
    // Shrinks by half a point until the widest line fits, stopping at 7 points; a font sized in
    // pixels reports a point size of -1, so it is not shrunk.
    while (font.pointSizeF() > 7 && widest(font) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button->setFont(font);
}

QPushButton *InfoButton(QWidget *parent, const QString &name, int left, int top, const QString &topic)
{
    auto *button = new QPushButton(QStringLiteral("i"), parent);
    button->setObjectName(name);
    const QString spoken =
        topic.isEmpty() ? QStringLiteral("Information") : QStringLiteral("Information: ") + topic;
    button->setToolTip(spoken);
    button->setAccessibleName(spoken);
    QFont font = button->font();
    font.setBold(true);
    font.setItalic(true);
    button->setFont(font);
    PlaceTwips(button, left, top, 330, 285);
    return button;
}

QPushButton *PageHelpButton(QWidget *page, int top)
{
    auto *button = PlaceTwips(new QPushButton(QStringLiteral("Help"), page), 7980, top, 1335, 375);
    button->setObjectName(QStringLiteral("cmdHelp"));
    SetFigureUse(button, FigureUse::Keep);
    QObject::connect(button, &QPushButton::clicked, page, [] { ShowHelpWindow(); });
    return button;
}

void FocusIfVisible(QWidget *window, QWidget *control)
{
    // Focus moves only when the window is shown and the control is enabled; otherwise nothing
    // happens.
    if (window->isVisible() && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
}

bool WindowAvailable(const QString &name)
{
    WindowRegistry *registry = Windows();
    // With no registry every name counts as unavailable.
    return registry && registry->isRegistered(name);
}

void OpenFromPage(ChildWindow *page, const QString &name, const QString &caption)
{
    WindowRegistry *registry = Windows();
    // An unregistered name, or no registry, leaves the page as it is and opens nothing.
    if (!registry || !registry->isRegistered(name)) return;
    ChildWindow *opened = registry->window(name);
    if (!caption.isEmpty()) {
        opened->setWindowTitle(caption);
        // When the window sits in a separate frame, the frame gets the caption too, so the visible
        // title bar matches.
        if (QWidget *frame = opened->frameWidget(); frame != opened) frame->setWindowTitle(caption);
    }
    // The window opens 280 twips right and 400 twips down from the page's own corner.
    registry->show(name, QPoint(page->leftTwips() + 280, page->topTwips() + 400));
    page->setEnabled(false);
}

void UnloadItemiseWindow()
{
    // An open list is committed first, so its totals reach their page and
    // that page is enabled again.
    CommitOpenItemiseWindow();
    if (WindowRegistry *registry = Windows()) registry->unloadWindow(QStringLiteral("frmItemise"));
}

} // namespace rz::pages
