// The schema data against the documented column lists: names, order, types,
// sizes and rules of every table, and the drop calls of Vadid2020.
#include "engine/schema/itemise_pairs.h"
#include "engine/schema/schema_spec.h"
#include "engine/schema/expected_schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using namespace rz::schema;

std::string TypeName(int code)
{
    switch (code) {
    case kBoolean: return "Boolean";
    case kInteger: return "Integer";
    case kDouble: return "Double";
    case kDateTime: return "Date/Time";
    case kText: return "Text";
    case kMemo: return "Memo";
    }
    return "?";
}

std::string RuleText(int flag)
{
    switch (flag) {
    case kPlain: return "-";
    case kDefaultZero: return "default 0, required";
    case kDefault4216: return "default 4216, required";
    case kDefault4222: return "default 4222, required";
    case kDefault192: return "default 192, required";
    case kDefault4228: return "default 4228, required";
    }
    return "flag " + std::to_string(flag);
}

std::vector<TableSpec> AllMainTables()
{
    std::vector<TableSpec> all(MainTables().begin(), MainTables().end());
    all.insert(all.end(), MainExtendedTables().begin(), MainExtendedTables().end());
    return all;
}

// The columns a new table ends up with: "In Use" from table creation, then
// every added field that is not a drop and not already there.
std::vector<FieldSpec> NewTableColumns(const TableSpec &t)
{
    std::vector<FieldSpec> cols = {{"In Use", kBoolean, 0, kPlain}};
    for (const FieldSpec &f : t.fields) {
        if (f.flag == kDrop)
            continue;
        if (std::none_of(cols.begin(), cols.end(), [&](const FieldSpec &c) { return std::string(c.name) == f.name; }))
            cols.push_back(f);
    }
    return cols;
}

const rz::expected::Table *ExpectedFor(const std::string &table)
{
    std::string key = table.rfind("Temp", 0) == 0 && table != "TempSARS" && table != "TempSARSExt"
                          ? table.substr(4)
                          : table;
    for (const auto &t : rz::expected::ColumnLists())
        if (key == t.name)
            return &t;
    return nullptr;
}

