// A new, empty assessment. The order of the steps matters: each entry page
// closed on the way runs its own close behaviour on the values as they stand.
#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "engine/tax_year_2020.h"
#include "platform/common/number_rules.h"
#include "platform/windows/window_hooks.h"

namespace {

const QString &emptyText()
{
    static const QString empty(QLatin1String(""));
    return empty;
}

void clearTexts(std::initializer_list<QString *> texts)
{
    for (QString *t : texts) *t = emptyText();
}

template <typename T>
void clearNumbers(std::initializer_list<T *> numbers)
{
    for (T *n : numbers) *n = 0;
}

} // namespace

namespace Calculations {

void ResetAssessment()
{
    auto &v = rz::g;
    const QVariant noDate = rz::VariantLong(static_cast<std::int32_t>(rz::kEmptyPersonalDate));
    const QVariant integerZero = rz::VariantInteger(0);
    const QVariant emptyString = rz::VariantString(emptyText());

    rz::SetBusy(true);

    clearNumbers<std::int16_t>({&v.gHelpTopic, &v.gImportedUnsaved});
    clearNumbers<double>({&v.gAssStartDateSet, &v.gAssEndDateSet});

    clearNumbers<double>({&v.gTaxBracketThreshold, &v.gMarginalRate, &v.gTaxBeforeRebates,
                          &v.gTaxOnTaxableIncome, &v.gAmountDue, &v.gTotalTaxDue, &v.gNormalTax,
                          &v.gForDivTaxCredit});
    clearNumbers<std::int16_t>({&v.gDataChanged, &v.gNewAfterSave});
    v.gForIntTaxCredit = 0;

    // Personal details.
    clearTexts({&v.gSurname, &v.gFirst2Names, &v.gPERS2, &v.gPERS3});
    v.gPERS5 = 0;
    v.gPERS9 = rz::tax2020::kYearStartSerial;
    v.gMPERSDECEASED = 0;
    v.gPERS10 = rz::tax2020::kYearEndSerial;
    clearTexts({&v.gDESC, &v.gNote});
    v.gDateOfBirth = noDate;
    v.gDateOfDeath = noDate;
    v.gPassportIssueDate = noDate;
    clearTexts({&v.gOtherName, &v.gRedozozavTaxNo, &v.gPassportCountry});

    rz::UnloadWindow(QStringLiteral("frmPersDetails"));

    // Deductions.
    clearNumbers<double>({&v.gODAMT2A, &v.gDED3});
    clearNumbers<std::int16_t>({&v.gDDON, &v.gDODED});

    rz::UnloadWindow(QStringLiteral("frmDeduct"));

    // Income, capital-gain totals and the itemised flags. gIOInc goes too: a
    // new assessment must not carry the last record's itemised-print flag.
    clearNumbers<double>({&v.gLARATE, &v.gNetForeignBusIncome, &v.gCarryOverCapGain, &v.gCarryOverCapGainPrev,
                          &v.gAdditCapGain, &v.gHiddenAdditCapGain, &v.gCGTLocalNetTotal, &v.gAdditCapGainLocal,
                          &v.gAdditCapGainForeign, &v.gCGTLocalGross, &v.gCGTForeignGross, &v.gINC4A,
                          &v.gLocTaxPaid, &v.gLocIncome, &v.gAssLossBFInc, &v.gAssLossEntered, &v.gAssLossCFInc});
    clearNumbers<std::int16_t>({&v.gIInvIntInc, &v.gDDON, &v.gDODED, &v.gILump, &v.gIOInc,
                                &v.gItemiseForInvDivInc, &v.gItemise4222, &v.gItemise0192, &v.gItemise4228,
                                &v.gItemise4230, &v.gItemiseForTaxCredit, &v.gItemiseForTaxCredCGT});

    rz::UnloadWindow(QStringLiteral("frmIncome"));

    // Results and working values of the computation; record keys.
    clearNumbers<double>({&v.gGrossIncome, &v.gTotalIncomeForTax, &v.gIncomeForDeductions,
                          &v.gDeductionsClaimed, &v.gDeductionsAllowed, &v.gDeductionTerm1, &v.gDonationsAllowed,
                          &v.gDeductionTerm2, &v.gDeductionTerm3, &v.gDeductionTerm4, &v.gDeductionTerm5,
                          &v.gDeductionTerm6, &v.gOtherDeductionsAllowed, &v.gExemptIncome, &v.gTotalDeductions,
                          &v.gDeductionsExclDonations, &v.gDonationLimitBase, &v.gTaxableInvestmentIncome,
                          &v.gDonationBaseExclCapGain, &v.gLossCopy1, &v.gLossCopy2, &v.gLossZero1,
                          &v.gLossCopy3, &v.gLossZero2, &v.gDonationBasePositive, &v.gDonationLimit,
                          &v.gDonationLimitUncapped, &v.gDonationBaseCopy});
    v.gLoadedDCLNO = 999999; // rows of an unsaved assessment
    clearNumbers<std::int16_t>({&v.gSaveAsNew, &v.gItemiseOpen});
    v.gItemiseIncomeNo = integerZero;
    v.gItemiseDeductNo = integerZero;
    v.gAssessmentLoaded = 0;
    v.gPrintItemised = integerZero;

    // The record's Variant columns.
    v.gCTaxFreeI = integerZero;
    v.gCTaxInc = integerZero;
    v.gAnnDet = emptyString;
    v.gMonTFAnn = integerZero;
    v.gMonTAnn = integerZero;
    v.gFXDet = emptyString;
    v.gAnnAmount = integerZero;
    v.gFXInt = integerZero;
    v.gFDAmount = integerZero;

    // Financial calculators, first part.
    v.gLoanCalcMode = QStringLiteral("Monthly repayment");
    clearNumbers<double>({&v.gLoanPrincipal, &v.gLoanPeriod, &v.gLoanIntRate, &v.gLoanMonthlyRepayment,
                          &v.gLoanSavedPrincipal});
    v.gLoanFinChargeState = QStringLiteral("UP");
    clearNumbers<double>({&v.gInflaPresCost, &v.gInflaPeriod, &v.gInflaRate, &v.gInflaFutureCost,
                          &v.gInflaBuyingPower, &v.gLOCapCapital, &v.gLOCapMonthlyIncome, &v.gLOCapIntRate,
                          &v.gLOCapTaxRate, &v.gLOCapYears, &v.gLOCapIncomeEscalation});
    clearNumbers<std::int16_t>({&v.gIncShRandom, &v.gAmortPointCount});

    // Personal details, second part.
    clearTexts({&v.gFNameSelf, &v.gFNameSpouse, &v.gIDNumSelf, &v.gIDNumSpouse, &v.gSelfPAYE,
                &v.gSpouseTaxRefNum, &v.gTelHome, &v.gTelWork, &v.gCelPhone, &v.gEmail75, &v.gTypeAcc,
                &v.gPhsAdd1, &v.gPhsAdd2, &v.gPhsAdd3, &v.gPhsAdd4, &v.gPostAdd1, &v.gPostAdd2, &v.gPostAdd3,
                &v.gPostAdd4, &v.gBranchNumber, &v.gAccHolderName, &v.gAccNumber, &v.gBankName});

    // Offshore calculator, capital-gains window state, empty flag tables.
    v.gOffInvAmount = 0;
    clearNumbers<std::int16_t>({&v.gOffPeriod, &v.gOffForeignTaxRate, &v.gOffLocalTaxRate,
                                &v.gOffCurrencyChange, &v.gItemiseReturn, &v.gItemiseAsset, &v.gCGTCurAsset,
                                &v.gCGTShownAsset, &v.gCGTMaxNum, &v.gCGTWindowOpen, &v.gPrintItemisedCGT,
                                &v.gPrintCGTDetails, &v.gItemiseAdditCapGain});
    clearNumbers<double>({&v.gOffForeignRate, &v.gOffLocalRate, &v.gCGTTotal});
    v.gCGTItemiseAcqCost.Redim(1, 500);
    v.gCGTItemiseImproveMade.Redim(1, 500);
    v.gCGTItemiseImproveMadeBefore.Redim(1, 500);
    v.gCGTItemiseSaleCost.Redim(1, 500);

    // Financial calculators, second part.
    clearNumbers<double>({&v.gBustPrincipal, &v.gBustExtraPayment, &v.gLoanCompBondAmount});
    clearNumbers<float>({&v.gBustIntRate, &v.gLoanCompIntRate, &v.gDayBalCapital, &v.gDayBalIntRate});
    v.gDayBalStartDate = static_cast<std::int32_t>(rz::kEmptyPersonalDate);
    v.gDayBalEndDate = static_cast<std::int32_t>(rz::kEmptyPersonalDate);
    v.gNomCompoundPeriods = rz::VariantInteger(12);
    v.gRateSpinStep = 0.25;
    clearNumbers<double>({&v.gNomAmount, &v.gNomPeriod, &v.gNomRate, &v.gNomInterestEarned});
    clearNumbers<double>({&v.gRrrSingleLump, &v.gRrrMonthlyPremium, &v.gRrrAnnualEscalation,
                          &v.gRrrMaturityValue, &v.gRrrNewMonthlyPremium, &v.gRrrNewSingleLump,
                          &v.gRrrNewMaturityValue, &v.gRrrRegMpay1, &v.gRrrRegMpay2, &v.gRrrRegMpay3,
                          &v.gRrrRegMpay4, &v.gRrrPayEsc1, &v.gRrrPayEsc2, &v.gRrrPayEsc3, &v.gRrrPayEsc4,
                          &v.gRrrRegMinc1, &v.gRrrRegMinc2, &v.gRrrRegMinc3, &v.gRrrRegMinc4, &v.gRrrIncEsc1,
                          &v.gRrrIncEsc2, &v.gRrrIncEsc3, &v.gRrrIncEsc4});
    clearNumbers<float>({&v.gRrrPeriod, &v.gRrrNewPeriod});
    clearTexts({&v.gRrrRegMpayDet1, &v.gRrrRegMpayDet2, &v.gRrrRegMpayDet3, &v.gRrrRegMpayDet4,
                &v.gRrrRegMincDet1, &v.gRrrRegMincDet2, &v.gRrrRegMincDet3, &v.gRrrRegMincDet4});

    // Printout export settings.
    v.gDocExportSwitch1 = 0;
    clearTexts({&v.gAdvancedExportFile, &v.gItemisedExportFile, &v.gCGTDetailsExportFile,
                &v.gCGTItemiseExportFile, &v.gCGTOtherExportFile, &v.gItemisedLumpSumsExportFile,
                &v.gVarnholtDiscExportFile});
    v.gDocExportSwitch2 = 0;

    // Personal details, third part.
    clearTexts({&v.gPassportNoSelf, &v.gFaxNo, &v.gFaxNoDialCode, &v.gTelHomeDialCode, &v.gTelBussDialCode,
                &v.gPostAdd3Half, &v.gPhsAdd3Half, &v.gPractNo, &v.gPracTelNoDialCode, &v.gtxtPracTelNo});

    v.gIncomeFormLoaded = 1;
    v.gLocIncomeAfterLoss = 0;
    clearNumbers<std::int16_t>({&v.gItemiseForInvDivInc, &v.gItemise4222, &v.gItemise0192, &v.gItemise4228,
                                &v.gItemise4230, &v.gItemiseForTaxCredit, &v.gICGT, &v.gItemiseForTaxCredCGT,
                                &v.gItemiseNonTaxableInc, &v.gItemiseTaxFreeDivs, &v.gItemiseREITS});

    // Income and deduction amounts; both ring-fence options "no".
    clearNumbers<double>({&v.gINC4C, &v.gINC4B, &v.gProfBuss4222, &v.gLossBuss4223, &v.gProfFarm0192,
                          &v.gLossFarm0193, &v.gProfOther4228, &v.gLossOther4229, &v.gProfCFC4230, &v.gTP6I,
                          &v.gTP6, &v.gTP6D, &v.gLocDivTaxFree, &v.gTaxFreeDivs, &v.gCapGain4250,
                          &v.gCapGain4251, &v.gForeignCapGain4252, &v.gForeignCapGain4253, &v.gTACapGain,
                          &v.gForCGTTaxCred4114, &v.gRoyalOther, &v.gRoyal4213, &v.gOther4214, &v.gRET4238,
                          &v.gFarmProfitLoss, &v.gLearnReg4498, &v.gLearnComp4499, &v.gUDZ4480,
                          &v.gLearnCompAllowance, &v.gLearnRegAllowance});
    clearNumbers<std::int16_t>({&v.gFarmYesNo, &v.gRnDYesNo, &v.gNoIRP5s, &v.gNoVehicles, &v.gSourceTrading});
    v.gRolatyRingFenceYesNo = 2;
    v.gFarmRingFenceYesNo = 2;

    // Business schedule: no entries (the per-entry arrays keep their contents
    // until the next re-dimension).
    clearNumbers<std::int16_t>({&v.gItemisePropertyNumber, &v.gLBTIndex, &v.gLBTEntryNo, &v.gIncomeFormActivated,
                                &v.gPrintLBTDetails, &v.gPropMaxNum});
    clearNumbers<double>({&v.gPropLBTCalcedTotal, &v.gPropLBTCalcedTotal3698});

    rz::SetBusy(false);

    // Unit-trust calculator.
    clearNumbers<double>({&v.gUTLumpSum, &v.gUTAnnualPayment, &v.gUTMonthlyPayment, &v.gUTGrowthRate,
                          &v.gUTInvestEscalation, &v.gIncShInitCom, &v.gIncShInitAdminFee, &v.gIncShAnnDivBonus,
                          &v.gIncShAnnManFee, &v.gIncShTrailComm, &v.gIncShInvestAmount, &v.gIncShGrowthRate,
                          &v.gIncShInitPercRequire, &v.gIncShIncomeEscalation, &v.gIncShEffTaxRate});
    clearNumbers<std::int16_t>({&v.gUTTermMonths, &v.gIncShChanged});
    v.gIncShPayFrequency = QStringLiteral("monthly");

    CalculateAssessment();
}

} // namespace Calculations
