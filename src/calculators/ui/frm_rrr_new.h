#pragma once
// "Real Rate of Return": the nominal rate a year, compounded monthly, at
// which a lump sum, four escalating monthly investments and four escalating
// monthly incomes grow into the proceeds. Filled from the shared variables
// and computed once, when the window is loaded; then on Calculate and Print.
#include "calculators/ui/calculator_window.h"

#include <array>

class QPushButton;

namespace rz {
class NumericEdit;
class TextEdit;
} // namespace rz

namespace rz::calculators {

class frmRRRNEW : public CalculatorWindow {
    Q_OBJECT
public:
    frmRRRNEW();

    NumericEdit *numSingLump = nullptr;
    std::array<TextEdit *, 4> txtRegMpay{};
    std::array<NumericEdit *, 4> numRegMpay{};
    std::array<NumericEdit *, 4> numPayEsc{};
    std::array<TextEdit *, 4> txtRegMinc{};
    std::array<NumericEdit *, 4> numRegMinc{};
    std::array<NumericEdit *, 4> numIncEsc{};
    NumericEdit *numPeriod = nullptr;
    NumericEdit *numMatValue = nullptr;
    NumericEdit *numTotInvMon = nullptr;
    NumericEdit *numTotMonIncDrawn = nullptr;
    NumericEdit *numTotPremPaid = nullptr;
    NumericEdit *numRRR = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCalculate = nullptr;
    QPushButton *cmdPrint = nullptr;

    static constexpr int kWidth = 9270;
    static constexpr int kHeight = 6240;

protected:
    void onLoad() override;

private:
    // Returns false when no rate reaches the proceeds (told when `tell`).
    bool CalcRealRate(bool tell);
    void cmdCalculate_Click();
    void cmdPrint_Click();
    void printTo(int target);
    CalculatorPrintout printout_;
};

} // namespace rz::calculators
