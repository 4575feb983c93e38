/*
 * Tests that building the product cache in the background, and reading products in identifier
 * ranges over two connections, give the same rows in the same order as the single read. The
 * fixture fills the central database with suppliers, sources and 204 products. The provider's
 * single-read cache is the reference, and copies of its supplier and source caches feed each
 * loader. Every fixture test runs once per backend; only the split test needs no database.
 */
#include "caches/ProdCache.h"
#include "caches/ProdCacheLoader.h"
#include "caches/ProdRangeReader.h"
#include "caches/ProdSourceTexts.h"
#include "central/OvlNutriProdSet.h"
#include "core/OperationCancelled.h"
#include "platform/DbException.h"
#include "tests/central/CentralDatabaseTest.h"
#include "tests/support/TestCacheProvider.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ovl {
namespace {

using test::CentralDatabaseTest;

// Products whose identifiers have gaps and were inserted out of identifier order, with every
// kind of NULL the cache reads, and enough of them that the ranges hold several rows each.
class ProdCacheLoaderTest : public CentralDatabaseTest {
protected:
    void SetUp() override {
        CentralDatabaseTest::SetUp();
        // A skipped backend gets no data, so the test body must not rely on it.
        if (IsSkipped())
            return;
        Database().RunStatements(
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR) VALUES (1, 'Laiterie Dupont', 1);\n"
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR) VALUES (2, 'Ferm\xE9', 0);\n"
            "INSERT INTO OVLNUTRISRC (ID, CITATION, SOURCE) VALUES (1, 'Ciqual', NULL);\n"
            "INSERT INTO OVLNUTRISRC (ID, CITATION, SOURCE) VALUES (2, 'Interne', 'x');\n");
        std::string statements;
        for (int i = 0; i < 200; ++i) {
            // Identifiers 3, 10, 17, ... written from the highest down, then a few far ones.
            const int id = 3 + 7 * (199 - i);
            statements += Product(id, i);
        }
        // These four ids fall outside the step-7 sequence and widen the span to 1..100000, which
        // leaves most ranges empty.
        for (int id : {100000, 5, 99999, 1}) {
            statements += Product(id, id % 13);
        }
        Database().RunStatements(statements);
        m_pProvider = std::make_unique<test::TestCacheProvider>(Connection(), Connection(), 0, 1);
    }

    // Each column's NULL depends on a different modulus of n. For example, n = 6 gives supplier 1,
    // source 0, no CIQID, GRPID or REFFAB, date '2023-07-16', and a French name row.
    static std::string Product(int id, int n) {
        const std::string ids = std::to_string(id);
        // Non-NULL suppliers run from 1 to 3 and sources from 0 to 2.
        const std::string provider = n % 5 == 0 ? "NULL" : std::to_string(n % 3 + 1);
        const std::string source = n % 4 == 0 ? "NULL" : std::to_string(n % 3);
        const std::string reffab = n % 6 == 0 ? "NULL" : "'R" + std::to_string(n % 17) + "'";
        const std::string date = n % 7 == 0 ? "NULL" : "'2023-0" + std::to_string(n % 9 + 1) +
                                                           "-1" + std::to_string(n % 10) + "'";
        std::string sql = "INSERT INTO OVLNUTRIPROD (ID, PROVID, CIQID, GRPID, REFFAB, SRCID, "
                          "LASTUPDATE) VALUES (" +
                          ids + ", " + provider + ", " + (n % 2 ? "7" : "NULL") + ", " +
                          (n % 3 ? std::to_string(n % 4) : "NULL") + ", " + reffab + ", " +
                          source + ", " + date + ");\n";
        if (n % 9 != 0) // some products have no name in the language
            sql += "INSERT INTO OVLNUTRIPROD_FR (ID, NAME) VALUES (" + ids + ", 'Lait " +
                   std::to_string(n % 11) + " d%039\xE2nesse');\n";
        return sql;
    }

    // Take is only called after Wait, once the loader reports done.
    std::unique_ptr<CProdCache> LoadInBackground(ProdCacheLoader& loader) {
        loader.Wait();
        EXPECT_TRUE(loader.IsDone());
        return loader.Take();
    }
    ProdSourceTexts SourceTexts() {
        // The loader gets copies, so later changes to the provider's caches do not reach a running
        // build.
        return ProdSourceTexts::CopyOf(m_pProvider->ProvCache(), m_pProvider->SrcCache());
    }
    std::vector<std::int32_t> SingleReadIds() {
        // These ids are the reference order for the ranged reads: one plain pass over the product
        // set on the test's connection.
        std::vector<std::int32_t> ids;
        COvlNutriProdSet rs(&Connection(), 0, true);
        for (rs.Open(); !rs.IsEOF(); rs.MoveNext())
            ids.push_back(rs.m_ID);
        return ids;
    }

    std::unique_ptr<test::TestCacheProvider> m_pProvider;
};

