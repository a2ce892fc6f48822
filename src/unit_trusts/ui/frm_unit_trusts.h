#pragma once
// "Unit Trusts": two calculators on two tabs. "Unit Trust Investment"
// projects a single, annual and monthly investment in a unit trust with its
// fees; "Income from shares/units capital" projects an income drawn from a
// capital in shares or units, with the tax on the profit of the units sold.
// Both use default fee rates kept in the settings table UnitTrusts. Each tab
// offers its schedule as a grid, a graph and a printout.
#include "calculators/ui/calculator_window.h"
#include "unit_trusts/unit_trusts.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;

namespace rz {
class NumericEdit;
}

namespace rz::calculators {
class AmortGrid;
}

namespace rz::unit_trusts {

class frmUnitTrusts : public calculators::CalculatorWindow {
    Q_OBJECT
public:
    frmUnitTrusts();

    QTabWidget *SSIndexTab1 = nullptr;

    // Tab 0 "Unit Trust Investment".
    NumericEdit *numLumpsum = nullptr;
    NumericEdit *numAnnPay = nullptr;
    NumericEdit *numMonPay = nullptr;
    NumericEdit *numTerm = nullptr;
    NumericEdit *numIntRate = nullptr;
    NumericEdit *numPremEsc = nullptr;
    NumericEdit *numAns1 = nullptr;
    NumericEdit *numAns2 = nullptr;
    NumericEdit *numAns3 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCalculate = nullptr;
    QPushButton *cmdAmort = nullptr;
    QPushButton *cmdGraph = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdDefault = nullptr;
    QFrame *fraDefaults = nullptr;
    NumericEdit *numUTComm = nullptr;
    NumericEdit *numUTDiv = nullptr;
    NumericEdit *numUTAMFee = nullptr;
    NumericEdit *numUTAComPortVal = nullptr;
    QPushButton *cmdOKDefault = nullptr;
    calculators::AmortGrid *fraGrid = nullptr;
    QCheckBox *chkIncComms = nullptr;
    QCheckBox *chkIncAmort = nullptr;

    // Tab 1 "Income from shares/units capital".
    NumericEdit *numInvestAmount = nullptr;
    NumericEdit *numEMVReDivs = nullptr;
    NumericEdit *numGrowthRate = nullptr;
    NumericEdit *numInitPercRequire = nullptr;
    NumericEdit *numAnnIncEsca = nullptr;
    NumericEdit *numEffTaxRate = nullptr;
    QPushButton *cmdHelpTaxRates = nullptr;
    QPushButton *cmdHelpIntPort = nullptr;
    QTableWidget *grdPaymentsIncSh = nullptr;
    QLabel *Label1_6 = nullptr;
    QPushButton *cmdOKIncSh = nullptr;
    QPushButton *cmdCalculateIncSh = nullptr;
    QPushButton *cmdAmortIncSh = nullptr;
    QPushButton *cmdGraphIncSh = nullptr;
    QPushButton *cmdPrintIncSh = nullptr;
    QPushButton *cmdDefaultRatesIncSh = nullptr;
    QFrame *fraDefaultRatesIncSh = nullptr;
    NumericEdit *numInitCom = nullptr;
    NumericEdit *numInitAdminFee = nullptr;
    NumericEdit *numAnnDivBonus = nullptr;
    NumericEdit *numAnnManFee = nullptr;
    NumericEdit *numTrailComm = nullptr;
    QPushButton *cmdOKDefaultIncSh = nullptr;
    QFrame *fraHelpTax = nullptr;
    QTextEdit *Text1 = nullptr;
    QPushButton *cmdOKHelpTax = nullptr;
    QFrame *fraHelpIntPortion = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdOkHelpIntPortInc = nullptr;
    calculators::AmortGrid *fraGridIncSh = nullptr;
    calculators::PrintFrame *fraPrintIncSh = nullptr;
    QCheckBox *chkIncCommsIncSh = nullptr;
    QCheckBox *chkIncAmortIncSh = nullptr;

    // Below the visible area, reached by Tab.
    QRadioButton *optMonthly = nullptr;
    QRadioButton *optAnnually = nullptr;

    // Window-level state.
    double LastEMVReinvested = 0;
    int PrintWithAmort = 0;
    double IncShNominalRate = 0;
    IncomeProjection IncSh;
    int IncShMonth() const { return IncSh.month; }

    void InvestProCalc();
    void cmdCalculateIncSh_Click();
    void FillIncomeGrid();

    static constexpr int kWidth = 8655;
    // The income options below the tabs, and the room under them.
    static constexpr int kOptionsTop = 6600;
    static constexpr int kOptionsHeight = 285;
    static constexpr int kShownHeight = kOptionsTop + kOptionsHeight + 120;

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void buildInvestmentTab(QWidget *page);
    void buildIncomeTab(QWidget *page);
    void Form_Load();
    void fillInputs();
    void cmdAmort_Click();
    void cmdGraph_Click();
    void printUnitTrust(int target);
    void cmdAmortIncSh_Click();
    void cmdGraphIncSh_Click();
    void cmdPrintIncSh_Click();
    void printIncomeTo(int target);
    void saveRates();
};

} // namespace rz::unit_trusts
