/*
 * The Personal Details entry page: three tabs of text, date and option controls that write
 * straight into the shared assessment variables in `g` as they change, each write also setting
 * `g.gDataChanged`. `onActivate` fills every control back from those variables and then restores
 * the change flag, because filling runs the same change handlers. `connectDates` keeps the
 * assessment period within the tax year and the start no later than the end; a refused period date
 * shows a message and either returns focus to the edit or, when the page is not visible, falls
 * back to the tax year's bound and recalculates. OK, Calculate, plain Enter and unloading all
 * recalculate the assessment. A default-practitioner frame covers the practitioner frame while it
 * is edited and is saved through `SaveDefaultPractitionerFromVariables`.
 */
#include "pages/ui/personal_details_window.h"

#include "engine/redozozav_engine.h"
#include "pages/default_practitioner.h"
#include "pages/personal_rules.h"
#include "pages/ui/page_layout.h"
#include "platform/common/number_rules.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/option_group.h"
#include "platform/controls/text_edit.h"
#include "platform/dialogs/dialogs.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace rz {

using namespace pages;

namespace {

// A sunken box frame placed in twips, with its bold heading 60 twips in from the frame's top-left
// and 120 twips narrower than the frame, leaving 60 on each side; for example, a 9135-wide frame
// gets a 9015-wide heading.
QFrame *sectionFrame(QWidget *parent, const QString &heading, int left, int top, int width, int height)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    PlaceTwips(frame, left, top, width, height);
    Heading(frame, heading, 60, 60, width - 120);
    return frame;
}

// A text box of the page: what is typed goes to its variable at once and
// marks the assessment changed.
TextEdit *textField(QWidget *parent, const char *name, int maxLength, int left, int top, int width,
                    QString &variable)
{
    auto *box = PlaceTwips(new TextEdit(maxLength, parent), left, top, width, 285);
    box->setObjectName(QLatin1String(name));
    // The lambda holds a reference to the variable, so the variable must outlive the box. Every
    // textChanged, including one raised by setText from code, rewrites the variable and sets the
    // change flag.
    QObject::connect(box, &QLineEdit::textChanged, box, [&variable](const QString &text) {
        variable = text;
        g.gDataChanged = 1;
    });
    return box;
}

// Every date edit is 1455 by 285 twips. min and max go unchanged to setRange, in the same units as
// the values the edit reports.
DateEdit *dateField(QWidget *parent, const char *name, int left, int top, double min, double max)
{
    auto *edit = PlaceTwips(new DateEdit(parent), left, top, 1455, 285);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(min, max);
    return edit;
}

// Rounds the edit's double with RoundEven and keeps the result as a 32-bit integer in a variant,
// the form in which the birth, death and passport-issue dates are stored.
QVariant daySerial(double value)
{
    return VariantLong(static_cast<std::int32_t>(RoundEven(value)));
}

} // namespace

// The three tabs are built before the bottom buttons because the tab chain runs on from txtNote to
// OK, Calculate and Help. connectDates runs last because it wires date edits that buildPersonalTab
// creates.
frmPersDetails::frmPersDetails()
{
    setWindowTitle(QStringLiteral("Personal Details"));
    // The page cannot be resized; mdiFrameFlags also drops the maximize button.
    setFixedSize(TwipsSize(9600, 7410));

    SSIndexTab1 = PlaceTwips(new QTabWidget(this), 60, 60, 9480, 6735);
    SSIndexTab1->setObjectName(QStringLiteral("SSIndexTab1"));
    auto *personal = new QWidget;
    auto *executor = new QWidget;
    auto *banking = new QWidget;
    SSIndexTab1->addTab(personal, QStringLiteral("Personal Details"));
    SSIndexTab1->addTab(executor, QStringLiteral("Executor's detail"));
    SSIndexTab1->addTab(banking, QStringLiteral("Banking/Preferred Cont. Details"));
    buildPersonalTab(personal);
    buildExecutorTab(executor);
    buildBankingTab(banking);

    cmdOk = PlaceTwips(new QPushButton(QStringLiteral("&OK"), this), 5100, 6915, 1335, 375);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCalculate = PlaceTwips(new QPushButton(QStringLiteral("&Calculate"), this), 6540, 6915, 1335, 375);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdHelp = PageHelpButton(this, 6915);
    setTabOrder(txtNote, cmdOk);
    setTabOrder(cmdOk, cmdCalculate);
    setTabOrder(cmdCalculate, cmdHelp);

    // OK runs the same recalculation as Calculate and only then unloads the page, so the figures
    // are current before it goes.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        cmdCalculate_Click();
        unloadMe();
    });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    connectDates();
}

