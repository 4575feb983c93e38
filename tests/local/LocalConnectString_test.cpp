/*
 * Checks the two shapes of the local connect string, and that a nutrient-ingredient record set
 * given no connection opens its own database from a connect string. The string tests cut the
 * password out with Between and check only its length. The record-set tests run on every backend
 * over a fresh local database holding one NutriIngred row. The last one writes a user odbc.ini
 * whose two data-source names both lead to the test's SQLite file.
 */
#include "local/LocalConnectString.h"
#include "local/NutriIngredSet.h"
#include "tests/local/LocalDatabaseTest.h"
#include "tests/support/ProcessEnvironment.h"
#include "tests/support/TempDir.h"

#include "platform/DbException.h"

#include <cstdlib>
#include <fstream>
#include <optional>

namespace ovl {
namespace {

// The text between a prefix and a suffix, or nothing when the string has not that shape.
std::optional<std::string> Between(const std::string& text, const std::string& prefix,
                                   const std::string& suffix) {
    // The size check comes first so that the substr length below cannot go negative when prefix
    // and suffix would overlap; for example Between("ab;", "a", ";") gives "b".
    if (text.size() < prefix.size() + suffix.size() || text.rfind(prefix, 0) != 0 ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

TEST(LocalConnectStringTest, AccessFormForEveryTypeButZero) {
    // Types 1, 2 and -1 all give the Access form, which is named by the second argument.
    for (int type : {1, 2, -1}) {
        const auto password =
            Between(LocalConnectString(type, "OVLLAN", "OVLSRV"),
                    "DSN=OVLLAN;DriverId=25;FIL=MS Access;MaxBufferSize=4096;PageTimeout=5;PWD=",
                    ";UID=admin;");
        ASSERT_TRUE(password) << "type " << type;
        EXPECT_EQ(password->size(), 5u);
    }
}

TEST(LocalConnectStringTest, ServerFormForTypeZero) {
    // Type 0 gives the server form, which is named by the third argument instead.
    const auto password =
        Between(LocalConnectString(0, "OVL", "OVLSRVSite2"),
                "ODBC;DSN=OVLSRVSite2;UID=ovluser;PWD=", ";MARS_Connection=yes;APP=OVL");
    ASSERT_TRUE(password);
    EXPECT_EQ(password->size(), 10u);
}

class NutriIngredConnectTest : public test::LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // ExpectOpensWithoutConnection filters on ING_ID 0 and expects this row's NUTRI_ID 18 and
        // QTE 2.5.
        Database().RunStatements("INSERT INTO NutriIngred (ING_ID, NUTRI_ID, QTE, OPTION_MSK) "
                                 "VALUES (0, 18, 2.5, 8);\n");
    }

    // Opens like start-up does: no connection, filter on ingredient 0.
    static void ExpectOpensWithoutConnection(const std::string& connect) {
        CNutriIngredSet rs(nullptr, connect);
        rs.m_strFilter = "[ING_ID]=0";
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_NUTRI_ID, 18);
        EXPECT_EQ(rs.m_QTE, 2.5);
        // The record set, given no connection, opened a database of its own.
        EXPECT_TRUE(rs.Database().IsOpen());
    }
};

TEST_P(NutriIngredConnectTest, WithoutAConnectionOpensItsDefaultConnectString) {
    ExpectOpensWithoutConnection(Database().ConnectString());
}

TEST_P(NutriIngredConnectTest, WithoutAConnectionOrConnectStringTheOpenFails) {
    CNutriIngredSet rs(nullptr);
    EXPECT_THROW(rs.Open(), db::DbException);
}

// Both forms of the local connect string, through data-source names of a user odbc.ini
// that point at this test's SQLite file. The SQLite driver ignores the Access and SQL Server
// keys it does not know.
TEST_P(NutriIngredConnectTest, BothLocalFormsConnectThroughTheirDataSource) {
    if (IsMariaDb())
        GTEST_SKIP() << "the fixed accounts of the local forms do not exist on the test server";
    // The SQLite file path is read back out of the fixture's own connect string.
    const auto file = Between(Database().ConnectString(), "DRIVER={SQLite3};Database=", ";");
    ASSERT_TRUE(file);
    test::TempDir dir;
    const auto odbcIni = dir / "odbc.ini";
    // The process identifier keeps the data-source names of parallel test runs apart.
    const std::string accessDsn = "OVLTESTACCESS" + std::to_string(test::ProcessId());
    const std::string serverDsn = "OVLTESTSRV" + std::to_string(test::ProcessId());
    {
        // The stream is closed at the end of this block, so the file is complete before it is
        // handed on.
        std::ofstream out(odbcIni);
        for (const auto& dsn : {accessDsn, serverDsn})
            out << "[" << dsn << "]\nDriver=SQLite3\nDatabase=" << *file << "\n\n";
    }
    test::DataSourceFile userDataSources(odbcIni.string());
    {
        SCOPED_TRACE("Access form");
        ExpectOpensWithoutConnection(LocalConnectString(1, accessDsn, "OVLSRV"));
    }
    {
        SCOPED_TRACE("SQL Server form");
        ExpectOpensWithoutConnection(LocalConnectString(0, "OVL", serverDsn));
    }
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(NutriIngredConnectTest);

} // namespace
} // namespace ovl
