#include "printing/ui/frm_form_gen.h"

#include "engine/assessment_variables.h"
#include "platform/common/decimal_comma.h"
#include "platform/common/number_rules.h"
#include "platform/controls/long_edit.h"
#include "platform/controls/spin_button.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/report_printer.h"
#include "platform/ui/twips.h"
#include "printing/form_generator.h"
#include "printing/ui/report_control.h"
#include "platform/application/program_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rz {

namespace {

// Client area in twips.
constexpr int kClientWidth = 6660;
constexpr int kClientHeight = 3000;

QFont windowFont()
{
    QFont f("MS Sans Serif");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// The caption as a screen reader says it: no access key, no run of blanks,
// no closing colon.
QString spoken(const QString &caption)
{
    QString s = caption;
    s.remove('&');
    s = s.simplified();
    if (s.endsWith(':')) s.chop(1);
    return s.trimmed();
}

// A list that, like the original's, has no current entry until one is
// chosen: taking the focus does not make the first entry current. From no
// entry the keys go where they say: End to the last entry, Page Down a page
// down from the top, Home and the arrows to the first.
class FormList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (currentIndex().isValid() || count() == 0) return QListWidget::moveCursor(action, modifiers);
        // Qt's list takes any key from no entry to the first row.
        switch (action) {
        case MoveEnd: return indexFromItem(item(count() - 1));
        case MovePageDown:
            selectionModel()->setCurrentIndex(indexFromItem(item(0)), QItemSelectionModel::NoUpdate);
            return QListWidget::moveCursor(action, modifiers);
        default: return indexFromItem(item(0));
        }
    }

    void focusInEvent(QFocusEvent *event) override
    {
        const bool nothingChosen = selectedItems().isEmpty();
        QListWidget::focusInEvent(event);
        if (nothingChosen && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
};

QString mainDbPath()
{
    return g.gMainDbPath.isEmpty() ? BesideProgram("ZNVadid2020.Mdb") : g.gMainDbPath;
}

} // namespace

frmFormGen::frmFormGen()
{
    setWindowTitle(kCaption);
    setFont(windowFont());
    setFixedSize(TwipsSize(kClientWidth, kClientHeight));

    const char *captions[4] = {"Select a form                      :", "Form selected                     :",
                               "Number of copies                :",
                               "This value only applies to printing directly to the printer"};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(captions[i], this);
        label->setObjectName(QString("Label1_%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        Label1[i] = label;
    }
    Label1[0]->setGeometry(TwipsRect(240, 120, 2535, 255));
    Label1[1]->setGeometry(TwipsRect(240, 1200, 2535, 255));
    Label1[2]->setGeometry(TwipsRect(240, 1680, 2535, 255));
    // Our sans-serif runs wider than the original's: a caption may take the
    // room up to its field, and is drawn a little narrower if it still does
    // not fit, so its closing colon is never cut off.
    for (int i = 0; i < 3; ++i) {
        QLabel *label = Label1[i];
        const int room = Twips(2880 - 240) - 4;
        label->resize(std::max(label->width(), std::min(room, label->sizeHint().width())), label->height());
        if (const int wanted = label->sizeHint().width(); wanted > room) {
            QFont narrower = label->font();
            narrower.setStretch(std::max(75, room * 100 / wanted));
            label->setFont(narrower);
        }
    }
    // The note beside the copies runs over as many lines as it needs, down
    // to the buttons.
    Label1[3]->setWordWrap(true);
    Label1[3]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1[3]->setGeometry(TwipsRect(3840, 1620, 2535, 2280 - 1620 - 30));

    List1 = new FormList(this);
    List1->setObjectName("List1");
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setGeometry(TwipsRect(2880, 120, 3615, 1035));

    txtFormSelected = new QLineEdit(this);
    txtFormSelected->setObjectName("txtFormSelected");
    txtFormSelected->setReadOnly(true);
    txtFormSelected->setStyleSheet("background-color: #FFFF00;");
    txtFormSelected->setGeometry(TwipsRect(2880, 1200, 3615, 285));

    numCopies = new LongEdit(this);
    numCopies->setObjectName("numCopies");
    numCopies->setDisplayMask("#0");
    numCopies->setRange(kMinCopies, kMaxCopies);
    numCopies->setLongValue(1);
    numCopies->setToolTip(kCopiesTip);
    numCopies->setGeometry(TwipsRect(2880, 1665, 375, 285));

    spCopies = new SpinButton(this);
    spCopies->setObjectName("spCopies");
    spCopies->setEdit(numCopies);
    spCopies->setToolTip(kCopiesTip);
    spCopies->setAccessibleName("Number of copies up and down");
    spCopies->setGeometry(TwipsRect(3360, 1560, 375, 495));

    auto button = [this](const char *name, const QString &caption, int left, int width) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAccessibleName(spoken(caption));
        b->setAutoDefault(false);
        b->setGeometry(TwipsRect(left, 2280, width, 540));
        return b;
    };
    CSCmdBtn2 = button("CSCmdBtn2", "&OK", 240, 735);
    cmdPD = button("cmdPD", "P&rint directly to printer ", 1080, 2655);
    cmdVR = button("cmdVR", "&View/Export report ", 3840, 2655);

    // Designed hidden below the client area; nothing shows it or ticks it.
    Check1 = new QCheckBox("Include Header and Footer  :", this);
    Check1->setObjectName("Check1");
    Check1->setAccessibleName(spoken(Check1->text()));
    Check1->setGeometry(TwipsRect(240, 3360, 2850, 375));
    Check1->setChecked(false);
    Check1->hide();

    const std::pair<QLabel *, QWidget *> buddies[] = {
        {Label1[0], List1}, {Label1[1], txtFormSelected}, {Label1[2], numCopies}};
    for (auto [label, buddy] : buddies) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(spoken(label->text()));
    }

