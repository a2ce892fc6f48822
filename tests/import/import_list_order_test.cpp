// The import lists run in the databases' general sort order, as Browse and
// Retrieve do: apostrophes and accents do not move a name away from where
// people look for it, and the first name shown is the first in that order.
#include "import_test_support.h"

#include "import/import_session.h"
#include "import/path_file.h"

namespace rz::testing {
namespace {

using import::ImportSession;
using import::SourceKind;

struct ListCase {
    const char *name;
    SourceKind kind;
    const char *table;
    const char *pathFile;
};

class ImportListOrderTest : public ImportTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ImportListOrderTest, NamesAreListedAsPeopleSpellThem)
{
    const QString s = makeSource(GetParam().kind);
    const QStringList stored{"Evans", "O'Brien", "Oakes", "Obermeyer", "Ogilvy", "Zulu", "Özil", "émile", "OAKES"};
    for (int n = 0; n < stored.size(); ++n)
        execOn(s, QString("INSERT INTO %1 (DCLNO, Surname, MPERSDECEASED) VALUES (?, ?, 1)").arg(GetParam().table),
               {n + 1, stored[n]});
    ASSERT_TRUE(import::WritePathFile(dir.filePath(GetParam().pathFile), s));
    ImportSession session(GetParam().kind);
    ASSERT_TRUE(session.load());
    QStringList listed;
    QList<double> numbers;
    for (const auto &e : session.entries()) {
        listed << e.surname;
        numbers << e.dclno;
    }
    EXPECT_EQ(listed, QStringList({"émile", "Evans", "Oakes", "OAKES", "Obermeyer", "O'Brien", "Ogilvy", "Özil",
                                   "Zulu"}));
    // Equal surnames keep their stored order.
    EXPECT_EQ(numbers.mid(2, 2), QList<double>({3, 9}));
    ASSERT_TRUE(session.details().has_value());
    EXPECT_EQ(session.details()->name(), " émile");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImportListOrderTest,
                         ::testing::Values(ListCase{"LastYear", SourceKind::LastYear, "Vadid2019", "ZN2019Path.Dll"},
                                           ListCase{"Sister", SourceKind::Sister, "Vadid2020", "QY2020Path.Dll"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
