/*
 * Tests ingredient creation against each database backend. A product's five names are loaded from
 * the central tables or typed, checked for length and for duplicates in their own language, then
 * inserted into the local Ingredients table under the next free identifier. SetUp seeds products
 * 100 and 101, and each test drives a CIngredientCreation through LoadProduct, SetName and OnOK.
 * It then checks the recorded messages, GetNewIngredientId and the local rows. Names are stored
 * escaped, so the helpers write and compare them through EncodedDbText, and matching LocalSnapshot
 * results before and after show that refused or failed creations write nothing.
 */
#include "import/IngredientCreation.h"

#include "core/TextCodec.h"
#include "platform/DateTime.h"
#include "platform/FailureHook.h"
#include "platform/Statement.h"
#include "tests/support/DatabaseTest.h"
#include "tests/support/ImportFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ovl::test {
namespace {

using Names = std::array<std::string, 5>;

// Every column of Ingredients but DATE_MAJ, which is checked against the clock.
constexpr const char* kRowWithoutDate =
    "SELECT INGRED_ID, CODE_AN, NAME_1, NAME_2, NAME_3, NAME_4, NAME_5, PREEM_DENVENT, "
    "PREEM_COMPOS, PREEM_COMPCT, PREEM_FICHTECH_1, PREEM_FICHTECH_2, PREEM_FICHTECH_3, "
    "PREEM_FICHTECH_4, PREEM_FICHTECH_5, PREEM_CATADDITIF, PREEM_CODEADDITIF, PXQTEUNIT, "
    "CATPRINCIPAL, ENTPRINCIPAL, FOUPRINCIPAL, TVACODE FROM Ingredients WHERE INGRED_ID=";

// An existing ingredient whose names hold every character that needs care in SQL or in the
// stored form (plain texts; stored escaped).
const Names kOliveOil = {"L'huile d'olive", "Olive oil 100%", "Oliven\\\xF6l [kalt]",
                         "Aceite 'virgen' 5%%", "Olio\\"};

// Fixture whose central tables hold one supplier and two products; the local Ingredients table is
// filled per test through AddIngredient.
class IngredientCreationTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        // When the base fixture has skipped this backend, there is no database to seed.
        if (IsSkipped())
            return;
        // Product 100 has a reference and all five names. Product 101 has no reference and an
        // empty Italian name, so its OK stays disabled until that name is typed. Apostrophes are
        // written in the stored %039 form and a percent sign as %%, and LoadProduct must turn both
        // back into plain text.
        RunCentral("INSERT INTO OVLNUTRIPROV (ID, PROV) VALUES (1, 'Moulins d%039Or');\n"
                   "INSERT INTO OVLNUTRIPROD (ID, PROVID, REFFAB) VALUES (100, 1, 'R-100%%');\n"
                   "INSERT INTO OVLNUTRIPROD (ID, PROVID) VALUES (101, 1);\n"
                   "INSERT INTO OVLNUTRIPROD_FR (ID, NAME) VALUES (100, 'Jus d%039orange');\n"
                   "INSERT INTO OVLNUTRIPROD_EN (ID, NAME) VALUES (100, 'Orange juice');\n"
                   "INSERT INTO OVLNUTRIPROD_DE (ID, NAME) VALUES (100, 'Orangensaft');\n"
                   "INSERT INTO OVLNUTRIPROD_SP (ID, NAME) VALUES (100, 'Zumo de naranja');\n"
                   "INSERT INTO OVLNUTRIPROD_IT (ID, NAME) VALUES (100, 'Succo d%039arancia');\n"
                   "INSERT INTO OVLNUTRIPROD_FR (ID, NAME) VALUES (101, 'Pomme');\n"
                   "INSERT INTO OVLNUTRIPROD_EN (ID, NAME) VALUES (101, 'Apple');\n"
                   "INSERT INTO OVLNUTRIPROD_DE (ID, NAME) VALUES (101, 'Apfel');\n"
                   "INSERT INTO OVLNUTRIPROD_SP (ID, NAME) VALUES (101, 'Manzana');\n"
                   "INSERT INTO OVLNUTRIPROD_IT (ID, NAME) VALUES (101, '');\n");
    }

    // Adds an ingredient with plain names, stored escaped like the program stores them.
    void AddIngredient(int id, const Names& names) {
        // Builds a single INSERT that fills only the id and the five names, leaving every other
        // column to the table's defaults.
        std::string sql = "INSERT INTO Ingredients (INGRED_ID, NAME_1, NAME_2, NAME_3, NAME_4, "
                          "NAME_5) VALUES (" +
                          std::to_string(id);
        for (const std::string& name : names)
            sql += ", " + Local().QuoteText(EncodedDbText(name));
        Local().ExecuteDirect(sql + ")");
    }

    // Types all five names in order FR, EN, DE, SP, IT; a failed ASSERT here leaves only this
    // helper, not the test.
    static void Type(CIngredientCreation& creation, const Names& names) {
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(creation.SetName(i, names[static_cast<size_t>(i)]));
    }

    static std::string Escaped(const std::string& text) { return EncodedDbText(text); }

    db::DateTime StoredDate(int id) {
        db::Statement statement(Local());
        statement.ExecDirect("SELECT DATE_MAJ FROM Ingredients WHERE INGRED_ID=" +
                             std::to_string(id));
        db::DateTime date;
        EXPECT_TRUE(statement.Fetch());
        // The query selects one column, and the getter is given index 1 for it.
        EXPECT_TRUE(statement.GetDate(1, date));
        return date;
    }
};

