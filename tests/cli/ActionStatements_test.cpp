// Statements each action sends to the central database, which may be a round trip away:
// counted on the application's central connection, inside a command-line run on the demo
// data of both backends.
#include "app/AppActions.h"
#include "central/StatusChecks.h"
#include "cli/Command.h"
#include "cli/Session.h"
#include "tests/cli/InProcessCliTest.h"
#include "tests/support/DatabaseTest.h"
#include "tests/support/RecordingMessageSink.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>

namespace ovl {
namespace {

constexpr const char* kAcceptedTerms = "[Config]\nConditions Accepted=1\nAccount Id=1\n";

// A supplier product with contents, allergens and mentions, and two ingredients of the demo
// data.
constexpr std::int32_t kProduct = 117;
constexpr std::int32_t kIngredient = 2;

// A command of the test's own: runs its work on the started application.
class CountingCommand : public cli::Command {
public:
    explicit CountingCommand(std::function<void(AppActions&)> action)
        : Command("count", "", "Runs one action and counts its central statements."),
          m_action(std::move(action)) {}

    void DeclareArguments(CLI::App&) override {}
    int Run(cli::Console&, cli::Session& session) override {
        m_action(session.Actions());
        return 0;
    }

private:
    std::function<void(AppActions&)> m_action;
};

class ActionStatementsTest : public test::InProcessCliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        test::LoadDemoData(*m_pDatabases, GetParam());
        WriteSettings(kAcceptedTerms);
    }
};

struct ActionCase {
    const char* name;
    std::function<void(AppActions&)> action;
    long maxStatements;
};

TEST_P(ActionStatementsTest, EachActionStaysWithinItsCentralStatementsAndReadsNoProductList) {
    // Each creation takes new names, so that the counted one creates and imports too.
    int creations = 0;
    auto create = [&creations](AppActions& a) {
        const std::string n = std::to_string(++creations);
        a.CreateFromProduct(kProduct, {"Compteur " + n, "Counter " + n, "Zaehler " + n,
                                       "Contador " + n, "Contatore " + n});
    };
    const ActionCase cases[] = {
        // The release re-check, the product row, its contents and its mentions.
        {"product click", [](AppActions& a) { a.ShowProduct(kProduct); }, 4},
        // The product row read for its existence, then the import's own reads.
        {"import", [](AppActions& a) { a.Import(kProduct, kIngredient); }, 6},
        {"compare", [](AppActions& a) { a.Compare(kProduct, kIngredient); }, 5},
        // The product row for its existence and for its names, then the import.
        {"creation", create, 7},
        {"clearing", [](AppActions& a) { a.Clear(kIngredient); }, 0},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first run builds the label caches the action uses; the second is counted.
        long statements = -1;
        bool readList = true;
        auto command = std::make_unique<CountingCommand>([&](AppActions& actions) {
            c.action(actions);
            const long before = actions.App().CentralDb().ExecutedCount();
            c.action(actions);
            statements = actions.App().CentralDb().ExecutedCount() - before;
            readList = actions.App().HoldsProdCache();
        });
        ASSERT_EQ(RunHere({"count"}, std::move(command)).exitCode, 0);
        EXPECT_LE(statements, c.maxStatements);
        EXPECT_GE(statements, 0);
        EXPECT_FALSE(readList);
    }
}

TEST_P(ActionStatementsTest, TheFirstSearchReadsEachTableOnce) {
    // The first search builds the product cache with the suppliers, their selection and the
    // sources it shows, then reads the groups; each later search reads the supplier choice and
    // the groups again, so that a choice made meanwhile shows.
    long first = -1, later = -1;
    size_t firstRows = 0, laterRows = 0;
    auto command = std::make_unique<CountingCommand>([&](AppActions& actions) {
        ReferenceSearchInputs inputs;
        inputs.name = "chocolat";
        const db::Connection& central = actions.App().CentralDb();
        long before = central.ExecutedCount();
        firstRows = actions.Search(inputs, true, 2).size();
        first = central.ExecutedCount() - before;
        before = central.ExecutedCount();
        laterRows = actions.Search(inputs, true, 2).size();
        later = central.ExecutedCount() - before;
    });
    ASSERT_EQ(RunHere({"count"}, std::move(command)).exitCode, 0);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(later, 3);
    EXPECT_GT(firstRows, 0u);
    EXPECT_EQ(firstRows, laterRows);
}

TEST_P(ActionStatementsTest, TheStartUpReadsTheStatusEntriesInOneStatement) {
    long statements = -1;
    CentralStatus status;
    std::string serverName;
    auto command = std::make_unique<CountingCommand>([&](AppActions& actions) {
        test::RecordingMessageSink messages;
        db::Connection& central = actions.App().CentralDb();
        const long before = central.ExecutedCount();
        EXPECT_TRUE(RunCentralStatusChecks(central, messages, status));
        statements = central.ExecutedCount() - before;
        serverName = actions.App().ServerName();
    });
    ASSERT_EQ(RunHere({"count"}, std::move(command)).exitCode, 0);
    EXPECT_EQ(statements, 1);
    EXPECT_EQ(status.m_strServerName, serverName);
}

INSTANTIATE_TEST_SUITE_P(Backends, ActionStatementsTest,
                         testing::Values(test::Backend::Sqlite, test::Backend::MariaDb),
                         test::BackendParamName);

} // namespace
} // namespace ovl
