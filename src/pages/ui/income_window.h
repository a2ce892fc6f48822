#pragma once
// Income Details (page 2 of an assessment): local income, interest, foreign
// income and credits, capital gains, other receipts, non-taxable income and
// local dividends. The fourth tab holds the business, trade and rental
// schedule, which its own subsystem fills.
#include "platform/ui/child_window.h"

#include "engine/assessment_variables.h"

#include <QList>
#include <QMap>

#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace rz {
class MarkLabel;
class MemoEdit;
class NumericEdit;
class YesNoOptions;
class YesNoTextOptions;

namespace pages {
class InfoPanel;
}

class frmIncome : public ChildWindow {
    Q_OBJECT
public:
    frmIncome();

    // Shows each itemised field's tick and lock (or cross and unlock) by its
    // flag; the itemise editor runs it when it hands its totals back.
    Q_INVOKABLE void ShowItemisedMarks();

    Qt::WindowFlags mdiFrameFlags() const override;

    // Calculate: the net foreign business income from its parts, then the
    // assessment (not the business schedule or the capital gains).
    void cmdCalculate_Click();
    // Opens the itemise editor (index 10: the capital-gains window).
    void cmdItemise_Click(int index);
    // Shows an information text in the panel (indexes 11 and 12 serve the
    // business tab).
    void cmdInfo_Click(int index);

    QTabWidget *SSIndexTab1;
    QWidget *businessTab; // the fourth tab, built by the business schedule
    // Income
    NumericEdit *numLocIncome, *numLocTaxPaid, *numAssLossBFInc, *numAssLossEntered, *numInterestInc4201;
    // Foreign income
    NumericEdit *num4218ForInterest, *num4216ForDivInc, *num4222ProfBuss, *num4223LossBuss, *num0192ProfFarm,
        *num0193LossFarm, *num4228ProfOther, *num4229LossOther, *num4230ProfCFC, *num4113ForTaxCreditInterest,
        *num4112ForTaxCreditDiv, *num4111ForTaxCredit;
    // Capital gain and other receipts
    NumericEdit *num4250CapGain, *num4251CapGain, *num4252ForeignCapGain, *num4253ForeignCapGain, *numQYCGTTotal,
        *numCarryOverCapGain, *num4114ForCGTDed, *numRoyal4212, *numRoyal4213, *numOther4214, *numRET4238,
        *numFarmProfitLoss, *numLBTIncome, *numLocDivTaxFree, *numTaxFreeDivs;
    YesNoOptions *optRoyaltyRingFence; // optRoyaltyRingFenceYes / No
    YesNoOptions *optFarmRingFence;    // optFarmRingFenceYes / No
    QLabel *lblRoyaltyRingFence;       // Label1(95)
    QLabel *lblFarmRingFence;          // Label1(91)
    QLabel *lblNumberOfLBT[3];
    QMap<int, QPushButton *> cmdItemise; // 1, 2, 4 .. 14
    QMap<int, MarkLabel *> Image1;       // 1, 3 .. 14
    QMap<int, QPushButton *> cmdInfo;    // 0, 4, 5, 6 (hidden), 7 .. 10
    pages::InfoPanel *fraInfo;
    QPushButton *cmdOk, *cmdCalculate, *cmdHelp;

    // ---- The business, trade and rental schedule (fourth tab) ----
    // Recomputes the entry on display, re-adds the schedule, shows the
    // results and runs the assessment. A profitable entry is never left
    // ring-fenced.
    void LBTCALC();
    // Every entry and the total, shown nowhere (the schedule's own routine).
    void GLOBAL_LBTCALC();
    // Prints every entry to the target the print options last chose.
    bool LBTPrint();
    // Shows element gLBTIndex in the fields; the three computed edits other
    // than the gross profit may be left out.
    void ShowLBTEntry(bool withComputed = true);
    // 1 enables, 0 disables every entry field, its captions and the look-up
    // button; any other mode does nothing.
    void EnableLBTEntryControls(int mode);
    void cmdBack_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdForward_Click();
    void cmdCalculateLBT_Click();

