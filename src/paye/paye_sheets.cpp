#include "paye/paye_sheets.h"

#include "paye/paye_calc.h"
#include "platform/common/number_rules.h"

#include <cmath>

namespace rz::paye {

namespace {

// English and Afrikaans caption of one line.
struct Caption {
    const char *english;
    const char *afrikaans;
};

class RowWriter {
public:
    RowWriter(bool afrikaans) : afrikaans_(afrikaans) {}
    void caption(const char *column, Caption c) { row_ << qMakePair(QString(column), QVariant(text(c))); }
    void value(const char *column, const QVariant &v) { row_ << qMakePair(QString(column), v); }
    QString text(Caption c) const { return QString::fromUtf8(afrikaans_ ? c.afrikaans : c.english); }
    PrintRow row() const { return row_; }

private:
    bool afrikaans_;
    PrintRow row_;
};

// Lines the four sheets share, in the order they write them.
void writeHead(RowWriter &w, const PayeState &s, Caption type)
{
    w.caption("TypeAM", type);
    // Without a name the line stays empty: a bare "For :" names nobody.
    w.value("Employee", s.mEmployeeName.trimmed().isEmpty() ? QString()
                                                            : w.text({" For : ", "Vir : "}) + s.mEmployeeName);
    w.caption("Age", {"Age : ", "Ouderdom : "});
    w.value("AgeNum", s.mAge);
    w.caption("Sal", {"Remuneration/salary", "Besoldiging"});
    w.value("SalNum", s.mSalRemun);
    w.caption("DirFees", {"Commissions", "Kommissie"});
    w.value("DirFeesNum", s.mComm);
}

void writeContributions(RowWriter &w, const PayeState &s)
{
    w.caption("MedExp", {"Medical expenses", "Mediese onkoste"});
    w.value("MedExpNum", s.mMedExpenses);
    w.caption("PenCont", {"Employer's R/Fund contributions ", "Toelaatbare pension bydrae"});
    w.value("PenContNum", s.mEmpRRFundCont);
    w.caption("RACont", {"Employee's R/Fund contributions", "Toelaatbare U/T bydrae"});
    w.value("RAContNum", s.mEmpERFundCont);
}

void writeUifSdl(RowWriter &w, const SheetFields &f)
{
    w.caption("UIFEMPE", {"U.I.F. contribution employee", "U.I.F. bydrae werknemer"});
    w.value("UIFEMPENum", f.uifEmployee);
    w.caption("UIFEMPR", {"U.I.F. contribution employer", "U.I.F. bydrae werkgewer"});
    w.value("UIFEMPRNum", f.uifEmployer);
    w.caption("SDL", {"S.D.L.", "S.D.L."});
    w.value("SDLNum", f.sdl);
    w.caption("EOE", {"(E.& O.E.)", "(B.& F.W.)"});
}

void writeMedical(RowWriter &w, const PayeState &s)
{
    w.caption("EmpERMedAidCont", {"Employer's med aid contrib.", "Werkgewer se bydrae aan mediesefonds"});
    w.value("EmpERMedAidContnum", s.mEmpERMedAidCont);
    w.caption("EmpEEMedAidCont", {"Employee's med aid contrib.", "Werknemer se bydrae aan mediesefonds"});
    w.value("EmpEEMedAidContnum", s.mEmpEEMedAidCont);
}

void writeCredits(RowWriter &w, const PayeState &s)
{
    w.caption("TaxCredit", {"Tax credits for beneficiaries", "Belastingkrediete vir begunstigdes"});
    w.value("Taxcreditnum", s.mTaxCredit);
    w.caption("TaxCreditCons", {"Tax credits for contributions", "Belastingkrediete vir bydraes"});
    w.value("TaxcreditnumCons", s.mMTCForContri);
}

void writeBeneficiaries(RowWriter &w, const PayeState &s)
{
    w.caption("AnnCalcBens3", {"Medical aid fund beneficiaries", "Getal mediesefondslede en afhanklikes"});
    w.value("AnnCalcBens3num", s.mMedAidBens);
    w.caption("MedAidBens", {"Med Aid contribution deduction", "Mediesfondsbydrae afrekking"});
}

// The net tax as the sheets store it: the whole number 0 when not above 0.
QVariant netTaxValue(const PayeState &s, double tax)
{
    const double net = NetTax(s, tax);
    return net > 0 ? QVariant(net) : QVariant(0);
}

void writeTotal(RowWriter &w, const PayeState &s, double tax)
{
    w.caption("TOTAL", {"Total tax deduction", "Totaal belasting"});
    w.value("TotalNum", netTaxValue(s, tax));
}

PrintRow annualRow(const PayeState &s, const SheetFields &f)
{
    RowWriter w(s.mPrintLanguage == 1);
    writeHead(w, s, {"Annual Check", "Jaarlikse Inkomste"});
    w.caption("Bonus", {"Bonus", "Bonus"});
    w.value("BonusNum", s.mBonus);
    w.caption("TravAll", {"Travel allowance received", "Reistoelae ontvang"});
    w.value("RecBefNum", s.mTravelAllowance);
    writeContributions(w, s);
    w.caption("SDate", {"Start date", "Begin datum"});
    w.value("SDateNum", SerialToText(s.mStartDate));
    w.caption("EDate", {"End date", "Eind datum"});
    w.value("EDateNum", SerialToText(s.mEndDate));
    w.caption("SITE", {"SITE", "SIBW"});
    w.value("SITENum", s.mSITE);
    w.caption("PAYE", {"PAYE", "LBS"});
    w.value("PAYENum", netTaxValue(s, s.mPAYE));
    w.caption("Taxliability", {"Tax liability", "Belasting verpligting"});
    w.value("Taxliabilitynum", s.mTotalTax);
    writeCredits(w, s);
    w.caption("NumOFBens", {"Number of Medical Aid Beneficiaries", "Getal mediesefondslede en afhanklikes"});
    writeMedical(w, s);
    static const Caption months[13] = {{"", ""},          {"Jan", "Jan"}, {"Feb", "Feb"}, {"Mar", "Mar"},
                                       {"Apr ", "Apr "},  {"May", "Mei"}, {"Jun", "Jun"}, {"Jul", "Jul"},
                                       {"Aug", "Aug"},    {"Sep", "Sep"}, {"Oct", "Okt"}, {"Nov", "Nov"},
                                       {"Dec", "Dec"}};
    for (int pos = 1; pos <= 12; ++pos) {
        const int m = (pos + 1) % 12 + 1; // March first, February last
        const QByteArray caption = "AnnCalcBens" + QByteArray::number(m);
        w.caption(caption.constData(), months[m]);
        w.value((caption + "num").constData(), s.mAnnCalcBens[m]);
    }
    w.caption("MedAidBens", {"Med Aid contribution deduction", "Mediesfondsbydrae afrekking"});
    w.value("MedAidBensnum", static_cast<qint32>(RoundEven(f.medAidDeduction)));
    w.caption("TOTAL", {"Total tax deduction", "Totaal"});
    w.value("TotalNum", netTaxValue(s, s.mTotalTax));
    w.caption("EOE", {"(E.& O.E.)", "(B.& F.W.)"});
    return w.row();
}

PrintRow dailyRow(const PayeState &s, const SheetFields &f)
{
    RowWriter w(s.mPrintLanguage == 1);
    writeHead(w, s, {"Daily Check", "Daaglikse Inkomste"});
    w.caption("TravAll", {"Travel allowance ", "Reistoelae "});
    w.value("RecBefNum", s.mTravelAllowance);
    w.caption("Bonus", {"Bonus", "Bonus"});
    w.value("BonusNum", s.mBonus);
    writeContributions(w, s);
    writeUifSdl(w, f);
    w.caption("Taxliability", {"Tax liability", "Belasting verpligting"});
    w.value("Taxliabilitynum", s.mTaxDeduction);
    writeMedical(w, s);
    writeBeneficiaries(w, s);
    writeCredits(w, s);
    writeTotal(w, s, s.mTaxDeduction);
    return w.row();
}

PrintRow monthlyRow(const PayeState &s, const SheetFields &f)
{
    RowWriter w(s.mPrintLanguage == 1);
    writeHead(w, s, {"Monthly Check", "Maandelikse Inkomste"});
    w.caption("TravAll", {"Travel allowance ", "Reistoelae "});
    w.value("TravOne", s.mTravelAllowance);
    w.value("TravTwo", s.mTaxableTravelAllowance);
    w.caption("Bonus", {"Bonus", "Bonus"});
    w.value("BonusNum", s.mBonus);
    writeContributions(w, s);
    w.caption("SDate", {"Start date", "Begin datum"});
    w.value("SDateNum", SerialToText(s.mMStartDate));
    w.caption("EDate", {"End date", "Eind datum"});
    w.value("EDateNum", SerialToText(s.mMEndDate));
    writeUifSdl(w, f);
    w.caption("Taxliability", {"Tax liability", "Belasting verpligting"});
    w.value("Taxliabilitynum", s.mPAYE);
    writeCredits(w, s);
    writeMedical(w, s);
    writeBeneficiaries(w, s);
    writeTotal(w, s, s.mPAYE);
    return w.row();
}

PrintRow weekRow(const PayeState &s, const SheetFields &f, bool fortnightly)
{
    const bool afrikaans = s.mPrintLanguage == 1;
    RowWriter w(afrikaans);
    writeHead(w, s, fortnightly ? Caption{"Fortnightly Check", "Twee Weeklikse Inkomste"}
                                : Caption{"Weekly Check", "Weeklikse Inkomste"});
    w.caption("TravAll", {"Travel allowance ", "Reistoelae ontvang"});
    w.value("RecBefNum", s.mTravelAllowance);
    w.caption("Bonus", {"Bonus", "Bonus"});
    w.value("BonusNum", s.mBonus);
    writeContributions(w, s);
    w.caption("SDate", fortnightly ? Caption{"Normal fortnight", "Normale twee weke"}
                                   : Caption{"Normal work week", "Normale werk week"});
    w.value("SDateNum", DayCountText(s.mNormalWorkDays));
    w.caption("EDate", fortnightly ? Caption{"This fortnight", "Hierdie twee weke"}
                                   : Caption{"This work week", "Hierdie werk week"});
    // Text on the English sheet, the number itself on the Afrikaans one.
    w.value("EDateNum", afrikaans ? QVariant(s.mThisWorkDays) : QVariant(DayCountText(s.mThisWorkDays)));
    writeUifSdl(w, f);
    w.caption("Taxliability", {"Tax liability", "Belasting verpligting"});
    w.value("Taxliabilitynum", s.mPAYE);
    writeMedical(w, s);
    writeBeneficiaries(w, s);
    writeCredits(w, s);
    writeTotal(w, s, s.mPAYE);
    return w.row();
}

} // namespace

PayeSheet SheetOf(PayePeriod period)
{
    switch (period) {
    case PayePeriod::Annual:
        return {"IRP5Ann", "\\Annual.rpt", "Annual - To export printout click on the suitcase button or goto Help"};
    case PayePeriod::Monthly:
        return {"IRP5Mon", "\\Monthly.rpt", "Monthly - To export printout click on the suitcase button or goto Help"};
    case PayePeriod::Fortnightly:
        return {"IRP5Week", "\\FortNightly.rpt",
                "FortNightly - To export printout click on the suitcase button or goto Help"};
    case PayePeriod::Weekly:
        return {"IRP5Week", "\\Weekly.rpt", "Weekly - To export printout click on the suitcase button or goto Help"};
    case PayePeriod::Daily:
        return {"IRP5Day", "\\Daily.rpt", "Daily - To export printout click on the suitcase button or goto Help"};
    }
    return {"", "", ""};
}

QString DayCountText(double days)
{
    const qint64 whole = static_cast<qint64>(RoundEven(days));
    return (whole < 0 ? "-" : " ") + QString::number(whole < 0 ? -whole : whole);
}

PrintRow SheetRow(const PayeState &s, PayePeriod period, const SheetFields &fields)
{
    switch (period) {
    case PayePeriod::Annual: return annualRow(s, fields);
    case PayePeriod::Daily: return dailyRow(s, fields);
    case PayePeriod::Monthly: return monthlyRow(s, fields);
    case PayePeriod::Weekly: return weekRow(s, fields, false);
    case PayePeriod::Fortnightly: return weekRow(s, fields, true);
    }
    return {};
}

QString FillSheet(const QString &printDbPath, const PayeState &s, PayePeriod period, const SheetFields &fields)
{
    return EditSingleRowTable(printDbPath, SheetOf(period).table, SheetRow(s, period, fields));
}

} // namespace rz::paye
