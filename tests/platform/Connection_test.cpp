#include "platform/Connection.h"
#include "platform/DbException.h"
#include "platform/Statement.h"
#include "tests/support/OwnTestServer.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ovl {
namespace {

using test::Backend;
using test::QueryRows;

// A database on a MariaDB server of the test's own, which the test stops and starts.
class RestartedServerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!m_server.SkipReason().empty())
            GTEST_SKIP() << m_server.SkipReason();
        m_pDatabase = std::make_unique<test::TestDatabase>(Backend::MariaDb);
        m_pDatabase->RunStatements("CREATE TABLE T (ID INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;\n"
                                   "INSERT INTO T VALUES (1);\n");
        m_pConnection = m_pDatabase->Connect();
    }

    db::Connection& Connection() { return *m_pConnection; }
    std::string Rows() { return QueryRows(Connection(), "SELECT ID FROM T ORDER BY ID"); }
    // The driver's text of the error that `statement` raises.
    std::string FailureOf(const std::string& statement) {
        try {
            Connection().ExecuteDirect(statement);
        } catch (const db::DbException& e) {
            return e.Message();
        }
        ADD_FAILURE() << "no error from " << statement;
        return {};
    }

    test::OwnTestServer m_server;
    std::unique_ptr<test::TestDatabase> m_pDatabase;
    std::unique_ptr<db::Connection> m_pConnection;
};

TEST_F(RestartedServerTest, TheFirstStatementAfterARestartWorks) {
    EXPECT_EQ(Rows(), "1|\n");
    m_server.Restart();
    EXPECT_EQ(Rows(), "1|\n");
    Connection().ExecuteDirect("INSERT INTO T VALUES (2)");
    EXPECT_EQ(Rows(), "1|\n2|\n");
}

TEST_F(RestartedServerTest, AStatementMeetingTheLossFailsAndTheNextReconnects) {
    m_server.Stop();
    // Each statement tries to re-open once and fails with the driver's text while the server
    // is away; nothing is retried behind the caller's back.
    const std::string first = FailureOf("INSERT INTO T VALUES (2)");
    EXPECT_EQ(first.rfind("[ma-", 0), 0u) << first;
    EXPECT_TRUE(Connection().IsBroken());
    const std::string second = FailureOf("INSERT INTO T VALUES (3)");
    EXPECT_NE(second.find("Can't connect"), std::string::npos) << second;
    m_server.Start();
    Connection().ExecuteDirect("INSERT INTO T VALUES (4)");
    EXPECT_FALSE(Connection().IsBroken());
    EXPECT_EQ(Rows(), "1|\n4|\n");
}

TEST_F(RestartedServerTest, ATransactionInProgressIsNeverReconnected) {
    Connection().BeginTransaction();
    Connection().ExecuteDirect("INSERT INTO T VALUES (2)");
    m_server.Restart();
    try {
        Connection().ExecuteDirect("INSERT INTO T VALUES (3)");
        ADD_FAILURE() << "a statement ran after the transaction's connection was lost";
    } catch (const db::DbException& e) {
        EXPECT_TRUE(db::IsLostConnection(e)) << e.SqlState() << " " << e.Message();
    }
    // The rest of the transaction would run without its beginning: it is refused.
    try {
        Connection().ExecuteDirect("INSERT INTO T VALUES (4)");
        ADD_FAILURE() << "the transaction went on on a new connection";
    } catch (const db::DbException& e) {
        EXPECT_TRUE(db::EndsTransaction(e)) << e.SqlState() << " " << e.Message();
    }
    EXPECT_TRUE(Connection().InTransaction());
    Connection().Rollback();
    // After it, the connection is re-opened and nothing of the transaction is there.
    EXPECT_EQ(Rows(), "1|\n");
    Connection().BeginTransaction();
    Connection().ExecuteDirect("INSERT INTO T VALUES (5)");
    Connection().Commit();
    EXPECT_EQ(Rows(), "1|\n5|\n");
}

TEST_F(RestartedServerTest, AStatementOpenAcrossTheReconnectionIsClosedByIt) {
    db::Statement open(Connection());
    open.ExecDirect("SELECT ID FROM T");
    m_server.Restart();
    EXPECT_EQ(Rows(), "1|\n");
    try {
        open.Fetch();
        ADD_FAILURE() << "a statement of the lost connection still read";
    } catch (const db::DbException& e) {
        EXPECT_EQ(e.SqlState(), "08003");
    }
}

} // namespace
} // namespace ovl
