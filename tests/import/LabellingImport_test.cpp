/*
 * Checks the three labelling steps of an import, ImportAllergens, ImportPrepackagedFields and
 * ImportSpecificMentions, each called directly for one local ingredient and one central product.
 * SetUp loads the central allergens and labels and the local labels and ingredients. Each test
 * then inserts its own OVLNUTRIPROD rows and compares the local tables, printed by Rows as
 * "value|value|" lines, with the expected text. MaskLiteral turns bit numbers into an eight-byte
 * allergen mask. Table-driven tests give each case a fresh product id, and
 * OVL_INSTANTIATE_FOR_EVERY_BACKEND runs the suite once per database backend.
 */
#include "import/LabellingImport.h"

#include "core/Language.h"
#include "local/IngredientsSet.h"
#include "tests/support/DatabaseTest.h"
#include "tests/support/ImportFixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace ovl {
namespace {

using test::ImportTest;
using test::RecordedMessage;

// Allergens 8 and 9 belong to group 27 and have no local class; 70 lies beyond the masks.
const char* const kAllergens =
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (1, 'Bl\xE9', 29, 101, 290);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (2, 'Seigle', 29, 102, 290);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (5, 'Arachide', NULL, 105, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (7, 'Lait', NULL, 107, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (8, 'Amande', 27, NULL, NULL);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (9, 'Noisette', 27, NULL, NULL);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (10, 'Noix', 27, 110, 270);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (27, 'Fruits \xE0 coque', 27, 270, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (29, 'C\xE9r\xE9\x61les', 29, 290, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (30, 'Crustac\xE9s', 30, 300, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (31, 'Crabe', 30, 131, 300);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (70, 'Autre', NULL, 170, 26);\n";

// Central labels: 40 matches local 5 only by its search key, 42 local 6 exactly, 43 local 7
// (type 1) by key, 44 local 8 (type 6) exactly; 45 has no local label. Mentions: 50 matches
// local label 10, 51 has none.
const char* const kCentralLabels =
    "INSERT INTO OVLNUTRIMSLIB VALUES (40, 0, 'P\xE2te \xE0 tartiner', 'Spread', 'Aufstrich', "
    "'Crema para untar', 'Crema spalmabile');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (42, 0, 'Confiture', 'Jam', 'Konfit\xFCre', 'Mermelada', "
    "'Marmellata');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (43, 1, 'CACAO', 'COCOA', 'KAKAO', 'CACAO', 'CACAO');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (44, 6, '\xC9mulsifiant', 'Emulsifier', 'Emulgator', "
    "'Emulsionante', 'Emulsionante');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (45, 0, 'Miel de fleurs', 'Flower honey', "
    "'Bl\xFCtenhonig', 'Miel de flores', 'Miele di fiori');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (50, 7, 'Sans gluten', 'Gluten free', 'Glutenfrei', "
    "'Sin gluten', 'Senza glutine');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (51, 8, 'Bio', 'Organic', 'Bio', 'Bio', 'Bio');\n";

// Local labels the central ones are matched against; the two trailing values are the TYPE and
// OWNER columns, as LegalNamesUpdate_test names them. The highest id is 10, and
// NewLabelKeepsTheCentralTexts expects the labels it creates as 11 and 12.
const char* const kLocalLabels =
    "INSERT INTO LibellesPreEmballe VALUES (5, 'Pate a tartiner', 'Spread', 'Aufstrich', "
    "'Crema para untar', 'Crema spalmabile', 0, 0);\n"
    "INSERT INTO LibellesPreEmballe VALUES (6, 'Confiture', 'Jam', 'Konfit\xFCre', "
    "'Mermelada', 'Marmellata', 0, 0);\n"
    "INSERT INTO LibellesPreEmballe VALUES (7, 'Cacao', 'Cocoa', 'Kakao', 'Cacao', 'Cacao', 1, "
    "0);\n"
    "INSERT INTO LibellesPreEmballe VALUES (8, '\xC9mulsifiant', 'Emulsifier', 'Emulgator', "
    "'Emulsionante', 'Emulsionante', 6, 0);\n"
    "INSERT INTO LibellesPreEmballe VALUES (10, 'Sans gluten', 'Gluten free', 'Glutenfrei', "
    "'Sin gluten', 'Senza glutine', 7, 0);\n";

// Ingredient 1 receives the imports and carries NAME_2 and DATE_MAJ so UntouchedColumns can show
// they survive. Ingredient -1 has a row, so NothingForIngredientMinusOneOrAMissingRow shows it is
// skipped by its id and not for lack of a row.
const char* const kIngredients =
    "INSERT INTO Ingredients (INGRED_ID, CODE_AN, NAME_1, NAME_2, DATE_MAJ) "
    "VALUES (1, 'A1', 'Tartine', 'Toast', '2021-02-03 04:05:06');\n"
    "INSERT INTO Ingredients (INGRED_ID, CODE_AN, NAME_1) VALUES (2, 'A2', 'Autre');\n"
    "INSERT INTO Ingredients (INGRED_ID, CODE_AN, NAME_1) VALUES (-1, 'X', 'Aucun');\n";

// Pre-packaged values that every import must replace or null.
const char* const kStaleColumns =
    "UPDATE Ingredients SET PREEM_DENVENT=99, PREEM_COMPOS=99, PREEM_COMPCT=9, "
    "PREEM_FICHTECH_1='old', PREEM_FICHTECH_2='old', PREEM_FICHTECH_3='old', "
    "PREEM_FICHTECH_4='old', PREEM_FICHTECH_5='old', PREEM_CATADDITIF=99, "
    "PREEM_CODEADDITIF='old';\n";

// An allergen mask as its eight stored bytes, least significant first.
std::string MaskLiteral(std::initializer_list<int> bits) {
    // Bit n goes into byte n / 8 at position n % 8. Bits {1, 7} set byte 0 to 0x82 and give
    // X'8200000000000000', and bit 29 sets byte 3 to 0x20. The bytes start zeroed, so any bit not
    // listed is clear.
    unsigned char bytes[8] = {};
    for (int bit : bits)
        bytes[bit / 8] = static_cast<unsigned char>(bytes[bit / 8] | (1u << (bit % 8)));
    // X'...' is the SQL hexadecimal blob literal, so the bytes are stored in exactly this order.
    std::string literal = "X'";
    for (unsigned char byte : bytes) {
        char hex[3];
        // A buffer of three holds the two uppercase hex digits and the terminator.
        std::snprintf(hex, sizeof hex, "%02X", byte);
        literal += hex;
    }
    return literal + "'";
}

// Fixture whose SetUp loads the shared central and local rows before every test. Its helpers open
// a central product and read the local results back as comparable text.
class LabellingImportTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        // When the base SetUp skipped the test, there is no database to fill.
        if (IsSkipped())
            return;
        // Central allergens and labels go in first; the local script then adds labels and
        // ingredients and overwrites the pre-packaged columns with stale values.
        RunCentral(std::string(kAllergens) + kCentralLabels);
        RunLocal(std::string(kLocalLabels) + kIngredients + kStaleColumns);
    }

    // Filtered on a single ID, so the set holds at most that product's row; the caller receives
    // ownership.
    std::unique_ptr<COvlNutriProdSet> OpenProduct(int id) {
        auto product = std::make_unique<COvlNutriProdSet>(&Central(), 0, false);
        product->m_strFilter = "[OVLNUTRIPROD].[ID]=" + std::to_string(id);
        product->Open();
        return product;
    }

    void ImportAllergensOf(int ingredient, int product) {
        // The temporary record set lives until the end of this full expression, so it stays open
        // for the whole call.
        ImportAllergens(Context(), ingredient, *OpenProduct(product));
    }

    // True when the legal sales name differs from its local label.
    bool ImportFieldsOf(int ingredient, int product) {
        return ImportPrepackagedFields(Context(), ingredient, product, *OpenProduct(product));
    }

    // Rows of class table `table`, ordered by ingredient and class so the text does not depend on
    // insertion order. For example, "1|101|290|0|" is class 101 under parent 290 for ingredient 1.
    std::string Classes(const std::string& table) {
        return Rows(Local(), "SELECT INGR_ID, CLASS_ID, CLASSPARENT, MASQUE FROM " + table +
                                 " ORDER BY INGR_ID, CLASS_ID");
    }

    // The pre-packaged columns of an ingredient, PREEM_COMPCT aside.
    std::string PrepackagedRow(int ingredient) {
        // PREEM_COMPCT is left out because CompositionFraction reads it as a float.
        return Rows(Local(), "SELECT PREEM_DENVENT, PREEM_COMPOS, PREEM_FICHTECH_1, "
                             "PREEM_FICHTECH_2, PREEM_FICHTECH_3, PREEM_FICHTECH_4, "
                             "PREEM_FICHTECH_5, PREEM_CATADDITIF, PREEM_CODEADDITIF "
                             "FROM Ingredients WHERE INGRED_ID=" +
                                 std::to_string(ingredient));
    }

    // Returns nullopt both when the ingredient has no row and when PREEM_COMPCT is NULL. An
    // expected nullopt therefore proves the stale 9 was nulled rather than kept.
    std::optional<float> CompositionFraction(int ingredient) {
        CIngredientsSet rs(&Local(), false);
        rs.m_strFilter = "[INGRED_ID]=" + std::to_string(ingredient);
        rs.Open();
        if (rs.IsEOF() || rs.IsFieldNull(rs.m_PREEM_COMPCT))
            return std::nullopt;
        // The stored value is a fraction: COMPOSPCT 12.5 is expected back as 0.125, and 100 as
        // 1.0.
        return rs.m_PREEM_COMPCT.Value();
    }

    // Columns outside the pre-packaged set, for every ingredient. Tests compare them before and
    // after an import to show it writes nothing else.
    std::string UntouchedColumns() {
        return Rows(Local(), "SELECT INGRED_ID, CODE_AN, NAME_1, NAME_2, NAME_3, NAME_4, NAME_5, "
                             "DATE_MAJ FROM Ingredients ORDER BY INGRED_ID");
    }

    // The whole label table in id order, so one comparison catches both an added label and a
    // changed one.
    std::string LocalLabels() {
        return Rows(Local(), "SELECT * FROM LibellesPreEmballe ORDER BY ID");
    }
};

// Each case inserts a product with its two masks, empties both class tables and imports ingredient
// 1. Allergen bit n names OVLNUTRIALRG row n, and the expected class is that row's IDOVL under its
// PARENTOVL. In "single allergens", contains bits 1 and 7 give 101|290 and 107|26, and trace bit
// 31 gives 131|300. A declared group replaces its members, so {29, 1, 2, 5} gives only 105 and
// 290. Bit 0 in the contains mask yields no allergen rows and the single trace-table class 36
// under 26.
TEST_P(LabellingImportTest, AllergenAndTraceClassesFromTheMasks) {
    // Spliced verbatim into the INSERT, so the mask column becomes SQL NULL.
    const std::string kNull = "NULL";
    struct Case {
        const char* name;
        std::string contains;
        std::string traces;
        std::string allergenRows;
        std::string traceRows;
    } const cases[] = {
        {"bit 0 declares the product free of allergens, whatever else is set",
         MaskLiteral({0, 5, 7}), MaskLiteral({1, 8}), "", "1|36|26|0|\n"},
        {"contains mask NULL", kNull, MaskLiteral({5}), "", ""},
        {"traces mask NULL", MaskLiteral({5}), kNull, "", ""},
        {"empty masks", "X''", "X''", "", ""},
        {"single allergens", MaskLiteral({1, 7}), MaskLiteral({31}), "1|101|290|0|\n1|107|26|0|\n",
         "1|131|300|0|\n"},
        {"a declared group is written alone", MaskLiteral({29, 1, 2, 5}), MaskLiteral({30, 31}),
         "1|105|26|0|\n1|290|26|0|\n", "1|300|26|0|\n"},
        {"two group-27 members without class: one substitute per mask", MaskLiteral({8, 9}),
         MaskLiteral({8, 9}), "1|270|26|0|\n", "1|270|26|0|\n"},
        {"group-27 member with class beside one without", MaskLiteral({8, 10}), MaskLiteral({9}),
         "1|110|270|0|\n1|270|26|0|\n", "1|270|26|0|\n"},
    };
    // Incremented before use, so the cases get product ids 1 to 8 and never share a row.
    int product = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++product;
        RunCentral("INSERT INTO OVLNUTRIPROD (ID, ALRG, ALRGPOSS) VALUES (" +
                   std::to_string(product) + ", " + c.contains + ", " + c.traces + ");\n");
        // The earlier cases' classes are removed, so each comparison sees only the current
        // import's rows.
        RunLocal("DELETE FROM CategIngAllerg;\nDELETE FROM CategIngre;\n");

        ImportAllergensOf(1, product);

        EXPECT_EQ(Classes("CategIngAllerg"), c.allergenRows);
        EXPECT_EQ(Classes("CategIngre"), c.traceRows);
    }
}

// The substitute is the row of allergen 27, found by its id; without that row there is none.
TEST_P(LabellingImportTest, NoGroup27SubstituteWithoutTheGroupRow) {
    RunCentral("DELETE FROM OVLNUTRIALRG WHERE ID=27;\n"
               "INSERT INTO OVLNUTRIPROD (ID, ALRG, ALRGPOSS) VALUES (1, " +
               MaskLiteral({8, 10}) + ", " + MaskLiteral({9}) + ");\n");
    // Reset after the delete so the import reads the allergens as they now stand.
    ResetCaches();

    ImportAllergensOf(1, 1);

    // Member 10 keeps its own class 110 under 270, while member 8 is dropped with no substitute.
    // The traces mask holds only member 9, so CategIngre stays empty.
    EXPECT_EQ(Classes("CategIngAllerg"), "1|110|270|0|\n");
    EXPECT_EQ(Classes("CategIngre"), "");
}

// Each case inserts a product with the five columns named below and imports ingredient 1. Cases
// run in order, so the third, "every column", is product 3: the only product with ingredient
// lists, which fill PREEM_FICHTECH_1 to 5. A known central label becomes the id of its local label
// (42 gives 6, 43 gives 7, 44 gives 8), and an unknown id such as 99 gives NULL. The composition
// and its fraction are written only together, when both are present and the label is known.
TEST_P(LabellingImportTest, PrepackagedColumnsOfTheProduct) {
    // Ingredient lists in their stored form; Spanish NULL, Italian without a row.
    const std::string frenchList = "Sucre, huile%039olive %% 5 \\ 6";
    // Inserted with QuoteText so the %039, %% and backslash sequences are stored exactly as
    // written; "every column" expects them copied unchanged.
    Central().ExecuteDirect("INSERT INTO OVLNUTRIPROD_FR (ID, INGLIST) VALUES (3, " +
                            Central().QuoteText(frenchList) + ")");
    RunCentral("INSERT INTO OVLNUTRIPROD_EN (ID, INGLIST) VALUES (3, 'Sugar');\n"
               "INSERT INTO OVLNUTRIPROD_DE (ID, INGLIST) VALUES (3, 'Zucker');\n"
               "INSERT INTO OVLNUTRIPROD_SP (ID, INGLIST) VALUES (3, NULL);\n");
    // The five PREEM_FICHTECH columns of a product without ingredient lists.
    const std::string nulls = "NULL|NULL|NULL|NULL|NULL|";

    struct Case {
        const char* name;
        // DENOMLEGID, COMPOSID, COMPOSPCT, ADDITCATEGID, ADDITCODEE
        std::string values;
        std::string row;
        std::optional<float> fraction;
        bool legalNameDiffers; // the import then asks, once committed
    } const cases[] = {
        {"legal name differing only by accents", "40, NULL, NULL, NULL, NULL",
         "5|NULL|" + nulls + "NULL|NULL|\n", std::nullopt, true},
        {"equal legal name", "42, NULL, NULL, NULL, NULL", "6|NULL|" + nulls + "NULL|NULL|\n",
         std::nullopt, false},
        {"every column", "42, 43, 12.5, 44, 'E322, E471'",
         "6|7|" + frenchList + "|Sugar|Zucker|NULL|NULL|8|E322, E471|\n", 0.125f, false},
        {"composition without percentage", "NULL, 43, NULL, NULL, 'E330'",
         "NULL|NULL|" + nulls + "NULL|E330|\n", std::nullopt, false},
        {"percentage without composition", "NULL, NULL, 25, NULL, NULL",
         "NULL|NULL|" + nulls + "NULL|NULL|\n", std::nullopt, false},
        {"empty additive codes", "NULL, 43, 25, NULL, ''", "NULL|7|" + nulls + "NULL|NULL|\n",
         0.25f, false},
        {"central labels that do not exist", "99, 99, 10, 99, NULL",
         "NULL|NULL|" + nulls + "NULL|NULL|\n", std::nullopt, false},
    };
    int product = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++product;
        // The case strings are spliced into the SQL, so NULL and quoted codes arrive as written.
        RunCentral("INSERT INTO OVLNUTRIPROD (ID, DENOMLEGID, COMPOSID, COMPOSPCT, "
                   "ADDITCATEGID, ADDITCODEE) VALUES (" +
                   std::to_string(product) + ", " + c.values + ");\n");
        // The stale values are restored before each case, so every expected NULL must have been
        // written by this import.
        RunLocal(kStaleColumns);
        // Cleared so the emptiness check below sees only this case's messages.
        Messages().m_messages.clear();
        const std::string labels = LocalLabels();
        const std::string untouched = UntouchedColumns();

        const bool legalNameDiffers = ImportFieldsOf(1, product);

        EXPECT_EQ(PrepackagedRow(1), c.row);
        // "empty additive codes" has COMPOSPCT 25 and expects 0.25, while its empty code string
        // becomes NULL.
        EXPECT_EQ(CompositionFraction(1), c.fraction);
        // The question waits until the import has committed.
        EXPECT_TRUE(Messages().m_messages.empty());
        EXPECT_EQ(legalNameDiffers, c.legalNameDiffers);
        // No label is created here. Every legal name either has a local label, by exact text or by
        // search key, or names no central label at all.
        EXPECT_EQ(LocalLabels(), labels);
        EXPECT_EQ(UntouchedColumns(), untouched);
    }
}

// A legal name without a local label gets one with the five central texts and no question;
// quotes, percent signs and backslashes come back as they were stored, and the next import
// finds the new label.
TEST_P(LabellingImportTest, NewLabelKeepsTheCentralTexts) {
    // The texts mix %039, %% and backslashes in several orders, so any re-encoding while copying a
    // label would show in the comparison.
    const std::string texts[] = {"L%039huile %% 100 \\ vierge", "Oil %039%%\\", "%%%039\\",
                                 "\\%039", "%%"};
    std::string values;
    for (const std::string& text : texts)
        values += ", " + Central().QuoteText(text);
    // The same texts serve a legal name (type 0) and a composition (type 1), neither of which has
    // a local label.
    Central().ExecuteDirect("INSERT INTO OVLNUTRIMSLIB VALUES (46, 0" + values + ")");
    Central().ExecuteDirect("INSERT INTO OVLNUTRIMSLIB VALUES (47, 1" + values + ")");
    RunCentral("INSERT INTO OVLNUTRIPROD (ID, DENOMLEGID, COMPOSID, COMPOSPCT) "
               "VALUES (1, 46, 47, 100);\n");
    const std::string labels = LocalLabels();
    std::string stored;
    for (const std::string& text : texts)
        stored += text + "|";

    ImportFieldsOf(1, 1);

    // The new labels 11 and 12 carry the five central texts unchanged, the central types 0 and 1,
    // and owner 0.
    EXPECT_EQ(LocalLabels(), labels + "11|" + stored + "0|0|\n12|" + stored + "1|0|\n");
    EXPECT_EQ(PrepackagedRow(1), "11|12|NULL|NULL|NULL|NULL|NULL|NULL|NULL|\n");
    // COMPOSPCT 100 is expected back as the fraction 1.0.
    EXPECT_EQ(CompositionFraction(1), 1.0f);

    const std::string afterFirst = LocalLabels();
    // Ingredient 2 gets the same product. The labels made by the first import now match, so no row
    // is added and no question is due.
    const bool legalNameDiffers = ImportFieldsOf(2, 1);

    EXPECT_EQ(LocalLabels(), afterFirst);
    EXPECT_EQ(PrepackagedRow(2), "11|12|NULL|NULL|NULL|NULL|NULL|NULL|NULL|\n");
    EXPECT_TRUE(Messages().m_messages.empty());
    EXPECT_FALSE(legalNameDiffers);
}

// Ingredient -1 gets neither allergen classes nor pre-packaged columns; an ingredient
// without a row is never inserted.
TEST_P(LabellingImportTest, NothingForIngredientMinusOneOrAMissingRow) {
    // The product has masks, a legal name, a composition and additive codes, so any step that
    // ignored the ingredient check would write something.
    RunCentral("INSERT INTO OVLNUTRIPROD (ID, ALRG, ALRGPOSS, DENOMLEGID, COMPOSID, COMPOSPCT, "
               "ADDITCODEE) VALUES (1, " +
               MaskLiteral({5}) + ", " + MaskLiteral({7}) + ", 45, 43, 50, 'E330');\n");
    // LocalSnapshot covers every local table, so the single comparison below covers all three
    // calls.
    const std::string before = LocalSnapshot();

    ImportAllergensOf(-1, 1);
    ImportFieldsOf(-1, 1);
    // Ingredient 77 has no Ingredients row; the import must not insert one.
    ImportFieldsOf(77, 1);

    EXPECT_EQ(LocalSnapshot(), before);
    EXPECT_TRUE(Messages().m_messages.empty());
}

TEST_P(LabellingImportTest, SpecificMentions) {
    // Product 1 names mentions 50 (local label 10), 51 (no local label) and 99 (no central label).
    // Product 2's row must not reach ingredient 1.
    RunCentral("INSERT INTO OVLNUTRIMSPROD (IDPROD, IDMS) VALUES (1, 50);\n"
               "INSERT INTO OVLNUTRIMSPROD (IDPROD, IDMS) VALUES (1, 51);\n"
               "INSERT INTO OVLNUTRIMSPROD (IDPROD, IDMS) VALUES (1, 99);\n"
               "INSERT INTO OVLNUTRIMSPROD (IDPROD, IDMS) VALUES (2, 50);\n");
    // Ingredient 2 already has mention 10, and the import for ingredient 1 must keep it.
    RunLocal("INSERT INTO MSpecifIng (ID, IDMSPECIF) VALUES (2, 10);\n");

    ImportSpecificMentions(Context(), 1, 1);

    // 51 has no local label; 99 is no central label at all and is left out.
    EXPECT_EQ(Rows(Local(), "SELECT ID, IDMSPECIF FROM MSpecifIng ORDER BY ID, IDMSPECIF"),
              "1|-1|\n1|10|\n2|10|\n");
}

// Runs every test of the fixture once per configured database backend.
OVL_INSTANTIATE_FOR_EVERY_BACKEND(LabellingImportTest);

} // namespace
} // namespace ovl
