// One connection for a run of opens of the same file: shared while the
// reuse lives, never for another file or a read-only opening, and the file
// let go when the reuse ends.
#include "db_test_support.h"

#include "platform/db/connection_reuse.h"
#include "platform/db/file_maintenance.h"

#include <optional>
#include <thread>

namespace rz::db::testing {
namespace {

// A temporary table lives on its connection only: a handle sees it when it
// shares the connection that made it.
void markConnection(Database &db) { db.execute("CREATE TEMP TABLE Mark (N INTEGER)"); }
// A temporary table is visible only on the connection that created it, so finding it in
// sqlite_temp_schema tells whether this handle shares the connection markConnection used.
bool onMarkedConnection(Database &db)
{
    return db.scalar("SELECT count(*) FROM sqlite_temp_schema WHERE name = 'Mark'").toInt() == 1;
}

class ConnectionReuseTest : public DbTest
{
protected:
    void SetUp() override
    {
        // Both files get a table T; each Database ends with its loop pass, so no handle outlives
        // SetUp.
        main_ = path("Main.Mdb");
        other_ = path("Other.Mdb");
        for (const QString &file : {main_, other_}) {
            Database db = Database::create(file);
            db.createTable("T", {ColumnDef::longInt("N")});
        }
    }
    QString main_;
    QString other_;
};

TEST_F(ConnectionReuseTest, OpensOfTheFileShareOneConnectionWhileItLives)
{
    // The reuse lives for the whole test, so every open of main_ here goes to one connection.
    const ConnectionReuse reuse(main_);
    {
        Database first = Database::open(main_);
        markConnection(first);
        // Under a reuse, close lets this handle go but keeps the connection, so second still sees
        // the mark.
        first.close(); // lets go only
    }
    Database second = Database::open(main_);
    EXPECT_TRUE(onMarkedConnection(second));
    second.execute("INSERT INTO T (N) VALUES (?)", {7});
    // createOrOpen shares the connection too, and it sees the row second inserted.
    Database third = Database::createOrOpen(main_);
    EXPECT_TRUE(onMarkedConnection(third));
    EXPECT_EQ(7, third.scalar("SELECT N FROM T").toInt());
}

TEST_F(ConnectionReuseTest, TheFileIsLetGoWhenItEnds)
{
    {
        // db is destroyed before reuse, since locals end in reverse order. Once the reuse ends,
        // the connection is closed, so a fresh open no longer sees the mark.
        const ConnectionReuse reuse(main_);
        Database db = Database::open(main_);
        markConnection(db);
    }
    EXPECT_FALSE(IsHeldByThisProgram(main_)) << "a file left open would travel badly when renamed or copied";
    Database after = Database::open(main_);
    EXPECT_FALSE(onMarkedConnection(after));
}

TEST_F(ConnectionReuseTest, AHandleStillHoldingItKeepsWorkingAndClosesIt)
{
    std::optional<Database> held;
    {
        const ConnectionReuse reuse(main_);
        // This handle outlives the reuse it was opened under: it keeps working, and the file stays
        // held until the handle itself is closed.
        held.emplace(Database::open(main_));
    }
    held->execute("INSERT INTO T (N) VALUES (?)", {3});
    EXPECT_TRUE(IsHeldByThisProgram(main_));
    held->close();
    EXPECT_FALSE(IsHeldByThisProgram(main_));
}

// The two ways an open made under a live reuse still gets its own connection.
struct NotSharedCase
{
    const char *label;
    bool reuseOther;  // the reuse is for the other file
    bool readOnly;    // the second opening is Database::openOutside
};

std::ostream &operator<<(std::ostream &os, const NotSharedCase &c) { return os << c.label; }

class ConnectionNotShared : public ConnectionReuseTest, public ::testing::WithParamInterface<NotSharedCase>
{
};

TEST_P(ConnectionNotShared, OpensItsOwnConnection)
{
    const NotSharedCase &c = GetParam();
    // The reuse is for main_ unless the case names the other file; the opens are always of main_.
    const ConnectionReuse reuse(c.reuseOther ? other_ : main_);
    Database first = Database::open(main_);
    markConnection(first);
    Database second = c.readOnly ? Database::openOutside(main_) : Database::open(main_);
    EXPECT_FALSE(onMarkedConnection(second));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionNotShared,
                         ::testing::Values(NotSharedCase{"AnotherFilesReuse", true, false},
                                           NotSharedCase{"ReadOnlyOpening", false, true}));

TEST_F(ConnectionReuseTest, ASecondReuseLeavesTheFirstInCharge)
{
    const ConnectionReuse outer(main_);
    Database first = Database::open(main_);
    markConnection(first);
    {
        // Inside the outer reuse, one reuse is for another file and a second is for main_ again.
        const ConnectionReuse inner(other_);
        const ConnectionReuse again(main_);
        Database second = Database::open(main_);
        // The open under the repeated reuse shares the outer's connection rather than starting its
        // own.
        EXPECT_TRUE(onMarkedConnection(second));
    }
    Database third = Database::open(main_);
    EXPECT_TRUE(onMarkedConnection(third)) << "the inner reuses must not end the outer one";
}

TEST_F(ConnectionReuseTest, AnotherThreadOpensItsOwnConnectionAndLeavesTheReusedOneOpen)
{
    const ConnectionReuse reuse(main_);
    Database first = Database::open(main_);
    markConnection(first);
    // The flag starts true, so the check fails if the worker never reaches its assignment; join
    // comes before the read so the read never overlaps the worker's write.
    bool sharedOnWorker = true;
    std::thread worker([&] {
        Database there = Database::open(main_);
        sharedOnWorker = onMarkedConnection(there);
        // Closing the worker's own handle must leave this thread's reused connection open, as
        // checked after join.
        there.close();
    });
    worker.join();
    EXPECT_FALSE(sharedOnWorker) << "a connection must never be used by a thread that did not open it";
    Database again = Database::open(main_);
    EXPECT_TRUE(onMarkedConnection(again)) << "the worker's opening must not disturb this thread's reuse";
}

} // namespace
} // namespace rz::db::testing
