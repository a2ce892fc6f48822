#include "calculators/ui/calculator_window.h"

#include "platform/common/number_format.h"
#include "platform/common/number_rules.h"
#include "platform/controls/long_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/report_printer.h"
#include "platform/ui/focus_keeper.h"
#include "platform/ui/twips.h"
#include "printing/print_target.h"
#include "printing/ui/report_control.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace rz::calculators {

namespace {

QString spoken(const QString &caption)
{
    QString s = caption;
    s.remove('&');
    return s.simplified();
}

void styleInput(NumericEdit *e, bool result)
{
    e->setStyleSheet(QString("background-color: %1;").arg(result ? CalculatorWindow::kYellow : "#FFFFFF"));
}

} // namespace

PrintFrame::PrintFrame(QWidget *parent) : QFrame(parent)
{
    setObjectName("fraPrint");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet("QFrame#fraPrint { background-color: #00FFFF; }");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setSpacing(Twips(60));
    auto make = [this, layout](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAccessibleName(spoken(text));
        b->setMinimumHeight(Twips(375));
        layout->addWidget(b);
        return b;
    };
    cmdPD = make("cmdPD", "P&rint directly to printer");
    cmdVR = make("cmdVR", "&View/Export report");
    options_ = new QWidget(this);
    options_->setObjectName("printOptions");
    layout->addWidget(options_, 1);
    cmdPrintCancel = make("cmdPrintCancel", "C&ancel");
    connect(cmdPD, &QPushButton::clicked, this, [this] { emit printTo(ReportControl::kToPrinter); });
    connect(cmdVR, &QPushButton::clicked, this, [this] { emit printTo(ReportControl::kToWindow); });
    connect(cmdPrintCancel, &QPushButton::clicked, this, &QWidget::hide);
    hide();
    if (ChildWindow *owner = OwningChildWindow(parent)) owner->addPanel(this, cmdPrintCancel);
}

void PrintFrame::showAt(int left, int top, int width, int height)
{
    setGeometry(TwipsRect(left, top, width, height));
    show();
    raise();
    cmdPD->setFocus(Qt::OtherFocusReason);
}

CalculatorWindow::CalculatorWindow(const QString &name, const QString &title)
{
    setObjectName(name);
    setWindowTitle(title);
    fraPrint = new PrintFrame(this);
}

Qt::WindowFlags CalculatorWindow::mdiFrameFlags() const
{
    return ChildWindow::mdiFrameFlags() & ~Qt::WindowMaximizeButtonHint;
}

QLabel *CalculatorWindow::caption(const QString &text, QWidget *buddy, int left, int top, int width)
{
    auto *label = new QLabel(text, this);
    label->setGeometry(TwipsRect(left, top, width, 285));
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(spoken(text));
    }
    return label;
}

NumericEdit *CalculatorWindow::makeInput(const QString &name, int decimals, double min, double max,
                                         std::function<void(double)> store)
{
    auto *e = new NumericEdit(this);
    e->setObjectName(name);
    e->setDecimals(decimals);
    e->setRange(min, max);
    e->setUnitPrefix(QString());
    styleInput(e, false);
    connect(e, &NumericEdit::valueChanged, this, [e, store] { store(Val(e->valueText())); });
    return e;
}

NumericEdit *CalculatorWindow::makeWholeInput(const QString &name, double min, double max,
                                              std::function<void(double)> store)
{
    auto *e = new LongEdit(this);
    e->setObjectName(name);
    e->setRange(min, max);
    e->setUnitPrefix(QString());
    styleInput(e, false);
    connect(e, &NumericEdit::valueChanged, this, [e, store] { store(Val(e->valueText())); });
    return e;
}

NumericEdit *CalculatorWindow::makeResult(const QString &name, int decimals)
{
    auto *e = new NumericEdit(this);
    e->setObjectName(name);
    e->setDecimals(decimals);
    e->setUnitPrefix(QString());
    e->setLargestShown(kLargestShownFigure);
    setResultLook(e, true);
    return e;
}

void CalculatorWindow::setResultLook(NumericEdit *edit, bool result)
{
    edit->setReadOnly(result);
    edit->setFocusPolicy(result ? Qt::NoFocus : Qt::StrongFocus);
    styleInput(edit, result);
}

QPushButton *CalculatorWindow::button(const QString &name, const QString &text, int left, int top, int width,
                                      int height)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAccessibleName(spoken(text));
    b->setGeometry(TwipsRect(left, top, width, height));
    return b;
}

void CalculatorWindow::rangeMessage(NumericEdit *edit, const QString &text, const QString &title)
{
    connect(edit, &EntryEdit::outOfRange, this, [this, edit, text, title] {
        const QPointer<QWidget> self(this);
        MsgBox(text, MsgButtons::Ok, MsgIcon::Critical, title);
        if (self && isVisible()) edit->setFocus(Qt::OtherFocusReason);
    });
}

void CalculatorWindow::reformatOnLeave(NumericEdit *edit)
{
    connect(edit, &EntryEdit::lostFocus, this, [edit] {
        const QString text = edit->valueText();
        if (Val(text) != 0) edit->setValueText(text);
        else edit->setValue(0);
        edit->deselect();
        edit->setCursorPosition(0);
    });
}

void CalculatorWindow::withHourglass(const std::function<void()> &work)
{
    setCursor(Qt::WaitCursor);
    work();
    unsetCursor();
}

bool CalculatorWindow::runPrintout(const CalculatorPrintout &printout, int target)
{
    if (!printout.ok()) {
        report::ShowPrintoutFailed(printout.error);
        return false;
    }
    ReportControl *control = MainReportControl();
    if (!control) {
        report::ShowPrintoutFailed("The report engine is not ready yet. Try again once the program has started.");
        return false;
    }
    return RunTemplate(*control, printout.templateLiteral, printout.title, target);
}

QString CalculatorPrintDb()
{
    return PrintDbPath();
}

} // namespace rz::calculators
