// The printed sheets: every caption column in both languages, the values the
// same in both (the weekly EDateNum aside), the net tax floored, the dates
// and day counts as text, and the row written into the print database.
#include "paye/paye_calc.h"
#include "paye/paye_settings.h"
#include "paye/paye_sheets.h"
#include "support/sqlite_rows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rz::paye {
namespace {

using Captions = QList<std::tuple<QString, QString, QString>>; // column, English, Afrikaans

const Captions kCommon = {
    {"Age", "Age : ", "Ouderdom : "},
    {"Sal", "Remuneration/salary", "Besoldiging"},
    {"DirFees", "Commissions", "Kommissie"},
    {"Bonus", "Bonus", "Bonus"},
    {"MedExp", "Medical expenses", "Mediese onkoste"},
    {"PenCont", "Employer's R/Fund contributions ", "Toelaatbare pension bydrae"},
    {"RACont", "Employee's R/Fund contributions", "Toelaatbare U/T bydrae"},
    {"Taxliability", "Tax liability", "Belasting verpligting"},
    {"TaxCredit", "Tax credits for beneficiaries", "Belastingkrediete vir begunstigdes"},
    {"TaxCreditCons", "Tax credits for contributions", "Belastingkrediete vir bydraes"},
    {"EmpERMedAidCont", "Employer's med aid contrib.", "Werkgewer se bydrae aan mediesefonds"},
    {"EmpEEMedAidCont", "Employee's med aid contrib.", "Werknemer se bydrae aan mediesefonds"},
    {"MedAidBens", "Med Aid contribution deduction", "Mediesfondsbydrae afrekking"},
    {"EOE", "(E.& O.E.)", "(B.& F.W.)"},
};

const Captions kPeriodic = {
    {"UIFEMPE", "U.I.F. contribution employee", "U.I.F. bydrae werknemer"},
    {"UIFEMPR", "U.I.F. contribution employer", "U.I.F. bydrae werkgewer"},
    {"SDL", "S.D.L.", "S.D.L."},
    {"AnnCalcBens3", "Medical aid fund beneficiaries", "Getal mediesefondslede en afhanklikes"},
    {"TOTAL", "Total tax deduction", "Totaal belasting"},
};

Captions captionsOf(PayePeriod p)
{
    Captions c = kCommon;
    switch (p) {
    case PayePeriod::Annual:
        c << Captions{{"TypeAM", "Annual Check", "Jaarlikse Inkomste"},
                      {"TravAll", "Travel allowance received", "Reistoelae ontvang"},
                      {"SDate", "Start date", "Begin datum"},
                      {"EDate", "End date", "Eind datum"},
                      {"SITE", "SITE", "SIBW"},
                      {"PAYE", "PAYE", "LBS"},
                      {"NumOFBens", "Number of Medical Aid Beneficiaries", "Getal mediesefondslede en afhanklikes"},
                      {"AnnCalcBens3", "Mar", "Mar"},   {"AnnCalcBens4", "Apr ", "Apr "},
                      {"AnnCalcBens5", "May", "Mei"},   {"AnnCalcBens6", "Jun", "Jun"},
                      {"AnnCalcBens7", "Jul", "Jul"},   {"AnnCalcBens8", "Aug", "Aug"},
                      {"AnnCalcBens9", "Sep", "Sep"},   {"AnnCalcBens10", "Oct", "Okt"},
                      {"AnnCalcBens11", "Nov", "Nov"},  {"AnnCalcBens12", "Dec", "Dec"},
                      {"AnnCalcBens1", "Jan", "Jan"},   {"AnnCalcBens2", "Feb", "Feb"},
                      {"TOTAL", "Total tax deduction", "Totaal"}};
        break;
    case PayePeriod::Daily:
        c << kPeriodic << Captions{{"TypeAM", "Daily Check", "Daaglikse Inkomste"},
                                   {"TravAll", "Travel allowance ", "Reistoelae "}};
        break;
    case PayePeriod::Monthly:
        c << kPeriodic << Captions{{"TypeAM", "Monthly Check", "Maandelikse Inkomste"},
                                   {"TravAll", "Travel allowance ", "Reistoelae "},
                                   {"SDate", "Start date", "Begin datum"},
                                   {"EDate", "End date", "Eind datum"}};
        break;
    case PayePeriod::Weekly:
        c << kPeriodic << Captions{{"TypeAM", "Weekly Check", "Weeklikse Inkomste"},
                                   {"TravAll", "Travel allowance ", "Reistoelae ontvang"},
                                   {"SDate", "Normal work week", "Normale werk week"},
                                   {"EDate", "This work week", "Hierdie werk week"}};
        break;
    case PayePeriod::Fortnightly:
        c << kPeriodic << Captions{{"TypeAM", "Fortnightly Check", "Twee Weeklikse Inkomste"},
                                   {"TravAll", "Travel allowance ", "Reistoelae ontvang"},
                                   {"SDate", "Normal fortnight", "Normale twee weke"},
                                   {"EDate", "This fortnight", "Hierdie twee weke"}};
        break;
    }
    return c;
}

// Value columns of each sheet (everything that is not a caption).
QStringList valueColumnsOf(PayePeriod p)
{
    QStringList v{"AgeNum", "SalNum", "DirFeesNum", "BonusNum", "MedExpNum", "PenContNum", "RAContNum",
                  "Taxliabilitynum", "Taxcreditnum", "TaxcreditnumCons", "EmpERMedAidContnum",
                  "EmpEEMedAidContnum", "TotalNum"};
    if (p == PayePeriod::Annual) {
        v << "RecBefNum" << "SDateNum" << "EDateNum" << "SITENum" << "PAYENum" << "MedAidBensnum";
        for (int m = 1; m <= 12; ++m) v << QString("AnnCalcBens%1num").arg(m);
        return v;
    }
    v << "UIFEMPENum" << "UIFEMPRNum" << "SDLNum" << "AnnCalcBens3num";
    if (p == PayePeriod::Monthly) v << "TravOne" << "TravTwo" << "SDateNum" << "EDateNum";
    else v << "RecBefNum";
    if (p == PayePeriod::Weekly || p == PayePeriod::Fortnightly) v << "SDateNum" << "EDateNum";
    return v;
}

QMap<QString, QVariant> asMap(const PrintRow &row)
{
    QMap<QString, QVariant> m;
    for (const auto &[k, v] : row) {
        EXPECT_FALSE(m.contains(k)) << "written twice: " << k.toStdString();
        m[k] = v;
    }
    return m;
}

PayeState sampleState(PayePeriod p, int language)
{
    PayeState s = NewPayeState(p, PayeSettings::Year2020());
    s.mAge = 40;
    s.mSalRemun = 20000;
    s.mTravelAllowance = 1000;
    s.mEmpEEMedAidCont = 2000;
    s.mMedAidBens = 2;
    s.mAnnCalcBens.fill(2);
    s.mEmployeeName = "A. N. Employee";
    Calculate(s, p);
    s.mPrintLanguage = static_cast<std::int16_t>(language);
    return s;
}

class Sheet : public ::testing::TestWithParam<PayePeriod> {};

TEST_P(Sheet, EveryColumnInBothLanguages)
{
    const PayePeriod p = GetParam();
    const SheetFields fields{148.72, 149.5, 200, 0};
    const auto english = asMap(SheetRow(sampleState(p, 0), p, fields));
    const auto afrikaans = asMap(SheetRow(sampleState(p, 1), p, fields));
    const Captions captions = captionsOf(p);
    const QStringList values = valueColumnsOf(p);
    // Employee + captions + values: nothing more, nothing less.
    EXPECT_EQ(english.size(), 1 + captions.size() + values.size());
    EXPECT_EQ(afrikaans.keys(), english.keys());
    if (p == PayePeriod::Annual) {
        EXPECT_EQ(english.size(), 66);
    }
    for (const auto &[column, en, af] : captions) {
        EXPECT_EQ(english.value(column).toString(), en) << column.toStdString();
        EXPECT_EQ(afrikaans.value(column).toString(), af) << column.toStdString();
    }
    EXPECT_EQ(english.value("Employee").toString(), " For : A. N. Employee");
    EXPECT_EQ(afrikaans.value("Employee").toString(), "Vir : A. N. Employee");
    for (const QString &column : values) {
        ASSERT_TRUE(english.contains(column)) << column.toStdString();
        if (column == "EDateNum" && (p == PayePeriod::Weekly || p == PayePeriod::Fortnightly)) continue;
        EXPECT_EQ(english.value(column), afrikaans.value(column)) << column.toStdString();
    }
    EXPECT_EQ(english.value("MedExpNum").toDouble(), 0);
    if (p != PayePeriod::Annual) {
        EXPECT_DOUBLE_EQ(english.value("UIFEMPENum").toDouble(), 148.72);
        EXPECT_DOUBLE_EQ(english.value("SDLNum").toDouble(), 200);
        EXPECT_EQ(english.value("AnnCalcBens3num").toInt(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(AllFive, Sheet,
                         ::testing::Values(PayePeriod::Annual, PayePeriod::Monthly, PayePeriod::Fortnightly,
                                           PayePeriod::Weekly, PayePeriod::Daily));

// Without an employee's name (none, or blanks) the sheet's name line is
// empty in both languages instead of a bare "For :".
TEST_P(Sheet, NoNameLeavesTheNameLineEmpty)
{
    const PayePeriod p = GetParam();
    for (const char *name : {"", "   "}) {
        for (int language : {0, 1}) {
            PayeState s = sampleState(p, language);
            s.mEmployeeName = QString::fromLatin1(name);
            const auto row = asMap(SheetRow(s, p, {}));
            ASSERT_TRUE(row.contains("Employee"));
            EXPECT_EQ(row.value("Employee").toString(), QString()) << "language " << language;
        }
    }
}

TEST(SheetValues, DatesAndDayCountsAsText)
{
    auto monthly = asMap(SheetRow(sampleState(PayePeriod::Monthly, 0), PayePeriod::Monthly, {}));
    EXPECT_EQ(monthly.value("SDateNum").toString(), "01/03/2019");
    EXPECT_EQ(monthly.value("EDateNum").toString(), "31/03/2019");
    // 1 000 at 0.8: 800, unrounded
    EXPECT_DOUBLE_EQ(monthly.value("TravOne").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(monthly.value("TravTwo").toDouble(), 800);
    auto annual = asMap(SheetRow(sampleState(PayePeriod::Annual, 1), PayePeriod::Annual, {}));
    EXPECT_EQ(annual.value("SDateNum").toString(), "01/03/2019");
    EXPECT_EQ(annual.value("EDateNum").toString(), "29/02/2020");

    auto weekEn = asMap(SheetRow(sampleState(PayePeriod::Weekly, 0), PayePeriod::Weekly, {}));
    auto weekAf = asMap(SheetRow(sampleState(PayePeriod::Weekly, 1), PayePeriod::Weekly, {}));
    EXPECT_EQ(weekEn.value("SDateNum"), QVariant(QString(" 7")));
    EXPECT_EQ(weekEn.value("EDateNum"), QVariant(QString(" 7")));
    EXPECT_EQ(weekAf.value("SDateNum"), QVariant(QString(" 7")));
    EXPECT_EQ(weekAf.value("EDateNum").toDouble(), 7);
    EXPECT_NE(weekAf.value("EDateNum").typeId(), QMetaType::QString);
    auto fortnight = asMap(SheetRow(sampleState(PayePeriod::Fortnightly, 0), PayePeriod::Fortnightly, {}));
    EXPECT_EQ(fortnight.value("SDateNum").toString(), " 14");
    EXPECT_EQ(DayCountText(-3), "-3");
}

TEST(SheetValues, TotalIsTheNetTaxFlooredAtZero)
{
    // tax 100 with credits 30 and 20: 50; tax 40: 0; tax equal to the credits: 0
    PayeState s = NewPayeState(PayePeriod::Monthly, PayeSettings::Year2020());
    s.mTaxCredit = 30;
    s.mMTCForContri = 20;
    for (auto [tax, total] : {std::pair{100.0, 50.0}, {40.0, 0.0}, {50.0, 0.0}}) {
        s.mPAYE = tax;
        const auto row = asMap(SheetRow(s, PayePeriod::Monthly, {}));
        EXPECT_DOUBLE_EQ(row.value("TotalNum").toDouble(), total);
        EXPECT_DOUBLE_EQ(row.value("Taxliabilitynum").toDouble(), tax);
        if (total == 0) {
            EXPECT_EQ(row.value("TotalNum").typeId(), QMetaType::Int);
        }
    }
    s.mTotalTax = 40;
    s.mPAYE = 40;
    const auto annual = asMap(SheetRow(s, PayePeriod::Annual, {}));
    EXPECT_EQ(annual.value("TotalNum").toDouble(), 0);
    EXPECT_EQ(annual.value("PAYENum").toDouble(), 0);
    EXPECT_EQ(annual.value("MedAidBensnum").toInt(), 0);
}

// ---- into the print database ----------------------------------------------

class SheetTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QString(REDOZOZAV_PROGRAM_DIR) + "/CRYSPRIN.mdb", db()));
        QFile::setPermissions(db(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString db() const { return dir.filePath("CRYSPRIN.mdb"); }
    QTemporaryDir dir;
};

TEST_F(SheetTable, EachSheetFillsItsOneRow)
{
    for (PayePeriod p : {PayePeriod::Annual, PayePeriod::Monthly, PayePeriod::Weekly, PayePeriod::Daily}) {
        const PayeSheet sheet = SheetOf(p);
        ASSERT_EQ(FillSheet(db(), sampleState(p, 1), p, {}), "") << sheet.table;
        const auto rows = Rows(db(), QString("SELECT TypeAM, SalNum, Employee FROM %1").arg(sheet.table));
        ASSERT_EQ(rows.size(), 1) << sheet.table;
        EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 20000);
        EXPECT_EQ(rows[0][2].toString(), "Vir : A. N. Employee");
    }
}

TEST_F(SheetTable, AFortnightlyPrintReplacesAWeeklyOne)
{
    ASSERT_EQ(FillSheet(db(), sampleState(PayePeriod::Weekly, 0), PayePeriod::Weekly, {}), "");
    PayeState f = sampleState(PayePeriod::Fortnightly, 1);
    f.mSalRemun = 30000;
    ASSERT_EQ(FillSheet(db(), f, PayePeriod::Fortnightly, {}), "");
    const auto rows = Rows(db(), "SELECT TypeAM, SalNum, SDateNum, EDateNum, SDate FROM IRP5Week");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), "Twee Weeklikse Inkomste");
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 30000);
    EXPECT_EQ(rows[0][2].toString(), " 14");
    EXPECT_EQ(rows[0][3].toDouble(), 14);
    EXPECT_EQ(rows[0][4].toString(), "Normale twee weke");
    EXPECT_EQ(SheetOf(PayePeriod::Fortnightly).templateLiteral, QString("\\FortNightly.rpt"));
    EXPECT_EQ(SheetOf(PayePeriod::Fortnightly).previewTitle,
              QString("FortNightly - To export printout click on the suitcase button or goto Help"));
}

TEST_F(SheetTable, AFailedFillLeavesTheRowAsItWas)
{
    ASSERT_EQ(FillSheet(db(), sampleState(PayePeriod::Daily, 0), PayePeriod::Daily, {}), "");
    // A print table that lost a column: the fill fails whole.
    const auto before = Rows(db(), "SELECT * FROM IRP5Day");
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "alter");
        c.setDatabaseName(db());
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        ASSERT_TRUE(q.exec("ALTER TABLE IRP5Day DROP COLUMN SDLNum"));
    }
    QSqlDatabase::removeDatabase("alter");
    PayeState s = sampleState(PayePeriod::Daily, 1);
    s.mSalRemun = 999;
    EXPECT_NE(FillSheet(db(), s, PayePeriod::Daily, {}), "");
    const auto after = Rows(db(), "SELECT TypeAM, SalNum FROM IRP5Day");
    EXPECT_EQ(after[0][0].toString(), "Daily Check");
    EXPECT_DOUBLE_EQ(after[0][1].toDouble(), 20000);
    EXPECT_NE(FillSheet(dir.filePath("missing.mdb"), s, PayePeriod::Daily, {}), "");
}

} // namespace
} // namespace rz::paye
