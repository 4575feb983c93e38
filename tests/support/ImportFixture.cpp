/*
 * Builds, for each test, a central database and a separate local one on the parameter's backend,
 * each from the schema script of its dialect. It opens one connection to each and puts the caches
 * and an ImportContext over them. ResetCaches and TearDown release the context before the caches
 * it refers to.
 */
#include "tests/support/ImportFixture.h"

namespace ovl::test {

void ImportTest::SetUp() {
    // Only the central database is checked for a skip reason; the local one is made after it.
    m_pCentral = std::make_unique<TestDatabase>(GetParam());
    if (!m_pCentral->SkipReason().empty())
        GTEST_SKIP() << m_pCentral->SkipReason();
    m_pLocal = std::make_unique<TestDatabase>(GetParam());
    const std::string flavour = IsMariaDb() ? ".mariadb.sql" : ".sqlite.sql";
    // The schema script is chosen by backend, for example db/central.sqlite.sql.
    m_pCentral->RunScript(std::string(OVL_SOURCE_DIR) + "/db/central" + flavour);
    m_pLocal->RunScript(std::string(OVL_SOURCE_DIR) + "/db/local" + flavour);
    m_pCentralDb = m_pCentral->Connect();
    m_pLocalDb = m_pLocal->Connect();
    // The engine's local connection: its statements go to the statement log. The scripts
    // above built the databases on connections of their own, which the log leaves out.
    m_pLocalDb->SetRole(db::ConnectionRole::Local);
    ResetCaches(0);
}

void ImportTest::TearDown() {
    // The context holds the cache provider by reference, so it goes first.
    m_pContext.reset();
    m_pCaches.reset();
}

void ImportTest::ResetCaches(int languageIndex) {
    // The old context is dropped before its caches are replaced, so it never refers to a destroyed
    // provider.
    m_pContext.reset();
    m_pCaches = std::make_unique<TestCacheProvider>(*m_pCentralDb, *m_pLocalDb, languageIndex, 1);
    // The last value is 0 for MariaDB and 1 otherwise, the same as DatabaseType().
    m_pContext = std::make_unique<ImportContext>(ImportContext{
        *m_pLocalDb, *m_pCentralDb, *m_pCaches, m_messages, languageIndex, IsMariaDb() ? 0 : 1});
}

std::string ImportTest::Rows(db::Connection& connection, const std::string& sql) {
    return QueryRows(connection, sql);
}

std::string ImportTest::LocalSnapshot() {
    std::string snapshot;
    const char* const queries[] = {
        "SELECT * FROM [Ingredients] ORDER BY [INGRED_ID]",
        "SELECT * FROM [NutriIngred] ORDER BY [ING_ID], [NUTRI_ID]",
        "SELECT * FROM [CategIngre] ORDER BY [INGR_ID], [CLASS_ID]",
        "SELECT * FROM [CategIngAllerg] ORDER BY [INGR_ID], [CLASS_ID]",
        "SELECT * FROM [MSpecifIng] ORDER BY [ID], [IDMSPECIF]",
        "SELECT * FROM [LibellesPreEmballe] ORDER BY [ID]",
        "SELECT * FROM [Categories] ORDER BY [CLASS_ID]",
        "SELECT * FROM [NutriLibelles] ORDER BY [ID]",
    };
    for (const char* query : queries)
        snapshot += std::string(query) + "\n" + Rows(Local(), query);
    return snapshot;
}

} // namespace ovl::test
