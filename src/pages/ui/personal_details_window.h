#pragma once
// Personal Details (page 1 of an assessment): the deceased, the assessment
// period, the executor's addresses and numbers, the bank account, the tax
// practitioner of this assessment and the default practitioner kept for all.
#include "platform/ui/child_window.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace rz {
class DateEdit;
class OptionGroup;
class TextEdit;

class frmPersDetails : public ChildWindow {
    Q_OBJECT
public:
    frmPersDetails();

    Qt::WindowFlags mdiFrameFlags() const override;

    // Calculate: the business schedule's total, the capital-gains totals,
    // then the assessment. Also run by OK.
    void cmdCalculate_Click();

    QTabWidget *SSIndexTab1;
    // Personal details
    TextEdit *txtLastName, *txtInitials, *txtFirst2Names, *txtOtherName, *txtTaxRefNo, *txtRedozozavTaxNo;
    DateEdit *dtDateBirth, *dtDateOfDeath, *dtAssStartDate, *dtAssEndDate;
    TextEdit *txtIDNumSelf, *txtPassportNoSelf;
    DateEdit *dtPassportIssueDate;
    TextEdit *txtPassportCountry;
    QRadioButton *optMarried[3];
    TextEdit *txtDescription;
    QPlainTextEdit *txtNote;
    // Executor
    TextEdit *Text10, *Text11, *Text12, *Text25, *Text13;
    QPushButton *cmdCopyAddress;
    TextEdit *Text14, *Text15, *Text16, *Text6, *Text17;
    TextEdit *Text1, *Text22, *txtFaxNoDialCode, *txtFaxNo, *txtTelBussDialCode, *Text8, *Text23;
    // Banking and practitioner
    TextEdit *Text20, *Text18;
    OptionGroup *optBankAccType;
    QRadioButton *optBankAccTypeButton[3];
    TextEdit *Text19, *Text21;
    TextEdit *txtPractNo, *txtPracTelNoDialCode, *txtPracTelNo;
    QPushButton *cmdUseDefault, *cmdEditDefault;
    QFrame *fraDefault;
    TextEdit *txtDefPractNo, *txtDefPracTelNoDialCode, *txtDefPracTelNo;
    QPushButton *cmdSaveDefault;
    // Buttons
    QPushButton *cmdOk, *cmdCalculate, *cmdHelp;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;
    bool onKeyPreview(QKeyEvent *event) override;

private:
    void buildPersonalTab(QWidget *tab);
    void buildExecutorTab(QWidget *tab);
    void buildBankingTab(QWidget *tab);
    void connectDates();
    void startDateRefused();
    void endDateRefused(bool outOfRange);
    void cmdCopyAddress_Click();
    void cmdUseDefault_Click();
    void cmdSaveDefault_Click();
};

} // namespace rz
