#include "printing/print_itemise.h"

#include "engine/assessment_variables.h"
#include "printing/assessment_print_hooks.h"
#include "printing/print_sql.h"
#include "printing/print_tables.h"
#include "printing/print_target.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <cstdint>

namespace rz::PrintItemise {

namespace {

constexpr double kUnsavedDCLNO = 999999;

struct Schedule {
    std::int16_t AssessmentVariables::*flag;
    const char *table;
    // ORDER BY terms; names in the general sort order, as every list of
    // names is.
    const char *orderBy;
    QList<const char *> kept;
};

const std::array<Schedule, kScheduleCount> &Schedules()
{
    using AV = AssessmentVariables;
    static const std::array<Schedule, kScheduleCount> list{{
        {&AV::gIInvIntInc, "TempInvestInterest", "Code, Source COLLATE GENERAL_SORT", {"Source", "Amount"}},
        {&AV::gDDON, "TempDonation", "\"Fund/Organisation\" COLLATE GENERAL_SORT", {"Fund/Organisation", "Donation"}},
        {&AV::gDODED, "TempOtherDed", "\"Other deductions\" COLLATE GENERAL_SORT", {"Other deductions", "Amount"}},
        {&AV::gILump, "TempLocIncTaxP", "Code, Source COLLATE GENERAL_SORT, Amount, Taxpaid",
         {"Code", "Source", "Amount", "Taxpaid"}},
        {&AV::gItemiseForInvDivInc, "TempForIntDiv", "Code, Source COLLATE GENERAL_SORT", {"Code", "Source", "Amount"}},
        {&AV::gItemise4222, "TempForBussTrade", "Code, Source COLLATE GENERAL_SORT", {"Code", "Source", "Amount"}},
        {&AV::gItemise0192, "TempForFarm", "Code, Source COLLATE GENERAL_SORT", {"Code", "Source", "Amount"}},
        {&AV::gItemise4228, "TempForIncome", "Code, Source COLLATE GENERAL_SORT", {"Code", "Source", "Amount"}},
        {&AV::gItemise4230, "TempForCFC", "Source COLLATE GENERAL_SORT", {"Source", "Amount"}},
        {&AV::gItemiseForTaxCredit, "TempForTaxCredits", "Code, Source COLLATE GENERAL_SORT", {"Code", "Source", "Amount"}},
        {&AV::gItemiseForTaxCredCGT, "TempForTaxCredCGT", "Source COLLATE GENERAL_SORT", {"Source", "Amount"}},
        {&AV::gItemiseNonTaxableInc, "TempNonTaxableInc", "Code, Source COLLATE GENERAL_SORT", {"Code", "Source", "Amount"}},
        {&AV::gItemiseTaxFreeDivs, "TempTaxFreeDivs", "\"Source Company\" COLLATE GENERAL_SORT",
         {"Source Company", "Certificate ref", "Gross", "Tax", "Nett"}},
        {&AV::gItemiseREITS, "TempREITS", "Source COLLATE GENERAL_SORT", {"Source", "Amount"}},
    }};
    return list;
}

std::array<ScheduleBuffer, kScheduleCount> &Buffers()
{
    static std::array<ScheduleBuffer, kScheduleCount> buffers;
    return buffers;
}

bool Flagged(const Schedule &s) { return g.*(s.flag) == 1; }

// Reads one schedule into its buffer; an empty text on success.
QString ReadSchedule(printsql::Connection &db, const Schedule &s, ScheduleBuffer &buffer)
{
    const auto table = db.findTable(s.table);
    if (!table) return QString("The table \"%1\" is missing from the main database.").arg(s.table);
    const QStringList columns = db.columns(*table);
    QStringList select;
    for (const char *name : s.kept) {
        const auto column = printsql::FindColumn(columns, name);
        if (!column)
            return QString("The column \"%1\" is missing from the table \"%2\" of the main database.")
                .arg(name, s.table);
        select << printsql::Quote(*column);
    }
    // Equal rows keep the order in which they were entered.
    QSqlQuery query(db.db());
    query.setForwardOnly(true);
    const QString sql = QString("SELECT %1 FROM %2 WHERE DCLNO = ? ORDER BY %3, rowid")
                            .arg(select.join(", "), printsql::Quote(*table), s.orderBy);
    if (!query.prepare(sql)) return "The itemised rows could not be read: " + query.lastError().text();
    query.addBindValue(g.gLoadedDCLNO);
    if (!query.exec()) return "The itemised rows could not be read: " + query.lastError().text();
    ScheduleBuffer fresh;
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(s.kept.size());
        for (int i = 0; i < s.kept.size(); ++i) row << query.value(i);
        fresh.rows << row;
    }
    fresh.count = static_cast<int>(fresh.rows.size());
    buffer = std::move(fresh);
    return {};
}

// Where an item row takes a column from: a kept column of the buffer, or a
// fixed text.
struct Source {
    int column = -1;
    const char *literal = nullptr;
};

struct Section {
    int newGrid;
    int schedule; // 1 to 14
    const char *title;
    // Code, Source, Amount, RFInd, and (ItemisePrintLTFD only) Certificate ref.
    std::array<const char *, 5> captions;
    std::array<Source, 5> items;
};

constexpr const char *kColumns[5] = {"Code", "Source", "Amount", "RFInd", "Certificate ref"};
constexpr std::array<const char *, 5> kDetailCaptions{"Code", "Details", "Amount", nullptr, nullptr};
constexpr std::array<Source, 5> kCodeSourceAmount{{{0, nullptr}, {1, nullptr}, {2, nullptr}, {}, {}}};
constexpr std::array<Source, 5> fixedCode(const char *code)
{
    return {{{-1, code}, {0, nullptr}, {1, nullptr}, {}, {}}};
}

const QList<Section> &MainSections()
{
    static const QList<Section> list{
        {1, 4, "Local Income source", {"Code", "Source", "Amount", "Taxpaid", nullptr},
         {{{0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {}}}},
        {2, 1, "Investment Interest Income - 4201", {"Code", "Source", "Amount", nullptr, nullptr}, fixedCode("4201")},
        {13, 2, "Donations - 4011", {"Code", "Fund/organisation - Details", "Amount", nullptr, nullptr},
         fixedCode("4011")},
        {16, 3, "Other Deductions - 4016", {"Code", "Deductions - Details", "Amount", nullptr, nullptr},
         fixedCode("4016")},
        {17, 5, "Foreign Interest/Dividends - 4218/4216", kDetailCaptions, kCodeSourceAmount},
        {18, 6, "Foreign Business/Trading - 4222/3", kDetailCaptions, kCodeSourceAmount},
        {19, 7, "Foreign Farming - 0192/3", kDetailCaptions, kCodeSourceAmount},
        {20, 8, "Foreign Other Income - 4228/9", kDetailCaptions, kCodeSourceAmount},
        {21, 9, "CFC - 4230", kDetailCaptions, fixedCode("4230")},
        {22, 10, "Foreign Tax Credits - 4113/2/1", kDetailCaptions, kCodeSourceAmount},
        {23, 11, "Foreign CGT Tax Credits - 4114", kDetailCaptions, fixedCode("4114")},
        {25, 12, "Income Considered Non-taxable", kDetailCaptions, kCodeSourceAmount},
        {27, 14, "Real Estate Investment Trust (REIT's) Income - 4238", kDetailCaptions, fixedCode("4238")},
    };
    return list;
}

const Section &TaxFreeSection()
{
    // The certificate reference goes into Code and the nett amount into
    // "Certificate ref", as the dividends template reads them.
    static const Section section{26, 13, "Local (Tax-Free) Dividends",
                                 {"Certificate ref", "Source/Company", "Gross", "Tax", "Nett"},
                                 {{{1, nullptr}, {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}}}};
    return section;
}

void AddSectionRows(const Section &section, QList<PrintRow> &rows)
{
    const double grid = section.newGrid;
    rows << PrintRow{{"NewGrid", grid}, {"Source", QString(section.title)}};
    PrintRow captions{{"NewGrid", grid}};
    for (int c = 0; c < 5; ++c)
        if (section.captions[c]) captions << qMakePair(QString(kColumns[c]), QVariant(QString(section.captions[c])));
    rows << captions;
    for (const QList<QVariant> &buffered : Buffers()[section.schedule - 1].rows) {
        PrintRow item{{"NewGrid", grid}};
        for (int c = 0; c < 5; ++c) {
            const Source &from = section.items[c];
            if (from.literal)
                item << qMakePair(QString(kColumns[c]), QVariant(QString(from.literal)));
            else if (from.column >= 0)
                item << qMakePair(QString(kColumns[c]), buffered.value(from.column));
        }
        rows << item;
    }
}

// Runs a report to gPrintDirect; a target other than 0 or 1 runs nothing.
bool RunToTarget(const QString &templateLiteral, const QString &title)
{
    if (g.gPrintDirect != 0 && g.gPrintDirect != 1) return true;
    const auto &run = InstalledAssessmentPrintHooks().runReport;
    if (!run) {
        TellPrintoutFailed("The report engine is not ready yet. Try again once the program has started.");
        return false;
    }
    return run(templateLiteral, title, g.gPrintDirect);
}

bool Fill(const QString &title, const QString &table, const QList<PrintRow> &rows)
{
    const QString db = PrintDbPath();
    QString why = EditSingleRowTable(db, "ItemisePrintName", {{"Name", title}});
    if (why.isEmpty()) why = RefillPrintTable(db, table, rows);
    if (!why.isEmpty()) {
        TellPrintoutFailed(why);
        return false;
    }
    return true;
}

} // namespace

const ScheduleBuffer &Buffer(int order)
{
    static const ScheduleBuffer none;
    if (order < 1 || order > kScheduleCount) return none;
    return Buffers()[order - 1];
}

QString ScheduleTable(int order)
{
    if (order < 1 || order > kScheduleCount) return {};
    return Schedules()[order - 1].table;
}

QString ItemisedTitle()
{
    return "Schedule of Itemised Details for " + g.gPERS2 + " " + g.gSurname;
}

bool LoadItemisedSchedules()
{
    g.gLoadedDCLNO = g.gAssessmentLoaded != 0 ? g.gDCLNO : kUnsavedDCLNO;
    bool any = false;
    for (const Schedule &s : Schedules()) any = any || Flagged(s);
    if (any) {
        printsql::Connection db(g.gMainDbPath, printsql::Connection::Mode::ReadOnly);
        if (!db.isOpen()) {
            TellPrintoutFailed(db.error());
            return false;
        }
        for (int i = 0; i < kScheduleCount; ++i) {
            if (!Flagged(Schedules()[i])) continue;
            if (const QString why = ReadSchedule(db, Schedules()[i], Buffers()[i]); !why.isEmpty()) {
                TellPrintoutFailed(why);
                return false;
            }
        }
    }
    return PrintItemisedSchedules();
}

bool PrintItemisedSchedules()
{
    const QString title = ItemisedTitle();
    bool anyMain = false;
    for (const Section &section : MainSections())
        anyMain = anyMain || g.*(Schedules()[section.schedule - 1].flag) == 1;
    if (anyMain) {
        QList<PrintRow> rows;
        for (const Section &section : MainSections())
            if (g.*(Schedules()[section.schedule - 1].flag) == 1) AddSectionRows(section, rows);
        if (!Fill(title, "ItemisePrint", rows)) return false;
        if (!RunToTarget("\\PrintItm.rpt", QString("Itemised List of Income and Deductions") + kPreviewTitleTail))
            return false;
    }
    if (g.gItemiseTaxFreeDivs == 1) {
        QList<PrintRow> rows;
        AddSectionRows(TaxFreeSection(), rows);
        if (!Fill(title, "ItemisePrintLTFD", rows)) return false;
        if (!RunToTarget("\\PrintItmTaxFreeDivs.rpt", QString("Itemised List of Tax Free Dividends") + kPreviewTitleTail))
            return false;
    }
    return true;
}

} // namespace rz::PrintItemise