    QTabWidget *LBTIndexTab;
    QList<QLabel *> lblLBT; // every caption and heading of the three pages; 0 is "Description"
    MemoEdit *txtDescription, *txtIncomeDescript, *txtExpenDescript, *txtAdjustmentsDescript,
        *txtAdjustAllowedDescript;
    NumericEdit *txtUniqIdent, *numSourceCodeLBTP;
    NumericEdit *numLBTIncomeC[4];
    NumericEdit *numLBTExpenditure[24];
    NumericEdit *numGrossProfit, *numAccountingProfLoss, *numTaxableProfLoss, *numTotalForTaxation, *numAssLossBF;
    QMap<QString, NumericEdit *> lbtEdits; // every amount edit of an entry by its name
    YesNoTextOptions *optRingFence, *optExpDiscSciTech, *optDevDesCompProg, *optCapExp, *optRecGovGrantRD,
        *optSubQuestSciTech, *optClaimDeds12n;
    QPushButton *cmdBack, *cmdAdd, *cmdDelete, *cmdForward, *cmdCalculateLBT, *cmdLBTPrint;
    QPushButton *cmdLBTSourceCodeLookUp, *cmdLBTCloseLookUp;
    QFrame *fraLBTLookUp;
    QListWidget *LBTList1;
    QFrame *fraLBTPrint;
    QPushButton *cmdLBTPD, *cmdLBTVR, *cmdLBTCancel;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

private:
    void buildIncomeTab(QWidget *tab);
    void buildForeignTab(QWidget *tab);
    void buildCapitalGainTab(QWidget *tab);
    void buildBusinessTab(QWidget *tab);
    QPushButton *itemiseButton(QWidget *parent, int index, int top, int height = 315);
    // An information button named by its topic; left < 0: the column of
    // the first three tabs.
    void infoButton(QWidget *parent, int index, int top, int left = -1);
    void setRoyaltyRingFenceAsked(double royaltyLoss);
    void setFarmRingFenceAsked(double farmProfitLoss);

    // The business tab.
    QWidget *buildLBTPage1(QWidget *page);
    QWidget *buildLBTPage2(QWidget *page);
    QWidget *buildLBTPage3(QWidget *page);
    void buildLBTButtons(QWidget *tab);
    // A caption too long for its line takes a second one: `top` then moves
    // down by the line the row needs more, so the rows under it follow.
    NumericEdit *lbtAmount(QWidget *page, const char *name, const char *caption, const char *spoken,
                           std::vector<double> AssessmentVariables::*array, int left, int &top, bool computed = false);
    MemoEdit *lbtMemo(QWidget *page, const char *name, const char *caption, const char *spoken, int maxLength,
                      std::vector<QString> AssessmentVariables::*array, int left, int top, int height);
    YesNoTextOptions *lbtAnswer(QWidget *page, const char *name, const char *caption,
                                std::vector<QString> AssessmentVariables::*array, int left, int top, int captionWidth,
                                int captionHeight = 255);
    QLabel *lbtHeading(QWidget *page, const char *text, int left, int top, int width = 4200);
    void txtDescription_Change();
    void setEntryCounterCaption();
    void enableAfterMove();
    void showBusinessTabOnActivate();
    void lbtEdited();

    struct ShownAmount {
        NumericEdit *edit;
        std::vector<double> AssessmentVariables::*array;
    };
    struct ShownText {
        MemoEdit *edit;
        std::vector<QString> AssessmentVariables::*array;
    };
    struct ShownAnswer {
        YesNoTextOptions *options;
        std::vector<QString> AssessmentVariables::*array;
    };
    QList<ShownAmount> lbtAmounts_;
    QList<ShownText> lbtTexts_;
    QList<ShownAnswer> lbtAnswers_;
    QList<QWidget *> lbtFields_;
    int showing_ = 0; // writes from code, not edits of the user
};

} // namespace rz
