/*
 * Checks the program's exit-code contract by running it through the fixture's Run, which returns
 * the exit code, stdout and stderr. The contract is 0 for success, 2 for usage errors, and 3 when
 * the terms are not accepted or start-up is refused. Parameterised tests run once per backend. The
 * parse test builds a Console over string streams and calls CommandLine::Parse directly, with no
 * database. The calls to Run within a test depend on each other: accept-terms only takes effect
 * for the commands run after it.
 */
#include "tests/support/CliFixture.h"
#include "tests/support/DatabaseTest.h"

#include "cli/CommandLine.h"
#include "cli/Console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace ovl {
namespace {

using test::Backend;
using test::RunResult;

// An empty subclass that gives the parameterised suite its own name; Run, WriteSettings and
// m_pDatabases all come from test::CliTest.
class CommandLineTest : public test::CliTest {};

TEST_P(CommandLineTest, CommandsRefuseUntilTheTermsAreAccepted) {
    // Before acceptance the command exits 3, prints nothing on stdout and names accept-terms on
    // stderr.
    RunResult status = Run("status");
    EXPECT_EQ(status.exitCode, 3);
    EXPECT_TRUE(status.out.empty());
    EXPECT_NE(status.err.find("accept-terms"), std::string::npos) << status.err;

    RunResult terms = Run("accept-terms --yes");
    EXPECT_EQ(terms.exitCode, 0) << terms.err;
    EXPECT_NE(terms.out.find("Brodaine"), std::string::npos);
    // The output ends with a line feed and holds no carriage return.
    EXPECT_EQ(terms.out.back(), '\n');
    EXPECT_EQ(terms.out.find('\r'), std::string::npos);

    // After acceptance the same command succeeds and prints tab-separated label and value lines.
    status = Run("status");
    EXPECT_EQ(status.exitCode, 0) << status.err;
    EXPECT_NE(status.out.find("Central server:\tcentral-test\n"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("Local version:\t2.6.0.600\n"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("Account id:\t-1\n"), std::string::npos) << status.out;
}

TEST_P(CommandLineTest, RefusedStartUpPrintsTheFrenchMessageAndExits3) {
    // The settings already accept the terms, so the refusal below comes only from the central
    // version stored in OVLSTATUS row VARID=6.
    WriteSettings("[Config]\nConditions Accepted=1\n");
    m_pDatabases->Central().RunStatements(
        "UPDATE OVLSTATUS SET VARSTRVALUE='1.3.0.0' WHERE VARID=6;\n");
    const RunResult result = Run("status");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_TRUE(result.out.empty());
    // Both messages go to stderr in this order, with the program's French texts kept verbatim.
    EXPECT_EQ(result.err, "warning: Version de la base de données centrale incompatible !\n"
                          "error: Erreur d'accès à la base de données distante !\n");
}

TEST_P(CommandLineTest, UsageErrorsExit2) {
    // An empty line, an unknown command, a bad option value, an extra argument and a switch
    // without its value all exit 2; --help exits 0.
    const struct {
        const char* args;
        int exitCode;
    } cases[] = {{"", 2},     {"frobnicate", 2}, {"messages --lang 9", 2}, {"status extra", 2},
                 {"--db", 2}, {"--help", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.args).exitCode, c.exitCode) << c.args;
}

// Letters the code page lacks would be stored as "?": refused before anything runs.
TEST_P(CommandLineTest, TextTheDatabasesCannotStoreIsRefused) {
    for (const char* args : {"search --name \xE6\x97\xA5\xE6\x9C\xAC",
                             "report 3 'Sucre \xF0\x9F\x8D\xAC'", "search --name 'caf\xE9'"}) {
        const RunResult result = Run(args);
        // The refusal is a usage error: exit 2 and an empty stdout.
        EXPECT_EQ(result.exitCode, 2) << args;
        EXPECT_NE(result.err.find("cannot store"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << args;
    }
}

TEST_P(CommandLineTest, MessagesNeedNoDatabase) {
    const RunResult result = Run("messages --lang 1");
    EXPECT_EQ(result.exitCode, 0);
    // One message per output line, 85 lines for language 1.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 85);
    // A line feed inside a message is printed as backslash and n, so message 2023 stays on one
    // line.
    EXPECT_NE(result.out.find("2023\t\\n"), std::string::npos); // escaped line feed
    EXPECT_EQ(result.out.find('\r'), std::string::npos);
}

// Parsing alone chooses the command and runs nothing: no database is needed.
TEST(CommandLineParse, ChoosesTheCommandWithoutRunningIt) {
    std::ostringstream out;
    std::ostringstream err;
    cli::Console console(out, err);
    cli::CommandLine commandLine;
    const cli::ParsedCommandLine parsed =
        commandLine.Parse(console, {"/DB:Site2", "import", "19", "8", "--update-legal-names"});
    ASSERT_NE(parsed.command, nullptr);
    EXPECT_STREQ(parsed.command->Name(), "import");
    EXPECT_TRUE(parsed.command->AnswersYes());
    EXPECT_EQ(parsed.switches, std::vector<std::string>{"/DB:Site2"});
    // A valid line prints nothing while it is parsed.
    EXPECT_EQ(out.str() + err.str(), "");

    // A non-numeric ingredient id is refused at parse time: no command, exit code 2 and the import
    // usage on stderr.
    const cli::ParsedCommandLine refused = commandLine.Parse(console, {"import", "x"});
    EXPECT_EQ(refused.command, nullptr);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(err.str().find("usage: ovlnutriimport import"), std::string::npos) << err.str();
}

// Each TEST_P above runs once for SQLite and once for MariaDB, and BackendParamName names the
// instances.
INSTANTIATE_TEST_SUITE_P(Backends, CommandLineTest,
                         testing::Values(Backend::Sqlite, Backend::MariaDb),
                         test::BackendParamName);

} // namespace
} // namespace ovl
