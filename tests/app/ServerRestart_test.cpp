/*
 * Tests that a started application keeps working while its MariaDB server is stopped and started
 * under it. The suite starts one server for all tests. Each test then creates both databases on
 * it, with product 7 holding one nutrient value, a local ingredient 1 and nutrient label 6. It
 * starts the application through StartApplication and drives it through AppActions (ShowProduct,
 * Import, Clear). Statement-level failures and server stops are injected with FailureHook, which
 * TearDown disarms.
 */
#include "app/AppActions.h"
#include "platform/RegistryFile.h"
#include "app/OvlNutriImportApp.h"
#include "core/Language.h"
#include "platform/DbException.h"
#include "platform/FailureHook.h"
#include "platform/MemorySettingsStore.h"
#include "tests/support/ProcessEnvironment.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/StartedApp.h"
#include "tests/support/StartupFixture.h"
#include "tests/support/SuiteServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace ovl {
namespace {

using test::Backend;

// The product and ingredient that SetUp inserts and every action uses.
constexpr std::int32_t kProduct = 7;
constexpr std::int32_t kIngredient = 1;

// The running application object with both databases on a MariaDB server of the test's own,
// which the test stops and starts between or during its operations. One server for the test
// process: the driver manager keeps the process's data-source entries, port and all.
class ServerRestartTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_server.Start(); }
    static void TearDownTestSuite() { s_server.Stop(); }

    void SetUp() override {
        // A server that failed to start fails every test; a server that cannot be used at all
        // skips it.
        ASSERT_EQ(s_server.Failure(), "");
        if (!s_server.SkipReason().empty())
            GTEST_SKIP() << s_server.SkipReason();
        m_pDatabases = std::make_unique<test::StartupDatabases>(Backend::MariaDb);
        m_pDatabases->Central().RunStatements(
            "INSERT INTO OVLNUTRIPROD (ID, DATEMAJ) VALUES (7, '2024-03-01 10:00:00');\n"
            "INSERT INTO OVLNUTRIPROD_FR (ID, NAME) VALUES (7, 'Confiture');\n"
            "INSERT INTO OVLNUTRILIB (ID, IDOVL, LIBELLE_FR, UNITE, CATEG) VALUES"
            " (1006, 6, 'Glucides', 'g', 0), (1018, 18, 'Date', '', 0),"
            " (1021, 21, 'Import', '', 0);\n"
            "INSERT INTO OVLNUTRICOMP VALUES (7, 1006, 12.5, 0);\n");
        m_pDatabases->Local().RunStatements(
            "INSERT INTO Ingredients (INGRED_ID, NAME_1) VALUES (1, 'Fraise');\n"
            "INSERT INTO NutriLibelles (ID, LIBELLE_1, UNITE) VALUES (6, 'Glucides', 'g');\n");
        // Set before the start so that the central connection goes to this test's database.
        test::SetEnv("OVLNUTRI_CENTRAL", m_pDatabases->CentralConnect());
        m_settings.WriteInt("Config", "Conditions Accepted", 1);
        m_pRegistry = std::make_unique<RegistryFile>(m_pDatabases->RegistryPath());
        m_pApp = test::StartApplication(m_settings, *m_pRegistry, m_messages,
                                        m_pDatabases->Folder().Path());
        // StartApplication returns an empty pointer unless the start reached the main window.
        ASSERT_TRUE(m_pApp) << "the start-up did not reach the main window";
        m_pActions = std::make_unique<AppActions>(*m_pApp);
    }

    void TearDown() override {
        // Disarmed first, so no injected failure or server stop fires during shutdown. The actions
        // object is released before the application it was built on.
        db::FailureHook::Disarm();
        m_pActions.reset();
        if (m_pApp)
            m_pApp->ShutDown();
        test::UnsetEnv("OVLNUTRI_CENTRAL");
        SetLanguage(0);
    }

    // The ingredient's values as a connection of its own reads them.
    std::string IngredientValues() {
        // Returns an empty string when the ingredient has no values, which is how a cleared or
        // rolled-back ingredient shows.
        auto connection = m_pDatabases->Local().Connect();
        return test::QueryRows(*connection, "SELECT NUTRI_ID, OPTION_MSK FROM NutriIngred WHERE "
                                            "ING_ID=1 ORDER BY NUTRI_ID");
    }

    bool ShowsProduct() { return m_pActions->ShowProduct(kProduct).has_value(); }
    bool Imports() { return static_cast<bool>(m_pActions->Import(kProduct, kIngredient)); }

    static test::OwnTestServer& Server() { return s_server.Server(); }

    static inline test::SuiteServer s_server;
    std::unique_ptr<test::StartupDatabases> m_pDatabases;
    MemorySettingsStore m_settings;
    test::RecordingMessageSink m_messages;
    std::unique_ptr<RegistryFile> m_pRegistry;
    std::unique_ptr<CovlnutriimportApp> m_pApp;
    std::unique_ptr<AppActions> m_pActions;
};

// After each restart, the first display, import and clear succeed, and the import writes the same
// rows as before the restart.
TEST_F(ServerRestartTest, TheFirstOperationsAfterARestartWork) {
    ASSERT_TRUE(ShowsProduct());
    ASSERT_TRUE(Imports());
    const std::string imported = IngredientValues();
    ASSERT_NE(imported, "");
    ASSERT_TRUE(static_cast<bool>(m_pActions->Clear(kIngredient)));
    EXPECT_EQ(IngredientValues(), "");

    Server().Restart();
    EXPECT_TRUE(ShowsProduct());
    EXPECT_TRUE(Imports());
    EXPECT_EQ(IngredientValues(), imported);
    Server().Restart();
    EXPECT_TRUE(static_cast<bool>(m_pActions->Clear(kIngredient)));
    EXPECT_EQ(IngredientValues(), "");
}

TEST_F(ServerRestartTest, AnImportInFlightFailsWholeAndTheNextOneWorks) {
    ASSERT_TRUE(Imports());
    const std::string imported = IngredientValues();
    ASSERT_TRUE(static_cast<bool>(m_pActions->Clear(kIngredient)));
    long count = 0;
    // Armed at 0, the hook lets the import succeed and only counts its statements, giving the
    // length of a whole import.
    db::FailureHook::FailAtStatement(0);
    ASSERT_TRUE(Imports());
    count = db::FailureHook::ExecutedCount();
    db::FailureHook::Disarm();
    ASSERT_TRUE(static_cast<bool>(m_pActions->Clear(kIngredient)));
    // At least 5 statements are needed so that count - 2 falls inside the import's writing part.
    ASSERT_GT(count, 4);

    // The server goes away after the import has cleared the ingredient and begun writing.
    db::FailureHook::RunBeforeStatement(count - 2, [&] { Server().Stop(); });
    // The import must throw a DbException whose message names MariaDB.
    try {
        Imports();
        ADD_FAILURE() << "the import went on without its server";
    } catch (const db::DbException& e) {
        EXPECT_NE(e.Message().find("MariaDB"), std::string::npos) << e.Message();
    }
    db::FailureHook::Disarm();
    Server().Start();
    // The ingredient is empty again: the import that was cut off left neither its new rows nor its
    // partial writes.
    EXPECT_EQ(IngredientValues(), "");

    // With the server back, the same application imports again and gets the original rows.
    EXPECT_TRUE(Imports());
    EXPECT_EQ(IngredientValues(), imported);
}

} // namespace
} // namespace ovl