    // Tab order as designed: OK, the list, the copies, (the hidden box), the
    // two print buttons, the selected-form box.
    QWidget *const order[] = {CSCmdBtn2, List1, numCopies, Check1, cmdPD, cmdVR, txtFormSelected};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(List1, &QListWidget::itemSelectionChanged, this, &frmFormGen::List1_Click);
    connect(numCopies, &EntryEdit::outOfRange, this, [this] { numCopies->setLongValue(1); });
    connect(numCopies, &EntryEdit::invalidEntry, this, [this] { numCopies->setLongValue(1); });
    connect(spCopies, &SpinButton::down, this, &frmFormGen::spCopies_SpinDown);
    connect(spCopies, &SpinButton::up, this, &frmFormGen::spCopies_SpinUp);
    connect(CSCmdBtn2, &QPushButton::clicked, this, &frmFormGen::CSCmdBtn2_Click);
    connect(cmdPD, &QPushButton::clicked, this, &frmFormGen::cmdPD_Click);
    connect(cmdVR, &QPushButton::clicked, this, &frmFormGen::cmdVR_Click);
}

Qt::WindowFlags frmFormGen::mdiFrameFlags() const
{
    // Fixed single border: a close box, no minimise or maximise button.
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

void frmFormGen::onLoad()
{
    Form_Load();
}

void frmFormGen::Form_Load()
{
    for (const FormGenForm &form : kFormGenForms) List1->addItem(QString::fromLatin1(form.listEntry));
}

void frmFormGen::onActivate()
{
    List1->setFocus(Qt::OtherFocusReason);
}

bool frmFormGen::focusNextPrevChild(bool next)
{
    QWidget *current = QApplication::focusWidget();
    if (!current || !isAncestorOf(current)) return ChildWindow::focusNextPrevChild(next);
    // The focus chain runs on through the frame's other widgets; take the
    // next of this window's own controls that Tab stops at.
    QWidget *w = current;
    for (int guard = 0; guard < 10000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == current) break;
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void frmFormGen::List1_Click()
{
    const QList<QListWidgetItem *> chosen = List1->selectedItems();
    if (!chosen.isEmpty()) txtFormSelected->setText(chosen.first()->text());
}

void frmFormGen::spCopies_SpinDown()
{
    spin(-1);
}

void frmFormGen::spCopies_SpinUp()
{
    spin(+1);
}

void frmFormGen::spin(int step)
{
    // A comma or a decimal typed in the count is refused with its message
    // first: the leading-number rule would read "1,5" as 1 and "1.5" as 2.
    if (ReadDecimals(numCopies->text(), numCopies->decimals()).refused && !numCopies->commit()) return;
    // The edit's text as it stands, typed or not, by the leading-number rule.
    const double read = Val(numCopies->text());
    if (read == 0) return;
    int copies = kMinCopies;
    if (const auto counter = ToInt16(read)) { // halves to even
        copiesCounter_ = *counter;
        copies = copiesCounter_ + step;
        if (step < 0 && copies == 0) {
            Beep();
            copies = kMaxCopies;
        } else if (step > 0 && copies > kMaxCopies) {
            copies = kMinCopies;
        }
    }
    // A figure beyond the counter, or a step that leaves 1 to 99 (from a
    // typed figure outside it), starts again at one copy.
    if (copies < kMinCopies || copies > kMaxCopies) copies = kMinCopies;
    copiesCounter_ = static_cast<std::int16_t>(copies);
    numCopies->setLongValue(copiesCounter_);
}

void frmFormGen::CSCmdBtn2_Click()
{
    unloadMe();
}

void frmFormGen::cmdPD_Click()
{
    run(ReportControl::kToPrinter);
}

void frmFormGen::cmdVR_Click()
{
    run(ReportControl::kToWindow);
}

void frmFormGen::run(int target)
{
    // A figure still being typed counts (a button reached by its access key
    // leaves the focus in the edit).
    numCopies->commit();

    // 1. No form chosen yet: nothing at all.
    const QString selected = txtFormSelected->text();
    if (selected.isEmpty()) return;

    // Everything the run needs is checked before a table is touched, so a
    // printout that cannot be made leaves FormGen.mdb as it was.
    ReportControl *control = MainReportControl();
    if (!control) {
        report::ShowPrintoutFailed("The report engine is not ready yet. Try again once the program has started.");
        return;
    }
    const QString templatePath = TemplatePath(kFormGenTemplate);
    if (!QFileInfo(templatePath).isFile()) {
        report::ShowPrintoutFailed(QString("The report template \"%1\" was not found in the program folder.")
                                       .arg(QFileInfo(templatePath).fileName()));
        return;
    }
    const int form = FormGenFormIndex(selected);
    if (form < 0) {
        report::ShowPrintoutFailed(QString("\"%1\" is not one of the standard forms.").arg(selected));
        return;
    }

    // 2. The header and footer lines, only when they are included.
    std::optional<HeadFootValues> lines;
    if (Check1->checkState() == Qt::Checked) {
        HeadFootValues read;
        if (const QString why = ReadHeadFootValues(mainDbPath(), &read); !why.isEmpty()) {
            report::ShowPrintoutFailed(why);
            return;
        }
        lines = read;
    }
    // 2 and 3 in one transaction: HeadFoot, then the form's lines.
    if (const QString why = FillFormGenerator(FormGenDbPath(), form, lines); !why.isEmpty()) {
        report::ShowPrintoutFailed(why);
        return;
    }

    // 4 and 5: the report control, in its fixed order.
    control->setReportFileName(templatePath);
    if (target == ReportControl::kToPrinter) {
        const qint32 value = numCopies->longValue();
        const int copies = value >= kMinCopies && value <= kMaxCopies ? value : kMinCopies;
        control->setCopiesToPrinter(copies);
        control->setDestination(ReportControl::kToPrinter);
        control->setAction(ReportControl::kRunNow);
        // Later direct printouts from other windows come out once.
        control->setCopiesToPrinter(1);
    } else {
        control->setWindowTitle(FormGenPreviewTitle(selected));
        control->setDestination(ReportControl::kToWindow);
        control->setAction(ReportControl::kRunNow);
    }
}

} // namespace rz