void ExpectSameRows(const CProdCache& single, const CProdCache& other) {
    // The ASSERT stops the loop before it indexes rows the other cache does not have.
    ASSERT_EQ(other.GetCount(), single.GetCount());
    for (int row = 0; row < single.GetCount(); ++row) {
        const PRODCACHE a = single.GetRecord(row), b = other.GetRecord(row);
        SCOPED_TRACE("row " + std::to_string(row) + ", product " + std::to_string(a.m_nID));
        EXPECT_EQ(b.m_nID, a.m_nID);
        EXPECT_EQ(b.m_nGRPID, a.m_nGRPID);
        EXPECT_EQ(b.m_nPROVID, a.m_nPROVID);
        EXPECT_EQ(b.m_nSRCID, a.m_nSRCID);
        EXPECT_EQ(b.m_bHasCIQID, a.m_bHasCIQID);
        EXPECT_EQ(other.GetName(row), single.GetName(row));
        EXPECT_EQ(other.GetRefFab(row), single.GetRefFab(row));
        EXPECT_EQ(other.GetDateText(row), single.GetDateText(row));
        EXPECT_EQ(other.GetNameRank(row), single.GetNameRank(row));
        EXPECT_EQ(other.GetRefFabRank(row), single.GetRefFabRank(row));
        // This also checks the other cache's identifier-to-row lookup, not just its stored rows.
        EXPECT_EQ(other.FindRow(a.m_nID), row);
    }
}

std::vector<int> SearchRows(CProdCache& cache, const char* name, const char* source) {
    std::vector<int> rows;
    // StartSearch returns the first matching row or -1, and FindNext continues from there until it
    // also gives -1.
    for (int row = cache.StartSearch(name, "", -1, -1, source, false); row != -1;
         row = cache.FindNext())
        rows.push_back(row);
    return rows;
}

TEST_P(ProdCacheLoaderTest, BackgroundBuildHoldsTheRowsOfTheSingleReadInItsOrder) {
    const CProdCache& single = m_pProvider->ProdCache();
    ASSERT_EQ(single.GetCount(), 204);
    ProdCacheLoader loader(Database().ConnectString(), 0, SourceTexts());
    std::unique_ptr<CProdCache> background = LoadInBackground(loader);
    ASSERT_TRUE(background && background->IsLoaded());
    ExpectSameRows(single, *background);
    EXPECT_EQ(loader.RowsRead(), 204u);
    EXPECT_EQ(loader.RowsExpected(), 204u);

    // Installed, it searches through the set's suppliers as the single read does, source
    // texts included (supplier names for products without a source).
    std::vector<int> expected[2] = {SearchRows(m_pProvider->ProdCache(), "lait 1", ""),
                                    SearchRows(m_pProvider->ProdCache(), "", "dupont")};
    // Non-empty results keep the comparison after installing from passing vacuously.
    ASSERT_FALSE(expected[0].empty());
    ASSERT_FALSE(expected[1].empty());
    m_pProvider->InstallProdCache(std::move(background));
    EXPECT_EQ(SearchRows(m_pProvider->ProdCache(), "lait 1", ""), expected[0]);
    EXPECT_EQ(SearchRows(m_pProvider->ProdCache(), "", "dupont"), expected[1]);
}

TEST_P(ProdCacheLoaderTest, RangedReadGivesTheIdentifiersOfOneReadInTheSameOrder) {
    const std::vector<std::int32_t> single = SingleReadIds();
    ASSERT_EQ(single.size(), 204u);
    std::unique_ptr<db::Connection> second = Database().Connect();
    // The counts run from one range up to more ranges than there are products. The ids must still
    // arrive in single-read order.
    for (int ranges : {1, 2, 3, 16, 500}) {
        std::vector<std::int32_t> ids;
        ProdRangeReader reader(Connection(), *second, 0, ranges);
        // Each call hands over one range's open record set, which the callback reads to its end.
        reader.ReadAll([&](COvlNutriProdSet& rs, int) {
            for (; !rs.IsEOF(); rs.MoveNext())
                ids.push_back(rs.m_ID);
        });
        EXPECT_EQ(ids, single) << ranges << " ranges";
    }
}

