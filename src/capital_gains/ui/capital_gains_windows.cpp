#include "capital_gains/ui/capital_gains_windows.h"

#include "capital_gains/calculator_link.h"
#include "capital_gains/capital_gains.h"
#include "capital_gains/ui/cgt_print.h"
#include "capital_gains/ui/cgt_window.h"
#include "engine/assessment_variables.h"
#include "engine/schedule_totals.h"
#include "pages/itemise_link.h"
#include "platform/ui/window_registry.h"
#include "records/record_hooks.h"
#include "shell/file_command_hooks.h"
#include "shell/ui/window_catalogue.h"

namespace rz::cgt {

namespace {

frmCGTCalcIncome *OpenCalculator()
{
    WindowRegistry *registry = Windows();
    if (!registry) return nullptr;
    return qobject_cast<frmCGTCalcIncome *>(registry->loadedWindow(QString::fromLatin1(pages::kCapitalGainsWindow)));
}

// The window's OK when it is open; without it the same figures.
void CommitCalculator()
{
    if (frmCGTCalcIncome *window = OpenCalculator()) {
        window->cmdOk_Click();
        return;
    }
    cgt::ADDITCGTCALC();
    cgt::CGTTotalCalc();
    g.gCGTWindowOpen = 0;
}

void KnownGainsOrAssets()
{
    if (frmCGTCalcIncome *window = OpenCalculator()) window->ADDITCGTCALC();
    else cgt::ADDITCGTCALC();
}

void Totals()
{
    cgt::CGTTotalCalc();
    ShowCapitalGainsOnIncomePage();
}

} // namespace

void InstallCapitalGainsHooks()
{
    InstalledFileCommandHooks().commitCapitalGains = CommitCalculator;
    records::RecordHooks &records = records::InstalledRecordHooks();
    records.commitCapitalGains = CommitCalculator;
    records.additionalCapitalGains = KnownGainsOrAssets;
    records.capitalGainsTotals = Totals;
    SetCapitalGainsTotalsHook([] {
        KnownGainsOrAssets();
        Totals();
    });
    SetCalculatorLink({[] {
                           if (frmCGTCalcIncome *window = OpenCalculator()) window->costListCommitted();
                           else cgt::CGTCALC();
                       },
                       [] {
                           if (frmCGTCalcIncome *window = OpenCalculator()) window->knownGainsCommitted();
                           else cgt::ADDITCGTCALC();
                       }});
}

void RegisterCapitalGainsWindows(WindowRegistry &registry)
{
    registry.registerWindow<frmCGTCalcIncome>(QString::fromLatin1(pages::kCapitalGainsWindow));
    InstallCapitalGainsHooks();
    InstallCapitalGainsPrint();
}

} // namespace rz::cgt