TEST_P(IngredientCreationTest, LoadProductProposesTheUnescapedNames) {
    CIngredientCreation creation(Context(), 100);
    creation.LoadProduct();
    EXPECT_TRUE(creation.IsProductFound());
    EXPECT_EQ(creation.GetProductName(), "Jus d'orange");
    EXPECT_EQ(creation.GetSupplierName(), "Moulins d'Or");
    EXPECT_TRUE(creation.HasReference());
    // The stored 'R-100%%' comes back with the doubled percent sign collapsed.
    EXPECT_EQ(creation.GetReference(), "R-100%");
    const Names expected = {"Jus d'orange", "Orange juice", "Orangensaft", "Zumo de naranja",
                            "Succo d'arancia"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(creation.GetName(i), expected[static_cast<size_t>(i)]) << "language " << i;
    EXPECT_TRUE(creation.IsOkEnabled());
}

TEST_P(IngredientCreationTest, OkNeedsAllFiveNames) {
    // Identifier 999 has no product rows, so every name stays empty and OnOK refuses without any
    // message or insertion.
    CIngredientCreation missing(Context(), 999);
    missing.LoadProduct();
    EXPECT_FALSE(missing.IsProductFound());
    EXPECT_FALSE(missing.HasReference());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(missing.GetName(i), "") << "language " << i;
    EXPECT_FALSE(missing.IsOkEnabled());
    EXPECT_FALSE(missing.OnOK());

    CIngredientCreation noItalian(Context(), 101);
    noItalian.LoadProduct();
    EXPECT_FALSE(noItalian.HasReference());
    EXPECT_FALSE(noItalian.IsOkEnabled());
    // Filling the empty Italian name (index 4) is enough to enable OK; clearing EN afterwards
    // disables it again.
    ASSERT_TRUE(noItalian.SetName(4, "Mela"));
    EXPECT_TRUE(noItalian.IsOkEnabled());
    ASSERT_TRUE(noItalian.SetName(1, ""));
    EXPECT_FALSE(noItalian.IsOkEnabled());
    EXPECT_TRUE(Messages().m_messages.empty());
    EXPECT_EQ(Rows(Local(), "SELECT INGRED_ID FROM Ingredients"), "");
}

TEST_P(IngredientCreationTest, NamesLongerThan128CharactersAreRefused) {
    CIngredientCreation creation(Context(), 101);
    creation.LoadProduct();
    // 128 characters is the upper bound and passes. At 129 the name is refused, the earlier value
    // is kept and a message names DE, which is index 2.
    EXPECT_TRUE(creation.SetName(2, std::string(128, 'a')));
    EXPECT_FALSE(creation.SetName(2, std::string(129, 'b')));
    EXPECT_EQ(creation.GetName(2), std::string(128, 'a'));
    const RecordedMessage expected{"Erreur : le nom DE d\xE9passe 128 caract\xE8res !",
                                   MessageIcon::Exclamation};
    EXPECT_EQ(Messages().m_messages, std::vector<RecordedMessage>{expected});
}

TEST_P(IngredientCreationTest, ANameThatExistsInItsLanguageIsRefusedAndNothingIsWritten) {
    AddIngredient(7, kOliveOil);
    const Names fresh = {"Neuf", "New", "Neu", "Nuevo", "Nuovo"};
    const char* const suffixes[] = {"FR", "EN", "DE", "SP", "IT"};
    const std::string before = LocalSnapshot();
    // Each round puts the existing name in one language and fresh names in the other four, so the
    // refusal must come from that language alone.
    for (size_t language = 0; language < 5; ++language) {
        Messages().m_messages.clear();
        Names typed = fresh;
        // The snapshot compared after the loop shows that none of the five refusals wrote
        // anything.
        typed[language] = kOliveOil[language];
        CIngredientCreation creation(Context(), 101);
        Type(creation, typed);
        EXPECT_FALSE(creation.OnOK()) << suffixes[language];
        const RecordedMessage expected{"Erreur : '" + kOliveOil[language] +
                                           "' existe d\xE9j\xE0 dans la langue " +
                                           suffixes[language] + " !",
                                       MessageIcon::Exclamation};
        EXPECT_EQ(Messages().m_messages, std::vector<RecordedMessage>{expected})
            << suffixes[language];
        // -1 is what GetNewIngredientId returns when nothing was created.
        EXPECT_EQ(creation.GetNewIngredientId(), -1) << suffixes[language];
    }
    EXPECT_EQ(LocalSnapshot(), before);
}

// Each name is looked up in its own language only.
TEST_P(IngredientCreationTest, ANameUsedInAnotherLanguageIsFree) {
    AddIngredient(7, kOliveOil);
    CIngredientCreation creation(Context(), 101);
    // FR and EN swap the existing names; each is looked up only in its own column, so the creation
    // goes ahead as id 8, one past 7.
    Type(creation, {kOliveOil[1], kOliveOil[0], "Neu", "Nuevo", "Nuovo"});
    EXPECT_TRUE(creation.OnOK());
    EXPECT_TRUE(Messages().m_messages.empty());
    EXPECT_EQ(creation.GetNewIngredientId(), 8);
}

// The server compares without case: it finds the row, but no stored name equals a typed one
// byte for byte. SQLite compares bytes and finds nothing.
TEST_P(IngredientCreationTest, AMatchOnlyTheServerCollationSeesIsAnUnknownError) {
    AddIngredient(7, kOliveOil);
    CIngredientCreation creation(Context(), 101);
    Type(creation, {"L'HUILE D'OLIVE", "New", "Neu", "Nuevo", "Nuovo"});
    // On MariaDB the case-insensitive lookup returns the olive oil row, but no name matches
    // exactly, so OnOK reports an unknown error. Row 7 remains the only ingredient.
    if (IsMariaDb()) {
        EXPECT_FALSE(creation.OnOK());
        const RecordedMessage expected{"Erreur inconnue", MessageIcon::Exclamation};
        EXPECT_EQ(Messages().m_messages, std::vector<RecordedMessage>{expected});
        EXPECT_EQ(Rows(Local(), "SELECT INGRED_ID FROM Ingredients"), "7|\n");
    } else {
        EXPECT_TRUE(creation.OnOK());
        EXPECT_EQ(creation.GetNewIngredientId(), 8);
    }
}

TEST_P(IngredientCreationTest, InsertsUnderTheHighestIdPlusOneWithEscapedNames) {
    // Ids are added out of order (5, 40, 7), so the new id must come from the maximum, 40 + 1 =
    // 41, not from the last row inserted.
    AddIngredient(5, {"A", "B", "C", "D", "E"});
    AddIngredient(40, {"F", "G", "H", "I", "J"});
    AddIngredient(7, {"K", "L", "M", "N", "O"});
    CIngredientCreation creation(Context(), 101);
    creation.LoadProduct();
    Type(creation, kOliveOil);

    const db::DateTime start = db::DateTime::Now();
    EXPECT_TRUE(creation.OnOK());
    const db::DateTime end = db::DateTime::Now();

    EXPECT_TRUE(Messages().m_messages.empty());
    EXPECT_EQ(creation.GetNewIngredientId(), 41);
    EXPECT_EQ(creation.GetFrenchName(), kOliveOil[0]);
    std::string expected = "41|NULL|";
    for (const std::string& name : kOliveOil)
        expected += Escaped(name) + "|";
    // Columns other than the id, the names and the date keep the values OnOK writes: -1 for the
    // codes, NULL for the texts and 1 for TVACODE.
    expected += "-1|-1|NULL|NULL|NULL|NULL|NULL|NULL|-1|NULL|-1|-1|-1|-1|1|\n";
    EXPECT_EQ(Rows(Local(), kRowWithoutDate + std::string("41")), expected);
    EXPECT_EQ(Escaped(kOliveOil[0]), "L%039huile d%039olive");
    // The update date must fall between the clock readings taken around OnOK.
    const db::DateTime stored = StoredDate(41);
    EXPECT_LE(start, stored);
    EXPECT_LE(stored, end);

    // The stored form compares equal to the same names typed again.
    CIngredientCreation again(Context(), 101);
    Type(again, kOliveOil);
    // The second attempt is refused with exactly one message naming FR, so the stored escaped form
    // matched the same name typed again.
    EXPECT_FALSE(again.OnOK());
    ASSERT_EQ(Messages().m_messages.size(), 1u);
    EXPECT_EQ(Messages().m_messages[0].text,
              "Erreur : '" + kOliveOil[0] + "' existe d\xE9j\xE0 dans la langue FR !");
}

TEST_P(IngredientCreationTest, TheFirstIngredientOfAnEmptyTableGetsId1) {
    // With an empty table the new id is 1, and the names come from product 100 without any typing.
    CIngredientCreation creation(Context(), 100);
    creation.LoadProduct();
    EXPECT_TRUE(creation.OnOK());
    EXPECT_EQ(creation.GetNewIngredientId(), 1);
    EXPECT_EQ(creation.GetFrenchName(), "Jus d'orange");
    EXPECT_EQ(Rows(Local(), "SELECT INGRED_ID, NAME_1, NAME_5 FROM Ingredients"),
              "1|Jus d%039orange|Succo d%039arancia|\n");
}

// New identifiers are never below 1: after -2 alone the next one would be the reserved -1.
TEST_P(IngredientCreationTest, ATableOfNegativeIdsOnlyGivesId1) {
    // Cases {-1}, {-2} and {-5, -2}: the highest existing id plus one would be 0, -1 or -1, yet
    // each case must give 1.
    for (const std::vector<int>& existing : {std::vector<int>{-1}, {-2}, {-5, -2}}) {
        const std::string what = "lowest " + std::to_string(existing.front());
        Local().ExecuteDirect("DELETE FROM Ingredients");
        for (int id : existing)
            AddIngredient(id, {"R" + std::to_string(-id), "B", "C", "D", "E"});
        CIngredientCreation creation(Context(), 100);
        creation.LoadProduct();
        EXPECT_TRUE(creation.OnOK()) << what;
        EXPECT_EQ(creation.GetNewIngredientId(), 1) << what;
        // The filter hides -2 and -5, so -1 shows only in the first case, where it was stored
        // beforehand.
        EXPECT_EQ(Rows(Local(), "SELECT INGRED_ID FROM Ingredients WHERE INGRED_ID > -2 "
                                "ORDER BY INGRED_ID"),
                  existing.back() == -1 ? "-1|\n1|\n" : "1|\n")
            << what;
    }
}

// The greatest identifier taken: the next one would wrap round to a negative one.
TEST_P(IngredientCreationTest, NoIdentifierAfterTheGreatestIsRefusedAndNothingIsWritten) {
    // 2147483647 is the largest 32-bit signed value, so adding one would overflow.
    AddIngredient(2147483647, {"A", "B", "C", "D", "E"});
    const std::string before = LocalSnapshot();
    CIngredientCreation creation(Context(), 100);
    creation.LoadProduct();
    // OnOK returns true here even though no ingredient is created; the refusal shows only through
    // the id of -1 and the message.
    EXPECT_TRUE(creation.OnOK());
    EXPECT_EQ(creation.GetNewIngredientId(), -1);
    const RecordedMessage expected{"Erreur : l'identifiant 2147483647 est d\xE9j\xE0 pris, "
                                   "aucun ingr\xE9" "dient ne peut \xEAtre cr\xE9\xE9 apr\xE8s "
                                   "lui !",
                                   MessageIcon::Exclamation};
    EXPECT_EQ(Messages().m_messages, std::vector<RecordedMessage>{expected});
    EXPECT_EQ(LocalSnapshot(), before);
}

TEST_P(IngredientCreationTest, AFailedInsertionIsShownAndGivesNoId) {
    AddIngredient(3, {"A", "B", "C", "D", "E"});
    const std::string before = LocalSnapshot();
    CIngredientCreation creation(Context(), 100);
    creation.LoadProduct();
    // The check, then the id query, then the insertion.
    db::FailureHook::FailAtStatement(3);
    const bool closed = creation.OnOK();
    db::FailureHook::Disarm();
    // OnOK still returns true after the failed insertion, while the id stays at -1 and the failure
    // text is shown.
    EXPECT_TRUE(closed);
    EXPECT_EQ(creation.GetNewIngredientId(), -1);
    const RecordedMessage expected{"Injected failure at statement 3", MessageIcon::Exclamation};
    EXPECT_EQ(Messages().m_messages, std::vector<RecordedMessage>{expected});
    EXPECT_EQ(LocalSnapshot(), before);
}

// Runs every test above once per backend; IsMariaDb tells the backends apart where their results
// differ.
OVL_INSTANTIATE_FOR_EVERY_BACKEND(IngredientCreationTest);

} // namespace
} // namespace ovl::test