TEST_P(ProdCacheLoaderTest, RangedReadOfNoProductsHandsNothingOver) {
    Database().RunStatements("DELETE FROM OVLNUTRIPROD;\n");
    std::unique_ptr<db::Connection> second = Database().Connect();
    // With no products, no range is handed over. The loader below still gives a loaded, empty
    // cache rather than failing.
    ProdRangeReader reader(Connection(), *second, 0);
    int calls = 0;
    reader.ReadAll([&](COvlNutriProdSet&, int) { ++calls; });
    EXPECT_EQ(calls, 0);
    ProdCacheLoader loader(Database().ConnectString(), 0, SourceTexts());
    std::unique_ptr<CProdCache> cache = LoadInBackground(loader);
    EXPECT_TRUE(cache->IsLoaded());
    EXPECT_EQ(cache->GetCount(), 0);
}

TEST_P(ProdCacheLoaderTest, AFailedBuildIsRaisedByTakeWithTheDriversText) {
    // Renaming the name table makes the background build fail partway, after the loader connects
    // with its own connect string.
    Connection().ExecuteDirect("ALTER TABLE OVLNUTRIPROD_FR RENAME TO GONE_FR");
    ProdCacheLoader loader(Database().ConnectString(), 0, SourceTexts());
    loader.Wait();
    try {
        loader.Take();
        FAIL() << "the build did not fail";
    } catch (const db::DbException& e) {
        EXPECT_NE(e.Message().find("OVLNUTRIPROD_FR"), std::string::npos) << e.Message();
    }
    // The failure is given out once, and a second Take is a logic error.
    EXPECT_THROW(loader.Take(), std::logic_error); // once only
}

TEST_P(ProdCacheLoaderTest, AnExceptionWhileARangeIsHandedOverEndsTheRead) {
    std::unique_ptr<db::Connection> second = Database().Connect();
    ProdRangeReader reader(Connection(), *second, 0, 4);
    int calls = 0;
    // The first callback throws, and ReadAll passes the exception on without handing over any
    // further range.
    EXPECT_THROW(reader.ReadAll([&](COvlNutriProdSet&, int) {
        ++calls;
        throw OperationCancelled();
    }),
                 OperationCancelled);
    EXPECT_EQ(calls, 1);
    // A fresh read on the first connection shows the failed ranged read left it usable.
    EXPECT_EQ(SingleReadIds().size(), 204u); // both connections still usable
}

TEST_P(ProdCacheLoaderTest, DestroyingALoaderDuringItsBuildEndsIt) {
    // Cancelling races with a build that may finish first, so the loop repeats it a few times.
    for (int i = 0; i < 3; ++i) {
        auto loader = std::make_unique<ProdCacheLoader>(Database().ConnectString(), 0,
                                                        SourceTexts());
        // Cancel is followed by Wait. The cache or the cancellation then comes out of Take.
        loader->Cancel();
        loader->Wait();
        ASSERT_TRUE(loader->IsDone());
        // Either the cancellation came in time or the build was already complete.
        try {
            EXPECT_EQ(loader->Take()->GetCount(), 204);
        } catch (const OperationCancelled&) {
        }
        loader = std::make_unique<ProdCacheLoader>(Database().ConnectString(), 0, SourceTexts());
        // Destroying a loader right after starting it must end its build without a separate Cancel
        // or Wait.
        loader.reset(); // cancels and waits
    }
}

TEST(ProdRangeReader, SplitsTheIdentifierSpanIntoEqualRanges) {
    using Range = ProdRangeReader::Range;
    struct Case {
        std::int64_t lowest, highest;
        int ranges;
        std::vector<std::pair<std::int64_t, std::int64_t>> expected;
    };
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Ranges are half-open [first, last) with width ceil(span / ranges). For 0..9 in 3, the span
    // is 10 and the width 4, giving {0,4},{4,8},{8,10}. A span of 3 in 16 gives only 3 ranges, and
    // lowest above highest gives none.
    const Case cases[] = {
        {1, 1, 16, {{1, 2}}},
        {0, 9, 3, {{0, 4}, {4, 8}, {8, 10}}},
        {-5, 4, 2, {{-5, 0}, {0, 5}}},
        {3, 5, 16, {{3, 4}, {4, 5}, {5, 6}}},
        {5, 4, 16, {}},
        {kMin, kMax, 2, {{kMin, 0}, {0, kMax + 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::int64_t, std::int64_t>> got;
        for (const Range& r : ProdRangeReader::SplitIdentifiers(c.lowest, c.highest, c.ranges))
            got.emplace_back(r.first, r.last);
        EXPECT_EQ(got, c.expected) << c.lowest << ".." << c.highest << " in " << c.ranges;
    }
}

// This creates the fixture's tests for each database backend.
OVL_INSTANTIATE_FOR_EVERY_BACKEND(ProdCacheLoaderTest);

} // namespace
} // namespace ovl
