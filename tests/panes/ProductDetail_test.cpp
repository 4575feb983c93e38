/*
 * Tests the text of the product detail pane: single value lines, the replacement of missing-value
 * markers, whole detail texts built from a central database, and the allergen texts of bitmasks.
 * ProductDetailTest fills the central tables with nutrient labels, allergens, mention labels and
 * four products. Each test then builds the detail of one product in one language through a fresh
 * test cache provider, and compares the text, the allergen and trace lists and the weighted sum.
 * Expected texts follow a fixed order: values, allergens, label sections, mentions, then vitamins,
 * the category 4 lines, the weighted index and sodium.
 */
#include "caches/AlrgCache.h"
#include "panes/AllergenTexts.h"
#include "panes/ProductDetail.h"
#include "panes/ValueLine.h"
#include "tests/central/CentralDatabaseTest.h"
#include "tests/support/TestCacheProvider.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ovl {
namespace {

using test::CentralDatabaseTest;

// Language indices passed to FormatValueLine and BuildProductDetail; an unknown index such as 9
// formats like kFrench.
constexpr int kFrench = 0;
constexpr int kEnglish = 1;
constexpr int kGerman = 2;
// Only the top bit of a 32-bit flag word; the cases pair it with other flags to show which one
// wins.
constexpr std::int32_t kSignBit = std::numeric_limits<std::int32_t>::min();

// ---------------------------------------------------------------------------------------------
// Value lines

TEST(FormatValueLineTest, FlagsInOrderNumbersAndSeparator) {
    // One case per line: label, value, flag word, unit and language index in, expected line out,
    // with the name printed on failure.
    struct Case {
        const char* name;
        const char* label;
        // With flag 0x08 the value is shown as a date: 45658 and 45658.75 both give 01/01/2025, so
        // the fraction is dropped, while 1e12 and NaN give the not-defined text.
        double value;
        // Precedence traced by the cases: 0x08 over the sign bit, the sign bit over 0x02, and 0x02
        // over 0x01. Flag 0x02 prints "(traces)" without the value, and 0x01 prefixes "< ".
        std::int32_t flags;
        const char* unit;
        // Index 0 and unknown indices put " : " after the label, while 1 and 2 put ": ". The
        // not-defined text stays French in every language.
        int language;
        // Numbers keep six significant digits and drop trailing zeros: 1234567 becomes
        // 1.23457E+06, 0.00001 becomes 1E-05 and 100000 stays 100000. An empty unit still leaves
        // its space.
        const char* expected;
    } const cases[] = {
        {"automation date", "Date", 45658, 0x08, "", kFrench, "Date : 01/01/2025"},
        {"date with time of day", "Date", 45658.75, 0x08, "", kEnglish, "Date: 01/01/2025"},
        {"date before the sign bit", "Date", 45658, kSignBit | 0x08, "", kFrench,
         "Date : 01/01/2025"},
        {"date out of any calendar", "Date", 1e12, 0x08, "", kFrench,
         "Date : (non d\xE9"
         "fini)"},
        {"date not a number", "Date", std::nan(""), 0x08, "", kFrench,
         "Date : (non d\xE9"
         "fini)"},
        {"not defined before traces", "Fer", 3, kSignBit | 0x02, "mg", kFrench,
         "Fer : (non d\xE9"
         "fini)"},
        {"not defined in English", "Iron", 3, kSignBit, "mg", kEnglish,
         "Iron: (non d\xE9"
         "fini)"},
        {"traces before less than", "Lait", 5, 0x03, "g", kFrench, "Lait : (traces)"},
        {"less than", "Sucres", 12.5, 0x01, "g", kFrench, "Sucres : < 12.5 g"},
        {"less than in English", "Sugars", 12.5, 0x01, "g", kEnglish, "Sugars: < 12.5 g"},
        {"small value in exponent form", "Sel", 0.00001, 0, "g", kFrench, "Sel : 1E-05 g"},
        {"six significant digits", "Vit", 1234567, 0, "mg", kGerman, "Vit: 1.23457E+06 mg"},
        {"no trailing zeros", "Eau", 100000, 0, "g", kFrench, "Eau : 100000 g"},
        {"negative value", "Bilan", -2.5, 0, "kJ", kFrench, "Bilan : -2.5 kJ"},
        {"empty unit keeps its space", "Score", 3, 0, "", kFrench, "Score : 3 "},
        {"unknown language index counts as French", "Sel", 1, 0, "g", 9, "Sel : 1 g"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValueLine(c.label, c.value, c.flags, c.unit, c.language), c.expected)
            << c.name;
}

TEST(MarkMissingValuesTest, EveryRedMarkerBecomesDashes) {
    EXPECT_EQ(MarkMissingValues(""), "");
    // Each "0--" is replaced by "---" wherever it stands, two markers back to back included; text
    // without markers and the empty string come back unchanged.
    EXPECT_EQ(MarkMissingValues("A : 0--\r\nB : ---\r\nC : 0--\r\n"),
              "A : ---\r\nB : ---\r\nC : ---\r\n");
    EXPECT_EQ(MarkMissingValues("0--0--"), "------");
    EXPECT_EQ(MarkMissingValues("Eau : 10 g\r\n"), "Eau : 10 g\r\n");
}

// ---------------------------------------------------------------------------------------------
// Detail texts

// Nutrients of the label cache; the central identifier is the local one plus 1000. Nutrient
// 14 has no row, so its lines have no label and nothing to ask for.
struct Nutrient {
    // Local identifier; SetUp stores each row under local + 1000, with IDOVL set to the local one,
    // and the products' NUTID values use those 1000-offset identifiers.
    int local;
    const char* fr;
    const char* en;
    const char* unit;
    // Only 700 and 701 have category 4 and a non-zero PARAM1, 4 and 9.
    int categ;
    double param1;
};

// The detail text does not follow this table's order: the lines of nutrients 15 and 22 come after
// the category 4 lines, and nutrient 14's label-less line follows the saturates line.
const Nutrient kNutrients[] = {
    {18, "Mise \xE0 jour", "Updated", "", 0, 0},
    {6, "\xC9nergie", "Energy", "kcal", 0, 0},
    {7, "\xC9nergie kJ", "Energy kJ", "kJ", 0, 0},
    {10, "Sucres", "Sugars", "g", 0, 0},
    {11, "Lipides", "Fat", "g", 0, 0},
    {4, "Prot\xE9ines", "Protein", "g", 0, 0},
    {5, "Sel", "Salt", "g", 0, 0},
    {3, "Glucides", "Carbohydrate", "g", 0, 0},
    {8, "AG satur\xE9s", "Saturates", "g", 0, 0},
    {9, "Fibres", "Fibre", "g", 0, 0},
    {25, "Eau", "Water", "g", 0, 0},
    {13, "Amidon", "Starch", "g", 0, 0},
    {0, "Alcool", "Alcohol", "g", 0, 0},
    {1, "Polyols", "Polyols", "g", 0, 0},
    {24, "Cendres", "Ash", "g", 0, 0},
    {2, "Lactose", "Lactose", "g", 0, 0},
    {23, "Date limite", "Best before", "", 0, 0},
    {26, "Nutri-Score", "Nutri-Score", "", 0, 0},
    {500, "Vitamine A", "Vitamin A", "\xB5g", 0, 0},
    {501, "Vitamine C", "Vitamin C", "mg", 0, 0},
    {502, "Vitamine D", "Vitamin D", "\xB5g", 0, 0},
    {503, "Calcium", "Calcium", "mg", 0, 0},
    {504, "Fer", "Iron", "mg", 0, 0},
    {505, "Zinc", "Zinc", "mg", 0, 0},
    {600, "Om\xE9ga 3", "Omega 3", "g", 0, 0},
    {601, "Om\xE9ga 6", "Omega 6", "g", 0, 0},
    {602, "Cholest\xE9rol", "Cholesterol", "mg", 0, 0},
    {603, "Potassium", "Potassium", "mg", 0, 0},
    {604, "Magn\xE9sium", "Magnesium", "mg", 0, 0},
    {15, "Indice pond\xE9r\xE9", "Weighted index", "pts", 0, 0},
    {22, "Sodium", "Sodium", "mg", 0, 0},
    {700, "Fruits", "Fruit", "%%", 4, 4},
    {701, "L\xE9gumes", "Vegetables", "%%", 4, 9},
};

// Allergens 1 and 2 make up group 29; allergen 70 can never be in a mask.
const char kAllergens[] =
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, LIBELLE_EN, GROUPE) VALUES (1, 'Bl\xE9', 'Wheat', "
    "29);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, LIBELLE_EN, GROUPE) VALUES (2, 'Seigle', 'Rye', "
    "29);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, LIBELLE_EN) VALUES (5, 'Arachide', 'Peanut');\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, LIBELLE_EN) VALUES (7, 'Lait', 'Milk');\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, LIBELLE_EN) VALUES (8, "
    "'Fruits %% coque d%039arbre', '%039Tree%039 nuts');\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, LIBELLE_EN) VALUES (9, 'Moutarde', 'Mustard');\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, LIBELLE_EN) VALUES (16, 'Sulfites', "
    "'Sulphites');\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, LIBELLE_EN, GROUPE) VALUES (29, 'Gluten', "
    "'Gluten', 29);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, LIBELLE_EN, GROUPE) VALUES (70, 'Autre', 'Other', "
    "29);\n";

// Denomination 40, characterising ingredient 41, additive category 42 (a percent sign in its
// label), specific mentions 801 and 802.
const char kMentionLabels[] =
    "INSERT INTO OVLNUTRIMSLIB (ID, TYPE, LIBELLE_FR, LIBELLE_EN) VALUES (40, 0, "
    "'P\xE2te \xE0 tartiner', 'Spread');\n"
    "INSERT INTO OVLNUTRIMSLIB (ID, TYPE, LIBELLE_FR, LIBELLE_EN) VALUES (41, 1, 'Noisettes', "
    "'Hazelnuts');\n"
    "INSERT INTO OVLNUTRIMSLIB (ID, TYPE, LIBELLE_FR, LIBELLE_EN) VALUES (42, 6, "
    "'\xC9mulsifiant 100%%', 'Emulsifier 100%%');\n"
    "INSERT INTO OVLNUTRIMSLIB (ID, TYPE, LIBELLE_FR, LIBELLE_EN) VALUES (801, 7, "
    "'Contient une source de ph\xE9nylalanine', 'Contains a source of phenylalanine');\n"
    "INSERT INTO OVLNUTRIMSLIB (ID, TYPE, LIBELLE_FR, LIBELLE_EN) VALUES (802, 8, "
    "'\xC0 consommer avec mod\xE9ration', 'Consume in moderation');\n";

// Product 1: every section filled. Product 2: no content rows, the nutrient 26 line, allergen
// free but may contain peanuts. Product 3: values not required, ALRG NULL. Product 4: NULL in
// every nullable column and no name row.
const char kProducts[] =
    "INSERT INTO OVLNUTRIPROD (ID, PROVID, DATEMAJ, ALRG, ALRGPOSS, OPTIONS, COMPOSPCT, "
    "ADDITCODEE, DENOMLEGID, COMPOSID, ADDITCATEGID) VALUES (1, 1, '2024-03-15 10:20:30', "
    "X'86', X'0012', 48, 13, 'E322 (soja), E476', 40, 41, 42);\n"
    "INSERT INTO OVLNUTRIPROD_FR (ID, NAME, INGLIST) VALUES (1, 'P\xE2te', "
    "'Sucre, noisettes 13%%, lait %039entier%039');\n"
    "INSERT INTO OVLNUTRIPROD_EN (ID, NAME, INGLIST) VALUES (1, 'Spread', "
    "'Sugar, hazelnuts 13%%');\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1000, 0, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1003, 57.5, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1004, 3, -2147483648);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1005, 0.00001, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1006, 539, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1007, 2252, NULL);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1010, 12.5, 1);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1011, 0, 2);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1014, 9, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1022, 0.4, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1023, 45658, 8);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1025, 1.5, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1026, 3, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1500, 120, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1501, 1234567, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1604, 0.333333333, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1700, 10, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (1, 1701, 5, 1);\n"
    "INSERT INTO OVLNUTRIMSPROD (IDPROD, IDMS) VALUES (1, 801);\n"
    "INSERT INTO OVLNUTRIMSPROD (IDPROD, IDMS) VALUES (1, 802);\n"
    "INSERT INTO OVLNUTRIMSPROD (IDPROD, IDMS) VALUES (1, 899);\n"
    "INSERT INTO OVLNUTRIPROD (ID, DATEMAJ, ALRG, ALRGPOSS, OPTIONS, COMPOSPCT, ADDITCODEE, "
    "COMPOSID) VALUES (2, '2023-12-01 00:00:00', X'01', X'20', 16, NULL, 'E330', 41);\n"
    "INSERT INTO OVLNUTRIPROD_FR (ID, NAME, INGLIST) VALUES (2, 'Vide', '');\n"
    "INSERT INTO OVLNUTRIPROD (ID, ALRG, ALRGPOSS, OPTIONS, DENOMLEGID, ADDITCATEGID) VALUES "
    "(3, NULL, X'80', 2, 40, 42);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (3, 1006, 100, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (3, 1500, 5, 0);\n"
    "INSERT INTO OVLNUTRICOMP (ID, NUTID, TENEUR, OPTION_MSK) VALUES (3, 1700, 20, 2);\n"
    "INSERT INTO OVLNUTRIPROD (ID) VALUES (4);\n";

// Lines shared by the products without values.
const std::string kNoFirstBlockFr = "\xC9nergie : 0--\r\n"
                                    "\xC9nergie kJ : 0--\r\n"
                                    "Sucres : 0--\r\n"
                                    "Lipides : 0--\r\n"
                                    "Prot\xE9ines : 0--\r\n"
                                    "Sel : 0--\r\n"
                                    "Glucides : 0--\r\n"
                                    "AG satur\xE9s : 0--\r\n"
                                    " : 0--\r\n"
                                    "Fibres : ---\r\n";
// Unlike Fibres at the end of the first block and every line of the third block, each line here
// carries the 0-- marker.
const std::string kNoSecondBlockFr = "Eau : 0--\r\n"
                                     "Amidon : 0--\r\n"
                                     "Alcool : 0--\r\n"
                                     "Polyols : 0--\r\n"
                                     "Cendres : 0--\r\n"
                                     "Lactose : 0--\r\n"
                                     "Date limite : 0--\r\n";
const std::string kNoThirdBlockFr = "Vitamine A : ---\r\n"
                                    "Vitamine C : ---\r\n"
                                    "Vitamine D : ---\r\n"
                                    "Calcium : ---\r\n"
                                    "Fer : ---\r\n"
                                    "Zinc : ---\r\n"
                                    "Om\xE9ga 3 : ---\r\n"
                                    "Om\xE9ga 6 : ---\r\n"
                                    "Cholest\xE9rol : ---\r\n"
                                    "Potassium : ---\r\n"
                                    "Magn\xE9sium : ---\r\n";
// Both allergen lines when nothing is known, as the cases show for ALRG NULL, an empty ALRG mask
// and ALRGPOSS NULL.
const std::string kUnknownAllergensFr =
    "Contient : Information non communiqu\xE9"
    "e\r\n"
    "Peut contenir des traces de : Information non communiqu\xE9"
    "e\r\n";
// Summary of a mask with an allergen bit set and bit 0 clear.
const std::string kDeclaredFr = "Les allerg\xE8nes ont \xE9t\xE9 d\xE9"
                                "clar\xE9s";
// Summary and list of a zero mask or of a mask with bit 0 set.
const std::string kNoAllergensFr = "Pas d'allerg\xE8nes";

class ProductDetailTest : public CentralDatabaseTest {
protected:
    void SetUp() override {
        CentralDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        std::string statements;
        // One insert per nutrient, with ID local + 1000 and IDOVL local; std::to_string gives
        // PARAM1 as text such as 4.000000.
        for (const Nutrient& n : kNutrients)
            statements += "INSERT INTO OVLNUTRILIB (ID, IDOVL, LIBELLE_FR, LIBELLE_EN, UNITE, "
                          "CATEG, PARAM1) VALUES (" +
                          std::to_string(n.local + 1000) + ", " + std::to_string(n.local) + ", '" +
                          n.fr + "', '" + n.en + "', '" + n.unit + "', " + std::to_string(n.categ) +
                          ", " + std::to_string(n.param1) + ");\n";
        Database().RunStatements(statements + kAllergens + kMentionLabels + kProducts);
    }

    std::optional<ProductDetail> Build(int productId, int language) {
        // Both connections of the provider are the fixture's own. A provider is made per build, so
        // a test's UPDATE run before Build is seen by the build.
        test::TestCacheProvider caches(Connection(), Connection(), language, 1);
        return BuildProductDetail(Connection(), productId, language, caches);
    }

    ProductDetail BuildFound(int productId, int language) {
        std::optional<ProductDetail> detail = Build(productId, language);
        // A missing product records a failure and yields a default detail, so the caller's
        // comparisons still run and fail rather than crash.
        if (!detail) {
            ADD_FAILURE() << "product " << productId << " not found";
            return {};
        }
        return *detail;
    }
};

TEST_P(ProductDetailTest, EverySectionFilledInFrench) {
    const ProductDetail detail = BuildFound(1, kFrench);
    // Traced from product 1: DATEMAJ 2024-03-15 10:20:30 gives 15/03/2024. NUTID 1000 with value 0
    // prints "0 g", not a marker. OPTION_MSK NULL on 1007 prints the value like flags 0. The sign
    // bit on 1004 gives the not-defined text, flag 2 on 1011 gives traces, and flag 8 on 1023
    // gives a date. Mention 899 has no label row and shows ERREUR !. The ingredient list's %% and
    // %039 come out as a percent sign and an apostrophe.
    EXPECT_EQ(detail.m_strText, "Mise \xE0 jour : 15/03/2024\r\n"
                                "\xC9nergie : 539 kcal\r\n"
                                "\xC9nergie kJ : 2252 kJ\r\n"
                                "Sucres : < 12.5 g\r\n"
                                "Lipides : (traces)\r\n"
                                "Prot\xE9ines : (non d\xE9"
                                "fini)\r\n"
                                "Sel : 1E-05 g\r\n"
                                "Glucides : 57.5 g\r\n"
                                "AG satur\xE9s : 0--\r\n"
                                " : 0--\r\n"
                                "Fibres : ---\r\n"
                                "Eau : 1.5 g\r\n"
                                "Amidon : 0--\r\n"
                                "Alcool : 0 g\r\n"
                                "Polyols : 0--\r\n"
                                "Cendres : 0--\r\n"
                                "Lactose : 0--\r\n"
                                "Date limite : 01/01/2025\r\n"
                                "Nutri-Score : 3 \r\n"
                                "Contient : " +
                                    kDeclaredFr +
                                    "\r\n"
                                    "Peut contenir des traces de : " +
                                    kDeclaredFr +
                                    "\r\n"
                                    "D\xE9nomination l\xE9gale de vente : P\xE2te \xE0 tartiner\r\n"
                                    "Ingr\xE9"
                                    "dients : Sucre, noisettes 13%, lait 'entier'\r\n"
                                    "Composition : Noisettes : 13 %\r\n"
                                    "Additifs : \xC9mulsifiant 100% : E322 (soja), E476\r\n"
                                    "Mentions sp\xE9"
                                    "cifiques : \r\n"
                                    "\tContient une source de ph\xE9nylalanine\r\n"
                                    "\t\xC0 consommer avec mod\xE9ration\r\n"
                                    "\tERREUR !\r\n"
                                    "Vitamine A : 120 \xB5g\r\n"
                                    "Vitamine C : 1.23457E+06 mg\r\n"
                                    "Vitamine D : ---\r\n"
                                    "Calcium : ---\r\n"
                                    "Fer : ---\r\n"
                                    "Zinc : ---\r\n"
                                    "Om\xE9ga 3 : ---\r\n"
                                    "Om\xE9ga 6 : ---\r\n"
                                    "Cholest\xE9rol : ---\r\n"
                                    "Potassium : ---\r\n"
                                    "Magn\xE9sium : 0.333333 mg\r\n"
                                    "Fruits : 10 %\r\n"
                                    "L\xE9gumes : < 5 %\r\n"
                                    "Indice pond\xE9r\xE9 : 0.85 pts\r\n"
                                    "Sodium : 0.4 mg\r\n");
    // Group 29 complete: its name stands for its members; 12 has no allergen row.
    EXPECT_EQ(detail.m_strRefAllergens, "Lait, Gluten");
    // ALRGPOSS X'0012' is read least significant byte first, setting bits 9 and 12: Moutarde, then
    // the rowless 12 whose empty name leaves the trailing separator. ALRG X'86' sets bits 1, 2 and
    // 7, giving Lait, then Gluten for the complete group 29, in identifier order.
    EXPECT_EQ(detail.m_strRefTraces, "Moutarde, ");
    EXPECT_TRUE(detail.m_bWeightedSumSet);
    // Matches (10 × 4 + 5 × 9) / 100 from the values and PARAM1 of nutrients 700 and 701; product
    // 3 matches 20 × 4 / 100 = 0.8 the same way.
    EXPECT_DOUBLE_EQ(detail.m_dWeightedSum, 0.85);
}

TEST_P(ProductDetailTest, EverySectionFilledInEnglish) {
    const ProductDetail detail = BuildFound(1, kEnglish);
    // English puts ": " on lines with a value but keeps " : " on missing-value lines, and the
    // not-defined text stays French.
    EXPECT_EQ(detail.m_strText, "Updated: 15/03/2024\r\n"
                                "Energy: 539 kcal\r\n"
                                "Energy kJ: 2252 kJ\r\n"
                                "Sugars: < 12.5 g\r\n"
                                "Fat: (traces)\r\n"
                                "Protein: (non d\xE9"
                                "fini)\r\n"
                                "Salt: 1E-05 g\r\n"
                                "Carbohydrate: 57.5 g\r\n"
                                "Saturates : 0--\r\n"
                                " : 0--\r\n"
                                "Fibre : ---\r\n"
                                "Water: 1.5 g\r\n"
                                "Starch : 0--\r\n"
                                "Alcohol: 0 g\r\n"
                                "Polyols : 0--\r\n"
                                "Ash : 0--\r\n"
                                "Lactose : 0--\r\n"
                                "Best before: 01/01/2025\r\n"
                                "Nutri-Score: 3 \r\n"
                                "Contain: Allergens have been declared\r\n"
                                "May contain traces of: Allergens have been declared\r\n"
                                "Legal sales name: Spread\r\n"
                                "Ingredients: Sugar, hazelnuts 13%\r\n"
                                "Composition: Hazelnuts : 13 %\r\n"
                                "Additives: Emulsifier 100% : E322 (soja), E476\r\n"
                                "Specific mentions: \r\n"
                                "\tContains a source of phenylalanine\r\n"
                                "\tConsume in moderation\r\n"
                                "\tERREUR !\r\n"
                                "Vitamin A: 120 \xB5g\r\n"
                                "Vitamin C: 1.23457E+06 mg\r\n"
                                "Vitamin D : ---\r\n"
                                "Calcium : ---\r\n"
                                "Iron : ---\r\n"
                                "Zinc : ---\r\n"
                                "Omega 3 : ---\r\n"
                                "Omega 6 : ---\r\n"
                                "Cholesterol : ---\r\n"
                                "Potassium : ---\r\n"
                                "Magnesium: 0.333333 mg\r\n"
                                "Fruit: 10 %\r\n"
                                "Vegetables: < 5 %\r\n"
                                "Weighted index: 0.85 pts\r\n"
                                "Sodium: 0.4 mg\r\n");
    EXPECT_EQ(detail.m_strRefAllergens, "Milk, Gluten");
    EXPECT_EQ(detail.m_strRefTraces, "Mustard, ");
}

TEST_P(ProductDetailTest, NoContentRowsWithAutomaticLine) {
    const ProductDetail detail = BuildFound(2, kFrench);
    // With no content rows, every value line is missing, yet the Nutri-Score line reads
    // Automatique. ALRG X'01' sets bit 0 alone, giving the no-allergen text, and an empty INGLIST
    // reads like a missing one. Without an additive category, the Additifs line shows only the
    // code.
    EXPECT_EQ(detail.m_strText, "Mise \xE0 jour : 01/12/2023\r\n" + kNoFirstBlockFr +
                                    kNoSecondBlockFr +
                                    "Nutri-Score : Automatique\r\n"
                                    "Contient : " +
                                    kNoAllergensFr +
                                    "\r\n"
                                    "Peut contenir des traces de : " +
                                    kDeclaredFr +
                                    "\r\n"
                                    "D\xE9nomination l\xE9gale de vente : Information non "
                                    "communiqu\xE9"
                                    "e\r\n"
                                    "Ingr\xE9"
                                    "dients : Information non communiqu\xE9"
                                    "e\r\n"
                                    "Composition : Information non communiqu\xE9"
                                    "e\r\n"
                                    "Additifs : E330\r\n"
                                    "Mentions sp\xE9"
                                    "cifiques : Aucune\r\n" +
                                    kNoThirdBlockFr +
                                    "Indice pond\xE9r\xE9 : ---\r\n"
                                    "Sodium : ---\r\n");
    EXPECT_EQ(detail.m_strRefAllergens, kNoAllergensFr);
    // ALRGPOSS X'20' sets bit 5 alone.
    EXPECT_EQ(detail.m_strRefTraces, "Arachide");
    EXPECT_FALSE(detail.m_bWeightedSumSet);
    // No category 4 value means no weighted sum, and the index line shows ---.
    EXPECT_EQ(detail.m_dWeightedSum, 0);
}

TEST_P(ProductDetailTest, ValuesNotRequiredAndAllergensNull) {
    // Every line of the first two blocks reads as not required instead of carrying a marker, and
    // NULL DATEMAJ shows ---.
    const ProductDetail detail = BuildFound(3, kFrench);
    std::string notRequired;
    for (const char* label : {"\xC9nergie", "\xC9nergie kJ", "Sucres", "Lipides", "Prot\xE9ines",
                              "Sel", "Glucides", "AG satur\xE9s", "", "Fibres", "Eau", "Amidon",
                              "Alcool", "Polyols", "Cendres", "Lactose", "Date limite"})
        notRequired += std::string(label) + " : VNS non exig\xE9" + "es\r\n";
    // ALRG NULL makes both allergen lines unknown and empties both lists, though ALRGPOSS has bit
    // 7 set. Nutrient 700 with flag 2 shows traces, and 701, without a row, has no line at all,
    // unlike the missing vitamins.
    EXPECT_EQ(detail.m_strText, "Mise \xE0 jour : ---\r\n" + notRequired + kUnknownAllergensFr +
                                    "D\xE9nomination l\xE9gale de vente : P\xE2te \xE0 tartiner\r\n"
                                    "Ingr\xE9"
                                    "dients : Information non communiqu\xE9"
                                    "e\r\n"
                                    "Composition : Information non communiqu\xE9"
                                    "e\r\n"
                                    "Additifs : \xC9mulsifiant 100%\r\n"
                                    "Mentions sp\xE9"
                                    "cifiques : Aucune\r\n"
                                    "Vitamine A : 5 \xB5g\r\n" +
                                    kNoThirdBlockFr.substr(kNoThirdBlockFr.find("Vitamine C")) +
                                    "Fruits : (traces)\r\n"
                                    "Indice pond\xE9r\xE9 : 0.8 pts\r\n"
                                    "Sodium : ---\r\n");
    EXPECT_EQ(detail.m_strRefAllergens, "");
    EXPECT_EQ(detail.m_strRefTraces, "");
}

TEST_P(ProductDetailTest, NullInEveryNullableColumn) {
    const ProductDetail detail = BuildFound(4, kFrench);
    // With every nullable column NULL and no name row, the label sections fall back to the
    // not-communicated text, while the Additifs and Nutri-Score lines do not appear.
    EXPECT_EQ(detail.m_strText, "Mise \xE0 jour : ---\r\n" + kNoFirstBlockFr + kNoSecondBlockFr +
                                    kUnknownAllergensFr +
                                    "D\xE9nomination l\xE9gale de vente : Information non "
                                    "communiqu\xE9"
                                    "e\r\n"
                                    "Ingr\xE9"
                                    "dients : Information non communiqu\xE9"
                                    "e\r\n"
                                    "Composition : Information non communiqu\xE9"
                                    "e\r\n"
                                    "Mentions sp\xE9"
                                    "cifiques : Aucune\r\n" +
                                    kNoThirdBlockFr +
                                    "Indice pond\xE9r\xE9 : ---\r\n"
                                    "Sodium : ---\r\n");
    // Once marked, no 0-- marker may remain anywhere in this fully missing text.
    EXPECT_EQ(MarkMissingValues(detail.m_strText).find("0--"), std::string::npos);
}

TEST_P(ProductDetailTest, AbsentProductIsNotFound) {
    // An unknown positive identifier and a negative one both give no detail at all.
    EXPECT_FALSE(Build(999, kFrench).has_value());
    EXPECT_FALSE(Build(-1, kFrench).has_value());
}

TEST_P(ProductDetailTest, NoCategory4NutrientAsksForNoSum) {
    // With no category 4 nutrient left, the category lines vanish and the index reads --- even
    // though product 1 has values for 700 and 701.
    Database().RunStatements("UPDATE OVLNUTRILIB SET CATEG = 0;\n");
    const ProductDetail detail = BuildFound(1, kFrench);
    EXPECT_EQ(detail.m_strText.find("Fruits"), std::string::npos);
    EXPECT_NE(detail.m_strText.find("Magn\xE9sium : 0.333333 mg\r\n"
                                    "Indice pond\xE9r\xE9 : ---\r\n"
                                    "Sodium : 0.4 mg\r\n"),
              std::string::npos);
    EXPECT_FALSE(detail.m_bWeightedSumSet);
}

// Masks as stored: the first eight bytes count, least significant first; groups 29 fold; an
// allergen above 63 is named by no mask.
TEST_P(ProductDetailTest, AllergenMasksAndLists) {
    // X'060001' sets bits 1 and 2 in byte 0 and bit 16 in byte 2, so Sulfites comes first, then
    // Gluten for the complete group 29. In X'80…FFFFFF' only byte 0's bit 7 (Lait) counts, because
    // the FF bytes lie past the eighth. ALRGPOSS X'0001' sets bit 8. X'22' sets bits 1 and 5, only
    // one member of group 29, so allergen 1 stays named.
    Database().RunStatements(
        "INSERT INTO OVLNUTRIPROD (ID, ALRG, ALRGPOSS) VALUES (10, X'', X'');\n"
        "INSERT INTO OVLNUTRIPROD (ID, ALRG, ALRGPOSS) VALUES (11, X'060001', X'');\n"
        "INSERT INTO OVLNUTRIPROD (ID, ALRG, ALRGPOSS) VALUES (12, X'800000000000000000FFFFFF', "
        "X'0001');\n"
        "INSERT INTO OVLNUTRIPROD (ID, ALRG, ALRGPOSS) VALUES (13, X'22', X'01');\n"
        "INSERT INTO OVLNUTRIPROD (ID, ALRG, ALRGPOSS) VALUES (14, X'40', NULL);\n");
    struct Case {
        int product;
        const char* name;
        std::string lines;
        // Expected French list of the ALRG mask, or empty when nothing is known.
        std::string contains;
        std::string traces;
    } const cases[] = {
        {10, "masks of 0 bytes", kUnknownAllergensFr, "", ""},
        {11, "3 bytes with group 29 complete",
         "Contient : " + kDeclaredFr + "\r\nPeut contenir des traces de : " + kNoAllergensFr +
             "\r\n",
         "Sulfites, Gluten", kNoAllergensFr},
        {12, "12 bytes, only the first 8 count; decoded name",
         "Contient : " + kDeclaredFr + "\r\nPeut contenir des traces de : " + kDeclaredFr + "\r\n",
         "Lait", "Fruits % coque d'arbre"},
        {13, "group incomplete, free of allergens",
         "Contient : " + kDeclaredFr + "\r\nPeut contenir des traces de : " + kNoAllergensFr +
             "\r\n",
         "Bl\xE9, Arachide", kNoAllergensFr},
        {14, "ALRGPOSS NULL empties both", kUnknownAllergensFr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProductDetail detail = BuildFound(c.product, kFrench);
        // The allergen lines are searched for rather than matched, since only that section is
        // under test; the whole text is printed on failure.
        EXPECT_NE(detail.m_strText.find(c.lines), std::string::npos) << detail.m_strText;
        EXPECT_EQ(detail.m_strRefAllergens, c.contains);
        EXPECT_EQ(detail.m_strRefTraces, c.traces);
    }
}

TEST_P(ProductDetailTest, AllergenTextsOfMasks) {
    test::TestCacheProvider caches(Connection(), Connection(), kEnglish, 1);
    const CAlrgCache& cache = caches.AlrgCache();
    // 70 is the highest identifier inserted; allergen 70 still never appears, since a 64-bit mask
    // has no bit 70.
    ASSERT_EQ(cache.GetHighestId(), 70);
    struct Case {
        const char* name;
        // Bit n stands for allergen n; when bit 0 is set, the summary and list are the no-allergen
        // text whatever else is set.
        std::uint64_t mask;
        const char* summary;
        const char* list;
    } const cases[] = {
        {"empty", 0, "No allergens", "No allergens"},
        {"bit 0 with others", 0x1 | 0x80, "No allergens", "No allergens"},
        {"bit 5", 0x20, "Allergens have been declared", "Peanut"},
        {"quotes and percent signs decoded", 0x100, "Allergens have been declared", "'Tree' nuts"},
        {"ids without a row give empty names", (1u << 3) | (1u << 5) | (1u << 4),
         "Allergens have been declared", ", , Peanut"},
        {"allergen 70 is never named", 0x22, "Allergens have been declared", "Wheat, Peanut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AllergenTexts texts = MakeAllergenTexts(c.mask, cache, kEnglish);
        EXPECT_EQ(texts.m_strSummary, c.summary);
        EXPECT_EQ(texts.m_strList, c.list);
    }
    // Every bit but 0: one name per identifier 1 to 63, and no more.
    const std::string all = MakeAllergenTexts(~std::uint64_t{1}, cache, kEnglish).m_strList;
    // Bits 1 to 63 give 63 entries, with rowless identifiers as empty names, so 62 separators lie
    // between them.
    size_t separators = 0;
    // The search resumes two characters on, past the separator just found, so adjacent separators
    // around empty names are each counted.
    for (size_t pos = all.find(", "); pos != std::string::npos; pos = all.find(", ", pos + 2))
        ++separators;
    EXPECT_EQ(separators, 62u) << all;
}

// Runs every ProductDetailTest case once per backend.
OVL_INSTANTIATE_FOR_EVERY_BACKEND(ProductDetailTest);

} // namespace
} // namespace ovl
