/*
 * Runs against every database backend and checks the scoped Transaction on a single table T. Only
 * an explicit Commit keeps the insert; leaving the scope or throwing rolls it back, and the
 * connection is out of its transaction afterwards. A second Transaction on a connection that
 * already has one throws DbException and leaves the first one running.
 */
#include "platform/Connection.h"
#include "platform/DbException.h"
#include "platform/ODBCRecordset.h"
#include "platform/Transaction.h"
#include "tests/support/DatabaseTest.h"

#include <stdexcept>

namespace ovl::db {
namespace {

using test::DatabaseTest;

// How a transaction's scope ends.
enum class Ending { Commit, LeaveScope, Exception };

struct EndingCase {
    Ending ending;
    long rowsKept;
};

class TransactionTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // With no backend available the table is not created, and the test body is skipped.
        if (IsSkipped())
            return;
        // MariaDB gets InnoDB because a rollback can only undo rows in a transactional engine.
        Database().RunStatements(IsMariaDb()
                                     ? "CREATE TABLE T (ID INT PRIMARY KEY) ENGINE=InnoDB;\n"
                                     : "CREATE TABLE T (ID INTEGER PRIMARY KEY);\n");
    }

    long Rows() {
        CODBCRecordset rs(&Connection());
        rs.Open("SELECT COUNT(*) FROM T", OpenType::ForwardOnly);
        return rs.GetField(0).AsInt();
    }

    void InsertAndEnd(Ending ending) {
        // The transaction's destructor decides the ending: without Commit the insert is rolled
        // back, whether the scope is left normally or by the exception.
        Transaction transaction(Connection());
        EXPECT_TRUE(Connection().InTransaction());
        Connection().ExecuteDirect("INSERT INTO T VALUES (1)");
        if (ending == Ending::Commit)
            transaction.Commit();
        if (ending == Ending::Exception)
            throw std::runtime_error("failed inside");
    }
};

TEST_P(TransactionTest, CommitKeepsAndAnyOtherEndRollsBack) {
    const EndingCase cases[] = {
        {Ending::LeaveScope, 0}, {Ending::Exception, 0}, {Ending::Commit, 1}};
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ending));
        if (c.ending == Ending::Exception)
            EXPECT_THROW(InsertAndEnd(c.ending), std::runtime_error);
        else
            InsertAndEnd(c.ending);
        EXPECT_FALSE(Connection().InTransaction());
        EXPECT_EQ(Rows(), c.rowsKept);
    }
}

TEST_P(TransactionTest, ASecondOnTheSameConnectionIsRefusedAndLeavesTheFirstRunning) {
    Transaction outer(Connection());
    // The refused inner transaction must not end or roll back the outer one, which the next line
    // checks.
    EXPECT_THROW(Transaction inner(Connection()), DbException);
    EXPECT_TRUE(Connection().InTransaction());
    Connection().ExecuteDirect("INSERT INTO T VALUES (1)");
    outer.Commit();
    EXPECT_EQ(Rows(), 1);
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(TransactionTest);

} // namespace
} // namespace ovl::db
