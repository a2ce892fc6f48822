#pragma once
// "Inflation": what a present cost becomes after whole years of constant
// inflation, and what it buys then in today's money. Filled from the shared
// variables and computed each time the window is activated; two spin buttons
// step the period and the rate.
#include "calculators/ui/calculator_window.h"

class QLabel;
class QPushButton;

namespace rz {
class NumericEdit;
class SpinButton;
} // namespace rz

namespace rz::calculators {

class frmInflation : public CalculatorWindow {
    Q_OBJECT
public:
    frmInflation();

    NumericEdit *numPresCost = nullptr;
    NumericEdit *numPeriod = nullptr;
    NumericEdit *numInflaRate = nullptr;
    NumericEdit *numAns1 = nullptr;
    NumericEdit *numAns2 = nullptr;
    QLabel *Label2 = nullptr; // "Amount too large to display"
    SpinButton *spPeriod = nullptr;
    SpinButton *spInflation = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCalculate = nullptr;
    QPushButton *cmdPrint = nullptr;

    static constexpr int kWidth = 6300;
    static constexpr int kHeight = 3300;

protected:
    void onActivate() override;

private:
    void CalcInflation();
    void spin(NumericEdit *edit, double *variable, bool period, bool up);
    void cmdPrint_Click();
    void printTo(int target);
    CalculatorPrintout printout_;
    QLabel *futureValueUnit_ = nullptr; // the "R" after the future value
};

} // namespace rz::calculators