TEST(SchemaData, TablesComeInTheDocumentedOrder)
{
    std::vector<std::string> names;
    for (const TableSpec &t : AllMainTables())
        names.emplace_back(t.name);
    std::vector<std::string> expected(rz::expected::MainTableOrder().begin(), rz::expected::MainTableOrder().end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(MainTables().size(), 47u);
}

TEST(SchemaData, EveryTableHasItsDocumentedColumns)
{
    std::vector<TableSpec> all = AllMainTables();
    all.push_back(UnitTrustsTable());
    for (const TableSpec &t : all) {
        SCOPED_TRACE(t.name);
        const rz::expected::Table *exp = ExpectedFor(t.name);
        ASSERT_NE(exp, nullptr);
        std::vector<FieldSpec> cols = NewTableColumns(t);
        ASSERT_EQ(cols.size(), exp->columns.size());
        for (size_t i = 0; i < cols.size(); ++i) {
            SCOPED_TRACE(cols[i].name);
            EXPECT_STREQ(cols[i].name, exp->columns[i].name);
            EXPECT_EQ(TypeName(cols[i].type), exp->columns[i].type);
            EXPECT_EQ(cols[i].size, exp->columns[i].size);
            EXPECT_EQ(RuleText(cols[i].flag), exp->columns[i].rule);
        }
    }
}

TEST(SchemaData, ColumnCountsMatchTheStatedCounts)
{
    std::map<std::string, int> counts;
    for (const TableSpec &t : AllMainTables())
        counts[t.name] = static_cast<int>(NewTableColumns(t).size());
    counts["UnitTrusts"] = static_cast<int>(NewTableColumns(UnitTrustsTable()).size());
    for (const auto &c : rz::expected::ColumnCounts()) {
        EXPECT_EQ(counts[c.table], c.columns) << c.table;
        std::string temp = std::string("Temp") + c.table;
        if (counts.count(temp)) {
            EXPECT_EQ(counts[temp], c.columns) << temp;
        }
    }
}

TEST(SchemaData, OnlyThreeTablesAskForInUseAgainAndItComesFirst)
{
    std::set<std::string> asking;
    for (const TableSpec &t : AllMainTables())
        for (size_t i = 0; i < t.fields.size(); ++i)
            if (std::string(t.fields[i].name) == "In Use") {
                asking.insert(t.name);
                EXPECT_EQ(i, 0u) << t.name;
            }
    EXPECT_EQ(asking, (std::set<std::string>{"Vadid2020", "Vadid2020Cont", "DefInvOpt"}));
}

TEST(SchemaData, ObsoleteVadid2020ColumnsAreDroppedWhereDocumented)
{
    const TableSpec &v = MainTables()[0];
    std::vector<std::pair<std::string, std::string>> drops; // (dropped, previous call)
    for (size_t i = 1; i < v.fields.size(); ++i)
        if (v.fields[i].flag == kDrop)
            drops.emplace_back(v.fields[i].name, v.fields[i - 1].name);
    std::vector<std::pair<std::string, std::string>> expected = {
        {"RFOtherLoss", "INC14A"}, {"RFPropLoss", "RFOtherLoss"}, {"DED9", "CPROV"}, {"DENT", "DRACC"}, {"OTPT", "DODED"}};
    EXPECT_EQ(drops, expected);
    for (const TableSpec &t : AllMainTables()) {
        if (std::string(t.name) == "Vadid2020")
            continue;
        for (const FieldSpec &f : t.fields)
            EXPECT_NE(f.flag, kDrop) << t.name << "." << f.name;
    }
}

TEST(SchemaData, IndexesAreTheDocumentedTwentyThree)
{
    std::multiset<std::tuple<std::string, std::string, std::string>> got, expected;
    for (const TableSpec &t : AllMainTables())
        for (const IndexSpec &ix : t.indexes) {
            got.emplace(t.name, ix.name, ix.fields);
            EXPECT_FALSE(ix.primary);
            EXPECT_FALSE(ix.unique);
        }
    for (const auto &ix : rz::expected::MainIndexes())
        expected.emplace(ix.table, ix.name, ix.column);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got.size(), 23u);
}

TEST(SchemaData, ItemisePairsCopyExistingColumnsOnly)
{
    std::map<std::string, const TableSpec *> byName;
    for (const TableSpec &t : MainTables())
        byName[t.name] = &t;
    for (const TableSpec &t : MainExtendedTables())
        byName[t.name] = &t;
    ASSERT_EQ(ItemisePairs().size(), 20u);
    std::set<std::string> seen;
    for (const ItemisePair &p : ItemisePairs()) {
        SCOPED_TRACE(p.stored);
        EXPECT_EQ(std::string("Temp") + p.stored, p.temp);
        EXPECT_TRUE(seen.insert(p.stored).second);
        ASSERT_TRUE(byName.count(p.stored));
        ASSERT_TRUE(byName.count(p.temp));
        std::vector<FieldSpec> cols = NewTableColumns(*byName[p.stored]);
        // Every column but "In Use" is carried, each once.
        EXPECT_EQ(p.columns.size(), cols.size() - 1);
        for (const char *c : p.columns)
            EXPECT_TRUE(std::any_of(cols.begin(), cols.end(), [&](const FieldSpec &f) { return std::string(f.name) == c; }))
                << c;
        EXPECT_TRUE(std::find_if(p.columns.begin(), p.columns.end(),
                                 [](const char *c) { return std::string(c) == "DCLNO"; }) != p.columns.end());
    }
    EXPECT_STREQ(ItemisePairs()[11].stored, "REITS");
    EXPECT_STREQ(ItemisePairs()[19].stored, "CGTTrustOther");
}

} // namespace
