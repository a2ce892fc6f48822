#pragma once
// What the status bar and the summary panel show after each computation. The
// computation decides every caption and visibility here; the user interface
// installs the hooks and only writes the values into its widgets. Without
// hooks the computation runs the same and shows nothing.
#include <QString>

#include <functional>

namespace rz {

inline constexpr const char *kDueToYouStatusCaption = "Due to you(allowable) R:";
inline constexpr const char *kDueByYouStatusCaption = "Due by you  R:";
inline constexpr const char *kDueToYouPanelCaption = "Due to you(allowable)";
inline constexpr const char *kDueByYouPanelCaption = "Due by you";
inline constexpr const char *kTaxPaidCaption = "Tax paid";
inline constexpr const char *kTaxPaidS6quatCaption = "Tax paid (incl. s6quat)";
inline constexpr const char *kTaxesPaidDesignCaption = "Taxes paid";

struct AssessmentDisplay {
    // Status bar: the estate's name ("J Smith ": initials, blank, surname,
    // trailing blank), hidden without a surname.
    bool showEstateName = false;
    QString estateName;
    // Status bar: caption and amount, hidden (texts left as they were) when
    // the amount due is 0. Amount in "# ### ##0.00".
    bool showAmountDue = false;
    QString statusDueCaption;
    double statusAmountDue = 0;

    // Summary panel values, each in "## ### ### ##0.00".
    double totalIncomeForTax = 0;
    double deductionsClaimed = 0;
    double deductionsAllowed = 0;
    double taxableIncome = 0;
    double normalTax = 0;
    double taxDue = 0;
    double totalTaxDue = 0;
    double taxesPaid = 0;
    double amountDue = 0;
    QString dueCaption;       // "Due to you(allowable)" or "Due by you"
    QString taxesPaidCaption; // "Tax paid", "Tax paid (incl. s6quat)" or "Taxes paid"
    double marginalRate = 0;  // whole percent; the panel shows rate / 100 as "#0.000%"
};

struct AssessmentDisplayHooks {
    // Called once the amount due is final: status bar, then summary panel.
    std::function<void(const AssessmentDisplay &)> showResult;
    // Called at the very end: the marginal-rate frame shows only while there
    // is no taxable capital gain (otherwise the panel is 530 twips shorter).
    std::function<void(bool showMarginalRate)> showCapitalGainLayout;
};

// Installs the user interface's hooks (empty functions: nothing shown).
void SetAssessmentDisplayHooks(AssessmentDisplayHooks hooks);
const AssessmentDisplayHooks &AssessmentDisplayHooksInstalled();

// The display of the figures that stand in the assessment variables now.
AssessmentDisplay MakeAssessmentDisplay();

} // namespace rz
