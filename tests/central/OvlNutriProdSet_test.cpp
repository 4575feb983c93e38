/*
 * Checks COvlNutriProdSet, a recordset over OVLNUTRIPROD joined with one language's companion name
 * table, OVLNUTRIPROD_ plus a suffix chosen by the language index. The constructor takes the
 * connection, the language index and a light flag: full mode binds 19 fields and light mode 8.
 * Each test inserts rows through the fixture helpers, optionally sets m_strFilter or m_strSort,
 * calls Open and walks the rows with IsEOF and MoveNext. Allergen bytes are read into two 64-bit
 * masks, and names come back encoded as the database stores them.
 */
#include "central/OvlNutriProdSet.h"
#include "core/TextCodec.h"
#include "tests/central/CentralDatabaseTest.h"

#include <optional>

namespace ovl {
namespace {

using db::Bytes;
using db::FieldType;
using db::OpenType;
using db::Value;
using test::CentralDatabaseTest;

class OvlNutriProdSetTest : public CentralDatabaseTest {
protected:
    // Every column except the identifier, the two dates and the allergen bytes gets a fixed value,
    // with CIQID, SRCID and ADDITCATEGID left NULL. A std::monostate allergen argument stores
    // NULL.
    void InsertProduct(int id, const Value& alrg = std::monostate{},
                       const Value& alrgPoss = std::monostate{}) {
        // Parameters bind in placeholder order, each with the field type at the same position in
        // the second list.
        Execute("INSERT INTO [OVLNUTRIPROD] ([ID],[PROVID],[CIQID],[GRPID],[DATEMAJ],[REFFAB],"
                "[ALRG],[ALRGPOSS],[SRCID],[OPTIONS],[COMPOSPCT],[ADDITCODEE],[REFFICHEPROD],"
                "[LASTUPDATE],[DENOMLEGID],[COMPOSID],[ADDITCATEGID])"
                " VALUES (?,7,NULL,3,?,'R-12',?,?,NULL,18,12.5,'E330',NULL,?,40,41,NULL)",
                {id, kDateMaj, alrg, alrgPoss, kLastUpdate},
                {FieldType::Long, FieldType::Date, FieldType::Binary, FieldType::Binary,
                 FieldType::Date});
    }

    // The suffix picks the language table that receives the row.
    void InsertName(const std::string& suffix, int id, const std::string& name,
                    const std::string& inglist) {
        Execute("INSERT INTO [OVLNUTRIPROD_" + suffix + "] ([ID],[NAME],[INGLIST]) VALUES (?,?,?)",
                {id, name, inglist}, {FieldType::Long, FieldType::Text, FieldType::Text});
    }

    // Stored through Date parameters and compared with the values read back.
    static constexpr db::DateTime kDateMaj{2023, 4, 5, 10, 20, 30};
    static constexpr db::DateTime kLastUpdate{2024, 1, 2, 3, 4, 5};
};

TEST_P(OvlNutriProdSetTest, FullModeReadsEveryColumnOfTheLanguage) {
    InsertProduct(1, Bytes{0x02}, Bytes{0x01});
    InsertName("FR", 1, "Beurre", "Cr\xE8me");
    InsertName("EN", 1, "Butter", "Cream");
    InsertName("SP", 1, "Mantequilla", "Nata");

    // Index 0 reads FR, 1 reads EN and 3 reads SP. The indexes 7 and -1 fall back to the FR table.
    struct Case {
        int language;
        const char* name;
        const char* inglist;
    } const cases[] = {
        {0, "Beurre", "Cr\xE8me"}, {1, "Butter", "Cream"},     {3, "Mantequilla", "Nata"},
        {7, "Beurre", "Cr\xE8me"}, {-1, "Beurre", "Cr\xE8me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language index " << c.language);
        // A fresh recordset is created per case because the language is fixed at construction.
        COvlNutriProdSet rs(&Connection(), c.language, false);
        EXPECT_EQ(rs.GetFieldCount(), 19);
        // The filter must be set before Open. The identifier is qualified with its table because
        // both joined tables have an ID column.
        rs.m_strFilter = "[OVLNUTRIPROD].[ID]=1";
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_ID, 1);
        EXPECT_EQ(rs.m_PROVID, 7);
        EXPECT_TRUE(rs.IsFieldNull(rs.m_CIQID));
        EXPECT_EQ(rs.m_GRPID, 3);
        EXPECT_EQ(rs.m_NAME.Value(), c.name);
        EXPECT_EQ(rs.m_DATEMAJ.Value(), kDateMaj);
        EXPECT_EQ(rs.m_REFFAB.Value(), "R-12");
        EXPECT_TRUE(rs.IsFieldNull(rs.m_SRCID));
        EXPECT_EQ(rs.m_OPTIONS, 18);
        EXPECT_FLOAT_EQ(rs.m_COMPOSPCT, 12.5f);
        EXPECT_EQ(rs.m_INGLIST.Value(), c.inglist);
        EXPECT_EQ(rs.m_ADDITCODEE.Value(), "E330");
        EXPECT_EQ(rs.m_LASTUPDATE.Value(), kLastUpdate);
        EXPECT_EQ(rs.m_DENOMLEGID, 40);
        EXPECT_EQ(rs.m_COMPOSID, 41);
        EXPECT_TRUE(rs.IsFieldNull(rs.m_ADDITCATEGID));
        // Yields one row per product, whatever language tables hold names for it.
        rs.MoveNext();
        EXPECT_TRUE(rs.IsEOF());
    }
}

TEST_P(OvlNutriProdSetTest, LightModeReadsTheCacheColumns) {
    InsertProduct(1);
    InsertName("DE", 1, "Butter DE", "Sahne");
    // Index 2 reads the DE table.
    COvlNutriProdSet rs(&Connection(), 2, true);
    EXPECT_EQ(rs.GetFieldCount(), 8);
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_ID, 1);
    EXPECT_EQ(rs.m_PROVID, 7);
    EXPECT_EQ(rs.m_GRPID, 3);
    EXPECT_EQ(rs.m_NAME.Value(), "Butter DE");
    EXPECT_EQ(rs.m_REFFAB.Value(), "R-12");
    EXPECT_EQ(rs.m_LASTUPDATE.Value(), kLastUpdate);
}