// Two columns of fields inside one frame. Each caption is created after its field so that the
// field can be passed as its buddy. The caption is placed 15 twips below the field's top so its
// text lines up with the field's text.
void frmPersDetails::buildPersonalTab(QWidget *tab)
{
    QFrame *frame = sectionFrame(tab, QStringLiteral("     PERSONAL DETAILS"), 120, 120, 9135, 4170);
    constexpr int leftCaption = 240, leftField = 2280, rightCaption = 5040, rightField = 7380;
    auto caption = [frame](const char *text, int left, int top, QWidget *buddy) {
        Caption(frame, QString::fromLatin1(text), left, top + 15, 2235, 255, buddy);
    };

    // Each text field is bound to its assessment variable here. Tab movement follows the explicit
    // order set at the end of this method, not the order in which the fields are created.
    txtLastName = textField(frame, "txtLastName", 35, leftField, 420, 2655, g.gSurname);
    caption("Surname", leftCaption, 420, txtLastName);
    txtInitials = textField(frame, "txtInitials", 5, leftField, 780, 855, g.gPERS2);
    caption("Initials", leftCaption, 780, txtInitials);
    txtFirst2Names = textField(frame, "txtFirst2Names", 35, leftField, 1140, 2655, g.gFirst2Names);
    caption("First Two Names", leftCaption, 1140, txtFirst2Names);
    txtOtherName = textField(frame, "txtOtherName", 35, leftField, 1500, 2655, g.gOtherName);
    caption("Other name", leftCaption, 1500, txtOtherName);
    txtTaxRefNo = textField(frame, "txtTaxRefNo", 20, leftField, 1860, 2055, g.gPERS3);
    caption("Tax Ref No.", leftCaption, 1860, txtTaxRefNo);
    txtRedozozavTaxNo = textField(frame, "txtRedozozavTaxNo", 20, leftField, 2220, 2055, g.gRedozozavTaxNo);
    caption("Redozozav Tax No.", leftCaption, 2220, txtRedozozavTaxNo);

    // The birth, death and passport-issue dates share the kPersonalDate range, while the two
    // assessment period dates are limited to the tax year's start and end serials. Date edits are
    // not bound here; their handlers are set up in connectDates.
    dtDateBirth = dateField(frame, "dtDateBirth", rightField, 420, kPersonalDateMin, kPersonalDateMax);
    caption("Date of birth", rightCaption, 420, dtDateBirth);
    dtDateOfDeath = dateField(frame, "dtDateOfDeath", rightField, 780, kPersonalDateMin, kPersonalDateMax);
    caption("Date of death", rightCaption, 780, dtDateOfDeath);
    dtAssStartDate =
        dateField(frame, "dtAssStartDate", rightField, 1140, tax2020::kYearStartSerial, tax2020::kYearEndSerial);
    caption("Assessment Date Start", rightCaption, 1140, dtAssStartDate);
    dtAssEndDate =
        dateField(frame, "dtAssEndDate", rightField, 1500, tax2020::kYearStartSerial, tax2020::kYearEndSerial);
    caption("Assessment Date End", rightCaption, 1500, dtAssEndDate);

    txtIDNumSelf = textField(frame, "txtIDNumSelf", 13, leftField, 2580, 2055, g.gIDNumSelf);
    caption("I.D. number", leftCaption, 2580, txtIDNumSelf);
    txtPassportNoSelf = textField(frame, "txtPassportNoSelf", 16, leftField, 2940, 2055, g.gPassportNoSelf);
    caption("Passport no.", leftCaption, 2940, txtPassportNoSelf);
    dtPassportIssueDate =
        dateField(frame, "dtPassportIssueDate", leftField, 3300, kPersonalDateMin, kPersonalDateMax);
    caption("Passport issue date", leftCaption, 3300, dtPassportIssueDate);
    txtPassportCountry = textField(frame, "txtPassportCountry", 16, leftField, 3660, 2055, g.gPassportCountry);
    caption("Passport country", leftCaption, 3660, txtPassportCountry);

    // Marital status: an estate is assessed as not married; the other
    // options are shown but cannot be chosen.
    auto *marital = PlaceTwips(new QWidget(frame), 6780, 1980, 2295, 1020);
    marital->setObjectName(QStringLiteral("optMarried"));
    const char *maritalCaptions[] = {"Not married", "Married in c.o.p.", "Married out of c.o.p."};
    // The buttons stack 330 twips apart (tops 0, 330 and 660) inside a strip 1020 twips high. They
    // share one parent, so Qt's auto-exclusive radio buttons keep one checked. No signal of theirs
    // is connected, so the choice writes no variable.
    for (int i = 0; i < 3; ++i) {
        optMarried[i] = PlaceTwips(new QRadioButton(QString::fromLatin1(maritalCaptions[i]), marital), 0, i * 330,
                                   2295, 285);
        optMarried[i]->setObjectName(QStringLiteral("optMarried%1").arg(i));
        optMarried[i]->setEnabled(i == 0);
    }
    optMarried[0]->setChecked(true);
    // The caption's buddy is the only enabled option, so its mnemonic lands on a button that can
    // take focus.
    caption("Marital status", rightCaption, 1980, optMarried[0]);

    // Description and notes sit on the tab itself, below the frame, which ends at 120 + 4170 =
    // 4290 twips. They are shifted 120 twips right to match the frame's inset.
    txtDescription = textField(tab, "txtDescription", 40, leftField + 120, 4440, 4815, g.gDESC);
    Caption(tab, QStringLiteral("Description"), leftCaption + 120, 4455, 1995, 255, txtDescription);
    txtNote = PlaceTwips(new QPlainTextEdit(tab), leftField + 120, 4800, 6780, 1335);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the notes instead of inserting a tab character, which lets the tab chain pass
    // through them.
    txtNote->setTabChangesFocus(true);
    Caption(tab, QStringLiteral("Notes"), leftCaption + 120, 4815, 1995, 255, txtNote);
    // Each edit copies the whole plain text into gNote, so long notes are copied again on every
    // keystroke.
    connect(txtNote, &QPlainTextEdit::textChanged, this, [this] {
        g.gNote = txtNote->toPlainText();
        g.gDataChanged = 1;
    });

    // Chains Tab pairwise through the list, first to last. Only optMarried[0] is listed, because
    // the other two options are disabled.
    QWidget *order[] = {txtLastName,       txtInitials,         txtFirst2Names, txtOtherName,   txtTaxRefNo,
                        txtRedozozavTaxNo, dtDateBirth,         dtDateOfDeath,  dtAssStartDate, dtAssEndDate,
                        txtIDNumSelf,      txtPassportNoSelf,   dtPassportIssueDate, txtPassportCountry,
                        optMarried[0],     txtDescription,      txtNote};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void frmPersDetails::buildExecutorTab(QWidget *tab)
{
    QFrame *frame = sectionFrame(tab, QStringLiteral("     EXECUTOR"), 120, 120, 9135, 5835);
    constexpr int captionLeft = 240, fieldLeft = 2280;
    auto caption = [frame](const char *text, int left, int top, QWidget *buddy, int width = 1935) {
        Caption(frame, QString::fromLatin1(text), left, top + 15, width, 255, buddy);
    };
    // Returns the same box, so the call can wrap textField inline.
    auto named = [](TextEdit *box, const char *accessible) {
        box->setAccessibleName(QString::fromLatin1(accessible));
        return box;
    };

    Text10 = textField(frame, "Text10", 25, fieldLeft, 420, 3375, g.gPhsAdd1);
    caption("Physical Address", captionLeft, 420, Text10);
    Text11 = named(textField(frame, "Text11", 25, fieldLeft, 750, 3375, g.gPhsAdd2), "Physical Address line 2");
    Text12 = named(textField(frame, "Text12", 25, fieldLeft, 1080, 3375, g.gPhsAdd3), "Physical Address line 3");
    Text25 = named(textField(frame, "Text25", 18, fieldLeft, 1410, 2535, g.gPhsAdd3Half), "Physical Address line 4");
    Text13 = textField(frame, "Text13", 4, 6180, 1410, 735, g.gPhsAdd4);
    caption("Postal Code", 4920, 1410, Text13, 1215);

    // The copy button sits between the two address blocks and comes between them in the tab chain.
    cmdCopyAddress = PlaceTwips(new QPushButton(QStringLiteral("Click here if same as physical address"), frame),
                                fieldLeft, 1800, 4095, 345);
    cmdCopyAddress->setObjectName(QStringLiteral("cmdCopyAddress"));
    connect(cmdCopyAddress, &QPushButton::clicked, this, [this] { cmdCopyAddress_Click(); });

    Text14 = textField(frame, "Text14", 25, fieldLeft, 2280, 3375, g.gPostAdd1);
    caption("Postal address", captionLeft, 2280, Text14);
    Text15 = named(textField(frame, "Text15", 25, fieldLeft, 2610, 3375, g.gPostAdd2), "Postal address line 2");
    Text16 = named(textField(frame, "Text16", 25, fieldLeft, 2940, 3375, g.gPostAdd3), "Postal address line 3");
    Text6 = named(textField(frame, "Text6", 18, fieldLeft, 3270, 2535, g.gPostAdd3Half), "Postal address line 4");
    Text17 = textField(frame, "Text17", 4, 6180, 3270, 735, g.gPostAdd4);
    caption("Postal Code", 4920, 3270, Text17, 1215);

    // The contact person is kept with nothing: typing marks a change only.
    Text1 = PlaceTwips(new TextEdit(35, frame), fieldLeft, 3780, 3375, 285);
    Text1->setObjectName(QStringLiteral("Text1"));
    connect(Text1, &QLineEdit::textChanged, this, [] { g.gDataChanged = 1; });
    caption("Contact person", captionLeft, 3780, Text1);
    Text22 = textField(frame, "Text22", 10, fieldLeft, 4140, 1455, g.gCelPhone);
    caption("Cell no.", captionLeft, 4140, Text22);
    txtFaxNoDialCode = textField(frame, "txtFaxNoDialCode", 4, fieldLeft, 4500, 735, g.gFaxNoDialCode);
    caption("Fax no.", captionLeft, 4500, txtFaxNoDialCode);
    // The number box starts 825 twips right of the dial-code box, which is 735 wide, leaving a
    // 90-twip gap. The same spacing is used for the business telephone and both practitioner
    // telephone numbers.
    txtFaxNo = named(textField(frame, "txtFaxNo", 7, fieldLeft + 825, 4500, 1215, g.gFaxNo), "Fax no. number");
    txtTelBussDialCode = textField(frame, "txtTelBussDialCode", 4, fieldLeft, 4860, 735, g.gTelBussDialCode);
    caption("Bus tel no.", captionLeft, 4860, txtTelBussDialCode);
    Text8 = named(textField(frame, "Text8", 7, fieldLeft + 825, 4860, 1215, g.gTelWork), "Bus tel no. number");
    Text23 = textField(frame, "Text23", 45, fieldLeft, 5220, 5535, g.gEmail75);
    caption("E-Mail", captionLeft, 5220, Text23);

    // Text1 is in the chain although it stores nothing.
    QWidget *order[] = {Text10, Text11, Text12, Text25, Text13, cmdCopyAddress, Text14, Text15, Text16, Text6,
                        Text17, Text1,  Text22, txtFaxNoDialCode, txtFaxNo, txtTelBussDialCode, Text8, Text23};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Bank account details above a practitioner frame. A default-practitioner frame of identical
// geometry is stacked over the practitioner frame and hidden until Edit Default is pressed.
void frmPersDetails::buildBankingTab(QWidget *tab)
{
    QFrame *bank = sectionFrame(tab, QStringLiteral("     BANK ACCOUNT DETAILS"), 120, 120, 9135, 2295);
    constexpr int captionLeft = 240, fieldLeft = 2880;
    auto caption = [](QWidget *parent, const char *text, int left, int top, QWidget *buddy, int width = 2535) {
        Caption(parent, QString::fromLatin1(text), left, top + 15, width, 255, buddy);
    };

    Text20 = textField(bank, "Text20", 17, fieldLeft, 420, 2535, g.gAccNumber);
    caption(bank, "Account number", captionLeft, 420, Text20);
    Text18 = textField(bank, "Text18", 6, fieldLeft, 780, 1095, g.gBranchNumber);
    caption(bank, "Branch number", captionLeft, 780, Text18);
    // The group is owned by the page while its buttons are children of the strip. It supplies the
    // ids 0 to 2 that its clicked signal reports and that setChecked takes in onActivate.
    optBankAccType = new OptionGroup(this);
    // The three options stand in a strip of their own, the group screen
    // readers announce as "Type of acc.".
    auto *accountTypes = PlaceTwips(new QWidget(bank), fieldLeft, 1140, 3 * 1560, 285);
    accountTypes->setObjectName(QStringLiteral("fraBankAccType"));
    for (int i = 0; i < 3; ++i) {
        optBankAccTypeButton[i] =
            PlaceTwips(new OptionButton(AccountTypeCaption(i), accountTypes), i * 1560, 0, 1515, 285);
        optBankAccTypeButton[i]->setObjectName(QStringLiteral("optBankAccType%1").arg(i));
        optBankAccType->addButton(optBankAccTypeButton[i], i);
    }
    caption(bank, "Type of acc.", captionLeft, 1140, optBankAccTypeButton[0]);
    // The option's caption, not its index, is stored in gTypeAcc; onActivate maps it back with
    // AccountTypeOption.
    connect(optBankAccType, &OptionGroup::clicked, this, [](int option) {
        g.gTypeAcc = AccountTypeCaption(option);
        g.gDataChanged = 1;
    });
    Text19 = textField(bank, "Text19", 16, fieldLeft, 1500, 2535, g.gAccHolderName);
    caption(bank, "Name of Account Holder", captionLeft, 1500, Text19);
    Text21 = textField(bank, "Text21", 30, fieldLeft, 1860, 4095, g.gBankName);
    caption(bank, "Bank name", captionLeft, 1860, Text21);

    // The practitioner frame and the default frame are both built from these constants, so the
    // default frame covers the practitioner frame exactly.
    constexpr int practTop = 2535, practLeft = 120, practWidth = 9135, practHeight = 1815;
    constexpr int numberLeft = 4020;
    QFrame *practitioner =
        sectionFrame(tab, QStringLiteral("     TAX PRACTITIONER DETAILS"), practLeft, practTop, practWidth, practHeight);
    practitioner->setObjectName(QStringLiteral("Tax Practitioner Details"));
    const QString numbersOnly = QStringLiteral("Please enter numbers only");
    txtPractNo = textField(practitioner, "txtPractNo", 7, numberLeft, 420, 1095, g.gPractNo);
    txtPractNo->setToolTip(numbersOnly);
    caption(practitioner, "Tax Practitioner Registration No.", captionLeft, 420, txtPractNo, 3135);
    // The prefix label ends 45 twips short of the number box (4020 - 540 + 495 = 3975) and has no
    // buddy, so it takes no mnemonic.
    Caption(practitioner, QStringLiteral("PR -"), numberLeft - 540, 435, 495);
    txtPracTelNoDialCode = textField(practitioner, "txtPracTelNoDialCode", 4, numberLeft, 780, 735, g.gPracTelNoDialCode);
    caption(practitioner, "Tax Practitioner's Tel No.", captionLeft, 780, txtPracTelNoDialCode, 3135);
    txtPracTelNo = textField(practitioner, "txtPracTelNo", 7, numberLeft + 825, 780, 1215, g.gtxtPracTelNo);
    txtPracTelNo->setAccessibleName(QStringLiteral("Tax Practitioner's Tel No. number"));
    cmdUseDefault = PlaceTwips(new QPushButton(QStringLiteral("&Use Default"), practitioner), captionLeft, 1260, 1815, 375);
    cmdUseDefault->setObjectName(QStringLiteral("cmdUseDefault"));
    cmdEditDefault = PlaceTwips(new QPushButton(QStringLiteral("&Edit Default"), practitioner), 2175, 1260, 1815, 375);
    cmdEditDefault->setObjectName(QStringLiteral("cmdEditDefault"));

    // The default practitioner's frame lies over the practitioner's frame
    // while it is edited.
    fraDefault = sectionFrame(tab, QStringLiteral("     DEFAULT:- TAX PRACTITIONER DETAILS"), practLeft, practTop,
                              practWidth, practHeight);
    fraDefault->setObjectName(QStringLiteral("fraDefault"));
    // A filled background keeps the practitioner frame underneath from showing through while the
    // default frame is shown.
    fraDefault->setAutoFillBackground(true);
    txtDefPractNo = textField(fraDefault, "txtDefPractNo", 7, numberLeft, 420, 1095, g.gDefPractNo);
    txtDefPractNo->setToolTip(numbersOnly);
    caption(fraDefault, "Tax Practitioner Registration No.", captionLeft, 420, txtDefPractNo, 3135);
    // Same captions as the assessment's own practitioner: named apart.
    txtDefPractNo->setAccessibleName(QStringLiteral("Default Tax Practitioner Registration No."));
    Caption(fraDefault, QStringLiteral("PR -"), numberLeft - 540, 435, 495);
    txtDefPracTelNoDialCode =
        textField(fraDefault, "txtDefPracTelNoDialCode", 4, numberLeft, 780, 735, g.gDefPracTelNoDialCode);
    caption(fraDefault, "Tax Practitioner's Tel No.", captionLeft, 780, txtDefPracTelNoDialCode, 3135);
    txtDefPracTelNoDialCode->setAccessibleName(QStringLiteral("Default Tax Practitioner's Tel No."));
    txtDefPracTelNo = textField(fraDefault, "txtDefPracTelNo", 7, numberLeft + 825, 780, 1215, g.gDefPracTelNo);
    txtDefPracTelNo->setAccessibleName(QStringLiteral("Default Tax Practitioner's Tel No. number"));
    // "&&" shows a single "&"; the first "&" makes S the mnemonic.
    cmdSaveDefault = PlaceTwips(new QPushButton(QStringLiteral("&Save && Close Default Editing"), fraDefault),
                                captionLeft, 1260, 3135, 375);
    cmdSaveDefault->setObjectName(QStringLiteral("cmdSaveDefault"));
    // Hidden from the start: Edit Default shows and raises the frame, and only Save & Close hides
    // it again.
    fraDefault->hide();
    // Escape leaves by the frame's only way out.
    addPanel(fraDefault, cmdSaveDefault);

    connect(cmdUseDefault, &QPushButton::clicked, this, [this] { cmdUseDefault_Click(); });
    // raise puts the frame above its sibling practitioner frame so its controls receive the
    // clicks.
    connect(cmdEditDefault, &QPushButton::clicked, this, [this] {
        fraDefault->setVisible(true);
        fraDefault->raise();
    });
    connect(cmdSaveDefault, &QPushButton::clicked, this, [this] { cmdSaveDefault_Click(); });

    // The default frame's controls are in the chain even while the frame is hidden; hidden widgets
    // take no focus, so Tab passes over them until the frame is shown.
    QWidget *order[] = {Text20,       Text18, optBankAccTypeButton[0], optBankAccTypeButton[1],
                        optBankAccTypeButton[2], Text19, Text21, txtPractNo, txtPracTelNoDialCode, txtPracTelNo,
                        cmdUseDefault, cmdEditDefault, txtDefPractNo, txtDefPracTelNoDialCode, txtDefPracTelNo,
                        cmdSaveDefault};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Wires the date edits to their variables and sets the rules for the period dates. The constructor
// calls it once, after all three tabs exist.
void frmPersDetails::connectDates()
{
    const std::pair<DateEdit *, QVariant *> personalDates[] = {
        {dtDateBirth, &g.gDateOfBirth}, {dtDateOfDeath, &g.gDateOfDeath}, {dtPassportIssueDate, &g.gPassportIssueDate}};
    for (const auto &[edit, variable] : personalDates) {
        // Each personal date writes its rounded value on every change, including changes made by
        // onActivate.
        connect(edit, &DateEdit::valueChanged, this, [variable](double value) {
            *variable = daySerial(value);
            g.gDataChanged = 1;
        });
    }

    // An emptied birth date brings no message. The modal message box runs its own event loop,
    // during which the page could be deleted, so the QPointer guards the focus call made after it.
    connect(dtDateBirth, &DateEdit::invalidEntry, this, [this] {
        if (dtDateBirth->value() == DateEdit::kEmpty) return;
        const QPointer<QWidget> self(this);
        MsgBox(QString::fromLatin1(kInvalidBirthDateText), MsgButtons::Ok, MsgIcon::Critical,
               QString::fromLatin1(kInvalidDateTitle));
        if (self) FocusIfVisible(this, dtDateBirth);
    });
    // The age kept in gPERS5 is recomputed from the birth date each time the edit loses focus,
    // from both its value and its text.
    connect(dtDateBirth, &DateEdit::lostFocus, this,
            [this] { g.gPERS5 = AgeAtYearEnd(dtDateBirth->value(), dtDateBirth->dateText()); });

    // The period: the start never after the end, the end never before the
    // start. An emptied period date is refused like a wrong one, so the
    // assessment always has a period.
    connect(dtAssStartDate, &DateEdit::gotFocus, this, [this] { dtAssStartDate->setMaximum(dtAssEndDate->value()); });
    // The same rule applies in the other direction: the end edit's minimum becomes the start's
    // value when the end takes focus. The limits are reset only on focus, so each edit is checked
    // against the other date as it was last left.
    connect(dtAssEndDate, &DateEdit::gotFocus, this, [this] { dtAssEndDate->setMinimum(dtAssStartDate->value()); });
    // An emptied start is put back to the stored gPERS9 before it is refused, so the edit and the
    // stored start stay equal.
    connect(dtAssStartDate, &DateEdit::valueChanged, this, [this](double value) {
        if (value == DateEdit::kEmpty) {
            dtAssStartDate->setValue(g.gPERS9);
            startDateRefused();
            return;
        }
        // Only a real value marks the start as set by the user and is stored, rounded.
        g.gAssStartDateSet = 1;
        g.gPERS9 = RoundEven(value);
        g.gDataChanged = 1;
    });
    // Same rule as the start: an emptied end is restored from gPERS10 and refused as an invalid
    // entry (false), so no year-end value is forced on it.
    connect(dtAssEndDate, &DateEdit::valueChanged, this, [this](double value) {
        if (value == DateEdit::kEmpty) {
            dtAssEndDate->setValue(g.gPERS10);
            endDateRefused(false);
            return;
        }
        g.gAssEndDateSet = 1;
        g.gPERS10 = RoundEven(value);
        g.gDataChanged = 1;
    });
    // A start date that is invalid or outside its limits is refused the same way. An end date
    // outside its limits passes true, so the year end is imposed instead of just asking again.
    connect(dtAssStartDate, &DateEdit::invalidEntry, this, [this] { startDateRefused(); });
    connect(dtAssStartDate, &DateEdit::outOfRange, this, [this] { startDateRefused(); });
    connect(dtAssEndDate, &DateEdit::invalidEntry, this, [this] { endDateRefused(false); });
    connect(dtAssEndDate, &DateEdit::outOfRange, this, [this] { endDateRefused(true); });
}

// Shows the period message. If the page still exists and is visible, focus returns to the start
// edit for another try; otherwise the start falls back to the tax year's start and the assessment
// is recalculated. The && tests self first, so isVisible is never called on a deleted page.
void frmPersDetails::startDateRefused()
{
    const QPointer<QWidget> self(this);
    MsgBox(QString::fromLatin1(kIncorrectPeriodText), MsgButtons::Ok, MsgIcon::Critical,
           QString::fromLatin1(kIncorrectDateTitle));
    if (self && isVisible()) {
        dtAssStartDate->setFocus(Qt::OtherFocusReason);
    } else {
        g.gPERS9 = tax2020::kYearStartSerial;
        Calculations::CalculateAssessment();
    }
}

// When the page is hidden, only an invalid entry shows the message; in both cases the end falls
// back to the year end and the assessment is recalculated. When visible, an out-of-range end is
// replaced by the year end and marked set, then focus moves to the end edit before the message is
// shown.
void frmPersDetails::endDateRefused(bool outOfRange)
{
    if (!isVisible()) {
        if (!outOfRange)
            MsgBox(QString::fromLatin1(kIncorrectPeriodText), MsgButtons::Ok, MsgIcon::Critical,
                   QString::fromLatin1(kIncorrectDateTitle));
        g.gPERS10 = tax2020::kYearEndSerial;
        Calculations::CalculateAssessment();
        return;
    }
    if (outOfRange) {
        // The year end stands, whether or not the edit showed it already.
        dtAssEndDate->setValue(tax2020::kYearEndSerial);
        g.gAssEndDateSet = 1;
        g.gPERS10 = tax2020::kYearEndSerial;
        g.gDataChanged = 1;
    }
    dtAssEndDate->setFocus(Qt::OtherFocusReason);
    MsgBox(QString::fromLatin1(kIncorrectPeriodText), MsgButtons::Ok, MsgIcon::Critical,
           QString::fromLatin1(kIncorrectDateTitle));
}

// The page has a fixed size, so its MDI frame loses the maximize button and keeps every other
// flag.
Qt::WindowFlags frmPersDetails::mdiFrameFlags() const
{
    return ChildWindow::mdiFrameFlags() & ~Qt::WindowMaximizeButtonHint;
}

void frmPersDetails::onLoad()
{
    // The designed place: the frame's top-left corner.
    moveTwips(0, 0);
}

// Runs each time the page is activated and reloads every control, so edits made to `g` elsewhere
// appear here.
void frmPersDetails::onActivate()
{
    // Filling the controls runs their change handlers, which write the same
    // values back; showing the page is no change of the assessment.
    const std::int16_t changed = g.gDataChanged;
    auto &v = g;
    txtLastName->setText(v.gSurname);
    txtInitials->setText(v.gPERS2);
    txtFirst2Names->setText(v.gFirst2Names);
    txtTaxRefNo->setText(v.gPERS3);
    txtOtherName->setText(v.gOtherName);
    txtRedozozavTaxNo->setText(v.gRedozozavTaxNo);
    txtPassportCountry->setText(v.gPassportCountry);
    dtAssStartDate->setValue(v.gPERS9);
    dtAssEndDate->setValue(v.gPERS10);
    txtDescription->setText(v.gDESC);
    // The notes are only replaced when they differ, since setPlainText resets the cursor and the
    // undo history.
    if (txtNote->toPlainText() != v.gNote) txtNote->setPlainText(v.gNote);
    txtIDNumSelf->setText(v.gIDNumSelf);

    const std::pair<DateEdit *, const QVariant *> personalDates[] = {
        {dtDateBirth, &v.gDateOfBirth}, {dtDateOfDeath, &v.gDateOfDeath}, {dtPassportIssueDate, &v.gPassportIssueDate}};
    // A stored date is shown only when IsShownPersonalDate accepts it; otherwise the edit keeps
    // whatever it held.
    for (const auto &[edit, stored] : personalDates)
        if (IsShownPersonalDate(*stored)) edit->setValue(stored->toDouble());

    Text8->setText(v.gTelWork);
    Text22->setText(v.gCelPhone);
    Text23->setText(v.gEmail75);
    Text10->setText(v.gPhsAdd1);
    Text11->setText(v.gPhsAdd2);
    Text12->setText(v.gPhsAdd3);
    Text13->setText(v.gPhsAdd4);
    Text14->setText(v.gPostAdd1);
    Text15->setText(v.gPostAdd2);
    Text16->setText(v.gPostAdd3);
    Text17->setText(v.gPostAdd4);
    Text18->setText(v.gBranchNumber);
    Text19->setText(v.gAccHolderName);
    Text20->setText(v.gAccNumber);
    Text21->setText(v.gBankName);

    // An account type that maps to no option (below 0) leaves the group's current selection
    // untouched.
    if (const int option = AccountTypeOption(v.gTypeAcc); option >= 0) optBankAccType->setChecked(option);

    txtPassportNoSelf->setText(v.gPassportNoSelf);
    txtFaxNo->setText(v.gFaxNo);
    txtFaxNoDialCode->setText(v.gFaxNoDialCode);
    txtTelBussDialCode->setText(v.gTelBussDialCode);
    Text6->setText(v.gPostAdd3Half);
    Text25->setText(v.gPhsAdd3Half);
    txtPractNo->setText(v.gPractNo);
    txtPracTelNoDialCode->setText(v.gPracTelNoDialCode);
    txtPracTelNo->setText(v.gtxtPracTelNo);
    txtDefPractNo->setText(v.gDefPractNo);
    txtDefPracTelNoDialCode->setText(v.gDefPracTelNoDialCode);
    txtDefPracTelNo->setText(v.gDefPracTelNo);

    // Puts back the flag saved at entry, undoing the changes the fill's handlers reported.
    g.gDataChanged = changed;
}

// The business schedule and capital-gains totals are recalculated first, so the assessment is
// computed from current totals.
void frmPersDetails::cmdCalculate_Click()
{
    RecalculateBusinessScheduleTotal();
    RecalculateCapitalGainsTotals();
    Calculations::CalculateAssessment();
}

// Returns true when it consumes the key. Only plain Enter, from either the main keyboard or the
// keypad, is handled; with Shift, Ctrl or Alt held the key passes on unchanged.
bool frmPersDetails::onKeyPreview(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // Enter on a button presses it: the second Enter, on OK, closes the page.
    if (qobject_cast<QPushButton *>(focusWidget())) return false;
    // Recalculation happens before the notes check, so Enter in the notes also recalculates.
    Calculations::CalculateAssessment();
    // In the notes Enter still starts a new line; elsewhere the focus goes
    // to OK, ready for a second Enter to press it.
    if (focusWidget() == txtNote) return false;
    cmdOk->setFocus(Qt::OtherFocusReason);
    return true;
}

// Recalculates so the closing page's figures reach the assessment, then hides the page rather than
// deleting it here.
void frmPersDetails::onUnload()
{
    Calculations::CalculateAssessment();
    hide();
}

// PostalFromPhysical turns the five physical fields into a postal address. Writing through setText
// lets each postal box's handler store its variable and mark the change.
void frmPersDetails::cmdCopyAddress_Click()
{
    const Address postal =
        PostalFromPhysical({Text10->text(), Text11->text(), Text12->text(), Text25->text(), Text13->text()});
    Text14->setText(postal.line1);
    Text15->setText(postal.line2);
    Text16->setText(postal.line3);
    Text6->setText(postal.line4);
    Text17->setText(postal.code);
}

// Each variable is set before its box, so the result is the same whether or not setText raises a
// change.
void frmPersDetails::cmdUseDefault_Click()
{
    g.gPractNo = g.gDefPractNo;
    txtPractNo->setText(g.gPractNo);
    g.gPracTelNoDialCode = g.gDefPracTelNoDialCode;
    txtPracTelNoDialCode->setText(g.gPracTelNoDialCode);
    g.gtxtPracTelNo = g.gDefPracTelNo;
    txtPracTelNo->setText(g.gtxtPracTelNo);
    // Text written that the boxes already held raises no change: using the
    // default is a change all the same.
    g.gDataChanged = 1;
}

// Hides the frame first, then saves from the gDef variables, which the default boxes filled as
// they were typed. On failure the frame stays hidden and the message shows the returned error; the
// typed values remain in the variables.
void frmPersDetails::cmdSaveDefault_Click()
{
    fraDefault->hide();
    const SaveOutcome outcome = SaveDefaultPractitionerFromVariables();
    if (!outcome.ok)
        MsgBox(outcome.error, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Default Not Saved"));
}

} // namespace rz