TEST_P(OvlNutriProdSetTest, ProductWithoutCompanionRowReadsWithNullName) {
    // Product 1 gets no name row at all.
    InsertProduct(1);
    InsertProduct(2);
    InsertName("FR", 2, "Lait", "Lait entier");
    for (bool light : {true, false}) {
        SCOPED_TRACE(light ? "light" : "full");
        COvlNutriProdSet rs(&Connection(), 0, light);
        // Sorting by identifier puts product 1, the one without a name, first.
        rs.m_strSort = "[OVLNUTRIPROD].[ID]";
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_ID, 1);
        // The product row is still returned with a NULL name, and a NULL ingredient list in full
        // mode, so the companion table is joined without dropping products.
        EXPECT_TRUE(rs.IsFieldNull(rs.m_NAME));
        if (!light) {
            EXPECT_TRUE(rs.IsFieldNull(rs.m_INGLIST));
        }
        rs.MoveNext();
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_NAME.Value(), "Lait");
    }
}

TEST_P(OvlNutriProdSetTest, LegalIdsHoldMinusOneUntilRead) {
    COvlNutriProdSet rs(&Connection(), 0, false);
    // Before any read, the three legal identifiers hold -1 and m_ID holds 0.
    EXPECT_EQ(rs.m_DENOMLEGID, -1);
    EXPECT_EQ(rs.m_COMPOSID, -1);
    EXPECT_EQ(rs.m_ADDITCATEGID, -1);
    EXPECT_EQ(rs.m_ID, 0);
    // Past the last row the members go back to their initial values.
    rs.Open();
    EXPECT_TRUE(rs.IsEOF());
    // The table is empty, so Open lands at end of file, and the members hold their start values
    // again.
    EXPECT_EQ(rs.m_DENOMLEGID, -1);
}

TEST_P(OvlNutriProdSetTest, AllergenMasksFollowTheStoredBytes) {
    const Value null = std::monostate{};
    // ALRG fills m_nContains and ALRGPOSS fills m_nTraces, first byte lowest. For example, 06 00
    // 01 gives 0x06 plus 0x01 shifted by 16 bits, which is 0x10006. Missing high bytes count as
    // zero.
    struct Case {
        const char* what;
        Value alrg;
        Value alrgPoss;
        std::uint64_t contains;
        std::uint64_t traces;
    } const cases[] = {
        {"three bytes are padded", Bytes{0x06, 0x00, 0x01}, Bytes{0x01}, 0x10006, 1},
        {"bytes after the eighth are ignored",
         Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C}, Bytes{0x00},
         0x0807060504030201, 0},
        {"last byte holds bit 63", Bytes{0, 0, 0, 0, 0, 0, 0, 0x80}, Bytes{0x08}, 1ULL << 63, 8},
        {"contains NULL empties both", null, Bytes{0xFF}, 0, 0},
        {"traces NULL empties both", Bytes{0x02}, null, 0, 0},
    };
    // Identifiers run from 1 in case order, and the sort by identifier below keeps the rows
    // aligned with the cases.
    int id = 0;
    for (const Case& c : cases)
        InsertProduct(++id, c.alrg, c.alrgPoss);

    COvlNutriProdSet rs(&Connection(), 0, false);
    rs.m_strSort = "[OVLNUTRIPROD].[ID]";
    rs.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(rs.IsEOF());
        // If either column is NULL, both masks are zero.
        const AllergenMasks masks = rs.GetAllergenMasks();
        EXPECT_EQ(masks.m_nContains, c.contains);
        EXPECT_EQ(masks.m_nTraces, c.traces);
        rs.MoveNext();
    }
}

TEST_P(OvlNutriProdSetTest, EscapedNameRoundTrips) {
    // The name holds an apostrophe and a percent sign, which EncodedDbText escapes, and a
    // backslash, which it keeps.
    const std::string name = "L'\xE9t\xE9 \xE0 100% C:\\dossier";
    InsertProduct(1);
    // Inserted as literal SQL rather than through bound parameters. The brackets are translated
    // for the backend and the encoded text is quoted.
    Connection().ExecuteDirect(
        Connection().TranslateBrackets("INSERT INTO [OVLNUTRIPROD_IT] ([ID],[NAME]) VALUES (1," +
                                       Connection().QuoteText(EncodedDbText(name)) + ")"));
    // Index 4 reads the IT table.
    COvlNutriProdSet rs(&Connection(), 4, false);
    rs.m_strFilter = "[OVLNUTRIPROD].[ID]=1";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    // The recordset returns the stored form: the apostrophe as %039 and the percent sign doubled.
    EXPECT_EQ(rs.m_NAME.Value(), "L%039\xE9t\xE9 \xE0 100%% C:\\dossier");
    // DecodedDbText turns that stored form back into the original name.
    EXPECT_EQ(DecodedDbText(rs.m_NAME), name);
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(OvlNutriProdSetTest);

} // namespace
} // namespace ovl
