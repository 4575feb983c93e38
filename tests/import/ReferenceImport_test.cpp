/*
 * Checks ImportReferenceProduct, ClearIngredient and CIngredientCreation against a central
 * catalogue of four products and a local database that holds an earlier import. One test compares
 * every written row and the generated text for each product. Sweep tests fail each statement in
 * turn: a run that fails must leave the local tables as they were, and a committed run may differ
 * from the complete one only by tolerated lines. Other tests cover errors that end the
 * transaction, a lock held by another program, and a legal-names question that comes only after
 * commit. Caches are built before every run, so repeated runs execute the same statement sequence
 * that FailureHook numbers.
 */
#include "import/ReferenceImport.h"

#include "app/AppActions.h"
#include "core/DatabaseErrorText.h"

#include "caches/LibPreEmbCache.h"
#include "import/IngredientCreation.h"
#include "import/IngredientOperations.h"
#include "import/LocalTransaction.h"
#include "platform/DateTime.h"
#include "platform/DbException.h"
#include "platform/FailureHook.h"
#include "platform/Statement.h"
#include "tests/support/DatabaseTest.h"
#include "tests/support/ImportFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ovl {
namespace {

using test::ImportTest;

// Products: 1 a supplier product with every section filled, 2 a generic composition-table
// food, 3 a supplier product whose values are not required, 4 a supplier product with
// OPTIONS and DATEMAJ null and no labelling data.
constexpr int kRich = 1;
constexpr int kGeneric = 2;
constexpr int kNotRequired = 3;
constexpr int kBare = 4;
// The local ingredient that every import, clearing and sweep here writes into; ingredient 2 is the
// bystander that must never change.
constexpr int kIngredient = 1;

// Local nutrients with a central label (central id = local + 1000), label "N<id>", category 0
// unless listed in kCategories. 800 has no central label, 17 neither: both keep their local
// label. 801 has a central label of category 7, so no clearing touches it.
const int kCentralNutrients[] = {18,  21,  15,  6,   7,   10,  11, 4,   5,   3,    8,   14,  9,
                                 26,  25,  13,  0,   1,   24,  2,  23,  500, 501,  502, 503, 504,
                                 505, 600, 601, 602, 603, 604, 22, 700, 801, 1000, 1001};

// The central CATEG of a local nutrient and the PARAM1 text spliced into its INSERT, "NULL" for
// none.
struct Category {
    int local;
    int categ;
    const char* param1;
};
// Category-4 nutrients: 1000 and 1001 are weighted into the computed pair, 700 (below 1000)
// is neither written nor summed.
const Category kCategories[] = {{700, 4, "3"}, {1000, 4, "2"}, {1001, 4, "0.5"}, {801, 7, "NULL"}};

// Allergen rows like those of LabellingImport_test, without the group-27 members and 70, plus row
// 0. The not-required product, declared free of allergens, is expected to get row 0's class 36
// under 26.
const char* const kAllergens =
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (0, 'Aucun', NULL, 36, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (1, 'Bl\xE9', 29, 101, 290);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (2, 'Seigle', 29, 102, 290);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (5, 'Arachide', NULL, 105, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (7, 'Lait', NULL, 107, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (27, 'Fruits \xE0 coque', 27, 270, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (29, 'C\xE9r\xE9\x61les', 29, 290, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (30, 'Crustac\xE9s', 30, 300, 26);\n"
    "INSERT INTO OVLNUTRIALRG (ID, LIBELLE_FR, GROUPE, IDOVL, PARENTOVL) "
    "VALUES (31, 'Crabe', 30, 131, 300);\n";

// Legal name 40 matches local label 6 exactly; 43 (composition) and 44 (additive category)
// have no local label yet. Mention 50 matches local label 10, 51 has none.
const char* const kCentralLabels =
    "INSERT INTO OVLNUTRIMSLIB VALUES (40, 0, 'Confiture', 'Jam', 'Konfit\xFCre', 'Mermelada', "
    "'Marmellata');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (43, 1, 'Cacao', 'Cocoa', 'Kakao', 'Cacao', 'Cacao');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (44, 6, '\xC9mulsifiant', 'Emulsifier', 'Emulgator', "
    "'Emulsionante', 'Emulsionante');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (50, 7, 'Sans gluten', 'Gluten free', 'Glutenfrei', "
    "'Sin gluten', 'Senza glutine');\n"
    "INSERT INTO OVLNUTRIMSLIB VALUES (51, 8, 'Bio', 'Organic', 'Bio', 'Bio', 'Bio');\n";

// Allergen masks as stored: eight bytes, least significant first.
// Rich: contains 1, 5 and group 29 (0x20000022), traces 7, 30 and 31 (0xC0000080).
// Not required: contains 0 (free of allergens) and 5, traces 7.
const char* const kProducts =
    "INSERT INTO OVLNUTRIPROV (ID, PROV) VALUES (1, 'Fournisseur');\n"
    "INSERT INTO OVLNUTRIPROD (ID, PROVID, CIQID, DATEMAJ, ALRG, ALRGPOSS, OPTIONS, COMPOSPCT, "
    "ADDITCODEE, DENOMLEGID, COMPOSID, ADDITCATEGID) VALUES (1, 1, NULL, '2024-03-15 12:00:00', "
    "X'2200002000000000', X'800000C000000000', 48, 25, 'E322, E476', 40, 43, 44);\n"
    "INSERT INTO OVLNUTRIPROD (ID, PROVID, CIQID, DATEMAJ, ALRG, ALRGPOSS, OPTIONS, COMPOSPCT, "
    "ADDITCODEE, DENOMLEGID, COMPOSID, ADDITCATEGID) VALUES (2, 1, 1234, '2023-06-01 00:00:00', "
    "X'2000000000000000', X'8000000000000000', 16, 25, 'E330', 40, 43, 44);\n"
    "INSERT INTO OVLNUTRIPROD (ID, PROVID, CIQID, DATEMAJ, ALRG, ALRGPOSS, OPTIONS, COMPOSPCT, "
    "ADDITCODEE, DENOMLEGID, COMPOSID, ADDITCATEGID) VALUES (3, 1, NULL, '2024-03-15 12:00:00', "
    "X'2100000000000000', X'8000000000000000', 2, NULL, '', NULL, 43, NULL);\n"
    "INSERT INTO OVLNUTRIPROD (ID, PROVID) VALUES (4, 1);\n"
    "INSERT INTO OVLNUTRIPROD_FR (ID, NAME, INGLIST) VALUES (1, 'P\xE2te cacao', "
    "'Sucre, cacao 25%%');\n"
    "INSERT INTO OVLNUTRIPROD_EN (ID, NAME, INGLIST) VALUES (1, 'Cocoa spread', "
    "'Sugar, cocoa');\n"
    "INSERT INTO OVLNUTRIPROD_DE (ID, NAME, INGLIST) VALUES (1, 'Kakaocreme', "
    "'Zucker, Kakao');\n"
    "INSERT INTO OVLNUTRIPROD_SP (ID, NAME, INGLIST) VALUES (1, 'Crema de cacao', "
    "'Az\xFA\x63\x61r, cacao');\n"
    "INSERT INTO OVLNUTRIPROD_IT (ID, NAME, INGLIST) VALUES (1, 'Crema al cacao', "
    "'Zucchero, cacao');\n"
    "INSERT INTO OVLNUTRIPROD_FR (ID, NAME, INGLIST) VALUES (2, 'Pomme', 'Pomme');\n"
    "INSERT INTO OVLNUTRIMSPROD VALUES (1, 50);\n"
    "INSERT INTO OVLNUTRIMSPROD VALUES (1, 51);\n"
    "INSERT INTO OVLNUTRIMSPROD VALUES (2, 50);\n"
    "INSERT INTO OVLNUTRIMSPROD VALUES (3, 51);\n";

// One OVLNUTRICOMP row: product, local nutrient id, value text spliced into the SQL, and flags. In
// the text, flag 1 shows as "< " before the value and flag 2 as "(traces)".
struct Content {
    int product;
    int local; // central id = local + 1000
    const char* value;
    int flags;
};

// No content of 3, 14, 1, 2 or 15 for the rich product; 801 is in no list; 700 is below
// the weighted ids.
const Content kContents[] = {
    {1, 6, "539", 0},   {1, 7, "2252", 0},  {1, 10, "12.5", 1}, {1, 11, "0", 2},
    {1, 4, "3", 0},     {1, 5, "0.25", 0},  {1, 8, "1.5", 0},   {1, 9, "4", 0},
    {1, 26, "3", 0},    {1, 25, "1.5", 0},  {1, 13, "20", 0},   {1, 0, "0.5", 1},
    {1, 24, "2", 0},    {1, 23, "7", 0},    {1, 500, "120", 0}, {1, 604, "0.5", 0},
    {1, 1000, "10", 0}, {1, 1001, "60", 1}, {1, 700, "5", 0},   {1, 22, "0.4", 0},
    {1, 801, "9", 0},   {2, 6, "100", 0},   {2, 9, "2", 0},     {2, 26, "1", 0},
    {2, 25, "80", 0},   {2, 500, "5", 0},   {2, 1000, "10", 0}, {2, 22, "0.1", 0},
    {3, 6, "500", 0},   {3, 26, "1", 0},    {3, 25, "10", 0},   {3, 501, "30", 0},
    {3, 1000, "10", 0}, {3, 15, "1.25", 0}, {3, 22, "2", 0},    {4, 6, "250", 0},
    {4, 10, "0.5", 1},  {4, 500, "1", 0},
};

// The local database before each import: ingredient 1 holds the data of an earlier import
// (3, 700 and 1000 are values the new products do not have) beside values of nutrients the
// central list does not clear (800, 801) and a class that is not the import's (4020).
// Ingredient 2 must not change at all.
const char* const kLocalData =
    "INSERT INTO LibellesPreEmballe VALUES (6, 'Confiture', 'Jam', 'Konfit\xFCre', 'Mermelada', "
    "'Marmellata', 0, 0);\n"
    "INSERT INTO LibellesPreEmballe VALUES (7, 'Noisettes', 'Hazelnuts', 'Haseln\xFCsse', "
    "'Avellanas', 'Nocciole', 1, 0);\n"
    "INSERT INTO LibellesPreEmballe VALUES (10, 'Sans gluten', 'Gluten free', 'Glutenfrei', "
    "'Sin gluten', 'Senza glutine', 7, 0);\n"
    "INSERT INTO Ingredients (INGRED_ID, CODE_AN, NAME_1, NAME_2, PREEM_DENVENT, PREEM_COMPOS, "
    "PREEM_COMPCT, PREEM_FICHTECH_1, PREEM_FICHTECH_2, PREEM_FICHTECH_3, PREEM_FICHTECH_4, "
    "PREEM_FICHTECH_5, PREEM_CATADDITIF, PREEM_CODEADDITIF, DATE_MAJ, TVACODE) VALUES (1, 'A1', "
    "'Tartine', 'Toast', 6, 7, 0.5, 'old', 'old', 'old', 'old', 'old', 7, 'E100', "
    "'2021-02-03 04:05:06', 1);\n"
    "INSERT INTO Ingredients (INGRED_ID, CODE_AN, NAME_1, PREEM_DENVENT, PREEM_FICHTECH_1) "
    "VALUES (2, 'A2', 'Autre', 6, 'Pommes');\n"
    "INSERT INTO NutriIngred VALUES (1, 3, 7, 0);\n"
    "INSERT INTO NutriIngred VALUES (1, 6, 999, 0);\n"
    "INSERT INTO NutriIngred VALUES (1, 15, 1, 0);\n"
    "INSERT INTO NutriIngred VALUES (1, 17, 2, 0);\n"
    "INSERT INTO NutriIngred VALUES (1, 18, 40000, 8);\n"
    "INSERT INTO NutriIngred VALUES (1, 21, 40000.5, 8);\n"
    "INSERT INTO NutriIngred VALUES (1, 26, 9, 0);\n"
    "INSERT INTO NutriIngred VALUES (1, 500, 1, 0);\n"
    "INSERT INTO NutriIngred VALUES (1, 700, 4, 0);\n"
    "INSERT INTO NutriIngred VALUES (1, 800, 8.5, 0);\n"
    "INSERT INTO NutriIngred VALUES (1, 801, 2.5, 0);\n"
    "INSERT INTO NutriIngred VALUES (1, 1000, 1, 0);\n"
    "INSERT INTO NutriIngred VALUES (2, 6, 100, 0);\n"
    "INSERT INTO NutriIngred VALUES (2, 21, 40000.5, 8);\n"
    "INSERT INTO CategIngre VALUES (1, 36, 26, 0);\n"
    "INSERT INTO CategIngre VALUES (1, 102, 290, 0);\n"
    "INSERT INTO CategIngre VALUES (1, 4007, 4001, 0);\n"
    "INSERT INTO CategIngre VALUES (1, 4010, 4001, 0);\n"
    "INSERT INTO CategIngre VALUES (1, 4020, 4001, 0);\n"
    "INSERT INTO CategIngre VALUES (2, 4011, 4001, 0);\n"
    "INSERT INTO CategIngAllerg VALUES (1, 101, 290, 0);\n"
    "INSERT INTO CategIngAllerg VALUES (1, 300, 26, 0);\n"
    "INSERT INTO CategIngAllerg VALUES (2, 105, 26, 0);\n"
    "INSERT INTO MSpecifIng VALUES (1, 99);\n"
    "INSERT INTO MSpecifIng VALUES (2, 10);\n";

// Empties every table kLocalData fills, so RestoreStart can reload it from nothing.
const char* const kClearLocalTables = "DELETE FROM NutriIngred;\n"
                                      "DELETE FROM CategIngre;\n"
                                      "DELETE FROM CategIngAllerg;\n"
                                      "DELETE FROM MSpecifIng;\n"
                                      "DELETE FROM LibellesPreEmballe;\n"
                                      "DELETE FROM Ingredients;\n";

// Rows as ImportTest::Rows prints them.
std::string Table(std::initializer_list<std::initializer_list<const char*>> rows) {
    // Each value is followed by "|" and each row by "\n", so {{"1", "800"}} gives "1|800|\n".
    std::string text;
    for (const auto& row : rows) {
        for (const char* value : row)
            text += std::string(value) + "|";
        text += "\n";
    }
    return text;
}

// The import's text ends each line with "\r\n".
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Lines of nutrients with no value: "N<id> : <marker>".
std::string Missing(std::initializer_list<int> ids, const char* marker) {
    // Missing({9}, "---") gives "N9 : ---\r\n".
    std::string text;
    for (int id : ids)
        text += "N" + std::to_string(id) + " : " + marker + "\r\n";
    return text;
}

// The literal is split after the escape because a hex escape takes every hex digit that follows,
// and the next letter is one. Adjacent literals join into one string.
const std::string kDeclared = "Les allerg\xE8nes ont \xE9t\xE9 d\xE9"
                              "clar\xE9s";
const std::string kNoAllergen = "Pas d'allerg\xE8nes";
const std::string kNotCommunicated = "Information non communiqu\xE9"
                                     "e";
const std::string kUnknownLabelling =
    Lines({"D\xE9nomination l\xE9gale de vente : " + kNotCommunicated,
           "Ingr\xE9"
           "dients : " +
               kNotCommunicated,
           "Composition : " + kNotCommunicated});

// The tables WrittenRows prints, each fully ordered. Ingredient 1's nutrient 21, the import time,
// is left out because it changes on every run.
const char* const kValueTables[] = {
    "SELECT * FROM [NutriIngred] WHERE NOT ([ING_ID]=1 AND [NUTRI_ID]=21) "
    "ORDER BY [ING_ID], [NUTRI_ID]",
    "SELECT * FROM [CategIngre] ORDER BY [INGR_ID], [CLASS_ID]",
    "SELECT * FROM [CategIngAllerg] ORDER BY [INGR_ID], [CLASS_ID]",
    "SELECT * FROM [MSpecifIng] ORDER BY [ID], [IDMSPECIF]",
    "SELECT * FROM [LibellesPreEmballe] ORDER BY [ID]",
    "SELECT * FROM [Ingredients] ORDER BY [INGRED_ID]",
};

// Makes a statement number fail from construction on, and always disarms the hook again.
class FailureGuard {
public:
    // With n = 0 the hook only counts statements and fails none. sqlState is the state of the
    // injected error, HY000 being the general error.
    explicit FailureGuard(long n, const char* sqlState = "HY000") {
        db::FailureHook::FailAtStatement(n, sqlState);
    }
    // Disarmed in the destructor, so an exception leaving the scope cannot leave the hook armed
    // for later statements.
    ~FailureGuard() { db::FailureHook::Disarm(); }
    FailureGuard(const FailureGuard&) = delete;
    FailureGuard& operator=(const FailureGuard&) = delete;
};

// The lines of `after` that `before` lacks (extra) and those it has but `after` lacks
// (missing), each as a multiset.
struct LineDiff {
    std::vector<std::string> missing;
    std::vector<std::string> extra;
};

// Sorted so std::set_difference can compare the two texts line by line.
std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

LineDiff Diff(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = SortedLines(before);
    const std::vector<std::string> b = SortedLines(after);
    LineDiff diff;
    // On sorted ranges, duplicates count as often as they occur: before {a, a, b} and after {a, c}
    // give missing {a, b} and extra {c}.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(diff.missing));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(diff.extra));
    return diff;
}

// A whole number in a double column prints as "539" with one driver and "539.0" with the
// other; the ".0" goes.
std::string WithoutPointZero(std::string rows) {
    static const std::regex kWholeNumber("\\|(-?[0-9]+)\\.0\\|");
    // Repeated until nothing changes, because neighbouring matches share a "|". In "|5.0|6.0|" the
    // first pass rewrites "|5.0|" and consumes the "|" that "6.0" needs; the second pass gives
    // "|5|6|".
    for (std::string previous; previous != rows;) {
        previous = rows;
        rows = std::regex_replace(rows, kWholeNumber, "|$1|");
    }
    return rows;
}

// Another program working on the local database from construction for `holdMs`: on SQLite a
// real sqlite3 process holding the file's write lock, on MariaDB a connection of its own
// holding the locks of ingredient 1's rows (SELECT ... FOR UPDATE in an open transaction).
class OtherProgramsLock {
public:
    // On the row and Windows paths the lock is held once the constructor returns; the sqlite3 path
    // waits for its flag file first.
    OtherProgramsLock(bool mariaDb, const std::string& connectString, int holdMs) {
        if (mariaDb)
            LockRows(connectString, holdMs);
        else
            LockFile(connectString, holdMs);
    }
    // Joining waits for the holder thread, so leaving the owning scope blocks until the lock is
    // released after holdMs.
    ~OtherProgramsLock() { m_holder.join(); }
    OtherProgramsLock(const OtherProgramsLock&) = delete;
    OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;

private:
    void LockRows(const std::string& connectString, int holdMs) {
        // A connection separate from the import's, so its row locks conflict with the import's
        // writes.
        m_pConnection = std::make_unique<db::Connection>();
        m_pConnection->Open(connectString);
        m_pConnection->BeginTransaction();
        for (const char* rows : {"SELECT * FROM NutriIngred WHERE ING_ID=1 FOR UPDATE",
                                 "SELECT * FROM CategIngre WHERE INGR_ID=1 FOR UPDATE",
                                 "SELECT * FROM Ingredients WHERE INGRED_ID=1 FOR UPDATE"})
            test::QueryRows(*m_pConnection, rows);
        // The thread commits after holdMs, releasing the locks while the import waits or gives up.
        // The thread uses m_pConnection, and the join in the destructor keeps the object alive
        // until it ends.
        m_holder = std::thread([this, holdMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            m_pConnection->Commit();
        });
    }

    void LockFile(const std::string& connectString, int holdMs) {
#ifdef _WIN32
        // No POSIX shell to run the sqlite3 tool under wine: a connection of its own in this
        // process takes the same write lock (BEGIN IMMEDIATE).
        m_pConnection = std::make_unique<db::Connection>();
        m_pConnection->Open(connectString);
        m_pConnection->BeginTransaction();
        m_holder = std::thread([this, holdMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            m_pConnection->Commit();
        });
        return;
#endif
        // 9 is the length of "Database=". In "Database=x.db;Timeout=5" the file is "x.db"; without
        // a following ";", substr takes the rest of the string.
        const size_t at = connectString.find("Database=") + 9;
        const std::string file = connectString.substr(at, connectString.find(';', at) - at);
        // sqlite3 touches this file right after reading BEGIN IMMEDIATE, and the test waits for it
        // before importing. Any old copy is removed first so it cannot end the wait early.
        const std::string flag = file + ".locked";
        std::filesystem::remove(flag);
        const std::string command = "(echo 'BEGIN IMMEDIATE;'; echo '.system touch " + flag +
                                    "'; sleep " + std::to_string(holdMs / 1000.0) +
                                    "; echo 'COMMIT;') | sqlite3 '" + file + "'";
        m_holder = std::thread([command] { EXPECT_EQ(std::system(command.c_str()), 0); });
        // Polls up to 200 times at 25 ms, five seconds in all, for sqlite3 to start and take the
        // lock.
        for (int i = 0; i < 200 && !std::filesystem::exists(flag); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        EXPECT_TRUE(std::filesystem::exists(flag)) << "sqlite3 did not take the lock";
        std::filesystem::remove(flag);
    }

    // Set only when this process holds the lock itself, on MariaDB or Windows; the sqlite3 path
    // leaves it empty.
    std::unique_ptr<db::Connection> m_pConnection;
    std::thread m_holder;
};

// Fixture that loads the nutrient lists, contents, allergens, labels and four products centrally
// and an earlier import locally. Its helpers restore that start state, print results without
// run-dependent values, and sweep injected statement failures over an operation.
class ReferenceImportTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        if (IsSkipped())
            return;
        std::string central = kAllergens;
        std::string local;
        // For each local id n there is a central nutrient n + 1000 with IDOVL n and label "N<n>".
        // Local 1000 becomes central 2000 with CATEG 4 and PARAM1 2; ids not listed in kCategories
        // get CATEG 0 and PARAM1 NULL.
        for (int id : kCentralNutrients) {
            const Category* category = nullptr;
            // An id absent from kCategories keeps the null pointer.
            for (const Category& c : kCategories)
                if (c.local == id)
                    category = &c;
            central += "INSERT INTO OVLNUTRILIB (ID, IDOVL, LIBELLE_FR, UNITE, CATEG, PARAM1) "
                       "VALUES (" +
                       std::to_string(id + 1000) + ", " + std::to_string(id) + ", 'N" +
                       std::to_string(id) + "', 'g', " +
                       (category ? std::to_string(category->categ) : "0") + ", " +
                       (category ? category->param1 : "NULL") + ");\n";
        }
        for (int id : kCentralNutrients)
            local += "INSERT INTO NutriLibelles (ID, LIBELLE_1, UNITE) VALUES (" +
                     std::to_string(id) + ", 'N" + std::to_string(id) + "', 'g');\n";
        // 17 and 800 get local labels only, with no central counterpart.
        for (int id : {17, 800})
            local += "INSERT INTO NutriLibelles (ID, LIBELLE_1, UNITE) VALUES (" +
                     std::to_string(id) + ", 'N" + std::to_string(id) + "', 'g');\n";
        // Each content row is stored under the central id, local + 1000.
        for (const Content& c : kContents)
            central += "INSERT INTO OVLNUTRICOMP VALUES (" + std::to_string(c.product) + ", " +
                       std::to_string(c.local + 1000) + ", " + c.value + ", " +
                       std::to_string(c.flags) + ");\n";
        RunCentral(central + kCentralLabels + kProducts);
        RunLocal(local + kLocalData);
        // Built after both databases are filled, so the caches hold the start rows.
        BuildCaches();
    }

    // Puts the local tables back as SetUp left them, with fresh caches.
    void RestoreStart() {
        RunLocal(std::string(kClearLocalTables) + kLocalData);
        // Language 0 and freshly built caches give every run caches that reflect the restored
        // tables.
        ResetCaches(0);
        BuildCaches();
    }

    // Every cache an operation uses is built before it runs, so that repeated runs execute
    // the same statements.
    void BuildCaches() {
        Caches().LibCache();
        Caches().AlrgCache();
        Caches().MsLibCache();
        Caches().LibPreEmbCache();
        Caches().ProdCache();
    }

    std::string WrittenRows() {
        std::string rows;
        for (const char* query : kValueTables)
            rows += std::string(query) + "\n" + Rows(Local(), query);
        return WithoutPointZero(rows);
    }

    // The import time of the ingredient, with its flags.
    std::pair<double, std::int32_t> ImportTime() {
        db::Statement statement(Local());
        statement.ExecDirect("SELECT QTE, OPTION_MSK FROM NutriIngred WHERE ING_ID=1 AND "
                             "NUTRI_ID=21");
        // Stays {-1, -1} when ingredient 1 has no nutrient 21 row. QTE is read as an automation
        // date and OPTION_MSK as its flags.
        std::pair<double, std::int32_t> time{-1, -1};
        if (statement.Fetch()) {
            statement.GetDouble(1, time.first);
            statement.GetLong(2, time.second);
        }
        return time;
    }

    // The snapshot with the import time of ingredient 1 left out: it differs between runs.
    std::string SnapshotWithoutImportTime() {
        std::string kept;
        std::istringstream in(LocalSnapshot());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("1|21|", 0) != 0)
                kept += line + "\n";
        return WithoutPointZero(kept);
    }

    // Runs `operation` once to count its statements, then once per statement with that
    // statement failing. `operation` returns whether it committed. A run that fails, by an
    // exception or by reporting it, must leave the local tables exactly as they were, and the
    // label cache without the labels the rich product's import adds. A run that succeeds
    // although one of its statements failed (an error the operation ignores) may differ from
    // the complete run's result only by the lines that `mayMiss` and `mayAdd` list. Returns
    // the statement count.
    long SweepFailures(const std::function<bool()>& operation, const std::set<std::string>& mayMiss,
                       const std::set<std::string>& mayAdd) {
        // The start snapshot, the label count and the complete run's result are what every failing
        // run is checked against.
        const std::string start = LocalSnapshot();
        const int labels = Caches().LibPreEmbCache().GetCount();
        long count = 0;
        {
            // The counting run fails nothing, and the hook's count bounds the loop below.
            FailureGuard counting(0);
            EXPECT_TRUE(operation());
            count = db::FailureHook::ExecutedCount();
        }
        const std::string complete = SnapshotWithoutImportTime();
        RestoreStart();
        // Confirms that RestoreStart gives back the start state before the sweep relies on it.
        EXPECT_EQ(LocalSnapshot(), start);
        for (long n = 1; n <= count; ++n) {
            SCOPED_TRACE("failing statement " + std::to_string(n) + " of " + std::to_string(count));
            bool committed = false;
            {
                FailureGuard failing(n);
                try {
                    // A DbException is the expected way to fail. Any other exception is reported,
                    // and either way committed stays false so the rollback checks run.
                    committed = operation();
                } catch (const db::DbException&) {
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "not a database error: " << e.what();
                }
            }
            if (!committed) {
                EXPECT_EQ(LocalSnapshot(), start);
                const CLibPreEmbCache& cache = Caches().LibPreEmbCache();
                EXPECT_EQ(cache.GetCount(), labels);
                // Neither label the rich import creates, the composition label of type 1 and the
                // additive-category label of type 6, may stay cached after a run that did not
                // commit.
                EXPECT_EQ(cache.FindLabel("Cacao", 1), -1);
                EXPECT_EQ(cache.FindLabel("\xC9mulsifiant", 6), -1);
                // A run that did not commit needs no RestoreStart, because it was just checked to
                // equal the start.
                continue;
            }
            const LineDiff diff = Diff(complete, SnapshotWithoutImportTime());
            // An ignored failure may cost at most one row of the complete result.
            EXPECT_LE(diff.missing.size(), 1u);
            for (const std::string& line : diff.missing)
                EXPECT_TRUE(mayMiss.count(line)) << "missing: " << line;
            for (const std::string& line : diff.extra)
                EXPECT_TRUE(mayAdd.count(line)) << "extra: " << line;
            // A committed run changed the tables, so they are reloaded before the next statement
            // is failed.
            RestoreStart();
        }
        return count;
    }

    // Runs `operation` once per statement with that statement failing by each error that
    // ends a transaction: a deadlock, a lost connection, a timeout. Even where the operation
    // ignores a statement's own failure, no such run may commit, and each leaves the local
    // tables exactly as they were. Returns the number of failures injected.
    long SweepTransactionLosses(const std::function<bool()>& operation) {
        const std::string start = LocalSnapshot();
        long count = 0;
        {
            FailureGuard counting(0);
            EXPECT_TRUE(operation());
            count = db::FailureHook::ExecutedCount();
        }
        RestoreStart();
        long injected = 0;
        // 40001 is the serialization failure or deadlock state, 08S01 a lost communication link
        // and HYT00 a timeout, the standard SQLSTATE codes for these errors.
        for (const char* state : {"40001", "08S01", "HYT00"}) {
            // injected counts every run, so it ends as three times the statement count.
            for (long n = 1; n <= count; ++n, ++injected) {
                SCOPED_TRACE(std::string(state) + " at statement " + std::to_string(n) + " of " +
                             std::to_string(count));
                bool committed = false;
                {
                    FailureGuard failing(n, state);
                    try {
                        committed = operation();
                    } catch (const db::DbException& e) {
                        // The error must reach the caller with the injected state, not be replaced
                        // by another.
                        EXPECT_EQ(e.SqlState(), state);
                    }
                }
                EXPECT_FALSE(committed) << "the operation went on and committed";
                EXPECT_EQ(LocalSnapshot(), start);
                // Only a run that committed when it should not have changed the tables, so only
                // then is a reload needed.
                if (committed)
                    RestoreStart();
            }
        }
        return injected;
    }
};

// For each product, the import runs from the start state, and the test checks the import time,
// every written row and the three returned texts. Nutrients 800 and 801 are kept, while earlier
// values the product lacks, such as 3 and 700, are deleted. Rows 18 and 21 hold automation dates
// with flag 8, and the .5 of 45366.5 is DATEMAJ's noon. OPTIONS 48 is expected to give classes
// 4010 and 4011, 16 gives 4010, 2 gives 4007 and NULL gives none; class 4020 always stays.
TEST_P(ReferenceImportTest, WritesEveryRowOfTheProduct) {
    // Ingredient 2, the existing labels and the ingredient's values outside the central list
    // (800, 801) are the same for every product.
    const std::string kOtherValues = Table({{"2", "6", "100", "0"}, {"2", "21", "40000.5", "8"}});
    const std::string kKeptValues = Table({{"1", "800", "8.5", "0"}, {"1", "801", "2.5", "0"}});
    const std::string kOtherClasses = Table({{"2", "4011", "4001", "0"}});
    const std::string kLabels =
        Table({{"6", "Confiture", "Jam", "Konfit\xFCre", "Mermelada", "Marmellata", "0", "0"},
               {"7", "Noisettes", "Hazelnuts", "Haseln\xFCsse", "Avellanas", "Nocciole", "1", "0"},
               {"10", "Sans gluten", "Gluten free", "Glutenfrei", "Sin gluten", "Senza glutine",
                "7", "0"}});
    // Ingredient 2's whole row, all 23 columns, which no import may change.
    const std::string kOtherIngredient =
        Table({{"2",    "A2",   "Autre",  "NULL", "NULL", "NULL", "NULL", "6",
                "NULL", "NULL", "Pommes", "NULL", "NULL", "NULL", "NULL", "NULL",
                "NULL", "NULL", "NULL",   "NULL", "NULL", "NULL", "NULL"}});
    // Ingredient 1 with its pre-packaged columns as given; names and DATE_MAJ stay.
    const auto ingredient = [&](std::vector<const char*> row) {
        // Places the ten pre-packaged values between the seven leading and six trailing
        // Ingredients columns, which stay as kLocalData set them, and appends ingredient 2's row.
        row.insert(row.begin(), {"1", "A1", "Tartine", "Toast", "NULL", "NULL", "NULL"});
        row.insert(row.end(), {"2021-02-03 04:05:06", "NULL", "NULL", "NULL", "NULL", "1"});
        std::string text;
        for (const char* value : row)
            text += std::string(value) + "|";
        return text + "\n" + kOtherIngredient;
    };
    // The generic, not-required and bare products all leave the ten pre-packaged columns NULL,
    // replacing the old values.
    const std::string nullPrepackaged = ingredient(std::vector<const char*>(10, "NULL"));

    struct Case {
        const char* name;
        int product;
        std::string values;
        std::string classes;
        std::string allergenClasses;
        std::string mentions;
        std::string labels;
        std::string ingredients;
        std::string text;
        std::string allergenList;
        std::string traceList;
    };
    // In the rich case, nutrient 6 goes from 999 to 539 and 1000 from 1 to 10. The ingredient list
    // 'Sucre, cacao 25%%' is copied into the row as stored but appears in the text with a single
    // percent sign. Mention 51, which has no local label, is written as -1 and shows as "ERREUR
    // !".
    const Case cases[] = {
        {"supplier product with every section filled", kRich,
         Table({{"1", "0", "0.5", "1"},
                {"1", "4", "3", "0"},
                {"1", "5", "0.25", "0"},
                {"1", "6", "539", "0"},
                {"1", "7", "2252", "0"},
                {"1", "8", "1.5", "0"},
                {"1", "9", "4", "0"},
                {"1", "10", "12.5", "1"},
                {"1", "11", "0", "2"},
                {"1", "13", "20", "0"},
                {"1", "15", "-0.5", "536870912"},
                {"1", "17", "0.5", "0"},
                {"1", "18", "45366.5", "8"},
                {"1", "22", "0.4", "0"},
                {"1", "23", "7", "0"},
                {"1", "24", "2", "0"},
                {"1", "25", "1.5", "0"},
                {"1", "26", "3", "0"},
                {"1", "500", "120", "0"},
                {"1", "604", "0.5", "0"}}) +
             kKeptValues + Table({{"1", "1000", "10", "0"}, {"1", "1001", "60", "1"}}) +
             kOtherValues,
         Table({{"1", "107", "26", "0"},
                {"1", "300", "26", "0"},
                {"1", "4010", "4001", "0"},
                {"1", "4011", "4001", "0"},
                {"1", "4020", "4001", "0"}}) +
             kOtherClasses,
         Table({{"1", "105", "26", "0"}, {"1", "290", "26", "0"}, {"2", "105", "26", "0"}}),
         Table({{"1", "-1"}, {"1", "10"}, {"2", "10"}}),
         kLabels + Table({{"11", "Cacao", "Cocoa", "Kakao", "Cacao", "Cacao", "1", "0"},
                          {"12", "\xC9mulsifiant", "Emulsifier", "Emulgator", "Emulsionante",
                           "Emulsionante", "6", "0"}}),
         ingredient({"6", "11", "0.25", "Sucre, cacao 25%%", "Sugar, cocoa", "Zucker, Kakao",
                     "Az\xFA\x63\x61r, cacao", "Zucchero, cacao", "12", "E322, E476"}),
         Lines({"N18 : 15/03/2024",
                "N6 : 539 g",
                "N7 : 2252 g",
                "N10 : < 12.5 g",
                "N11 : (traces)",
                "N4 : 3 g",
                "N5 : 0.25 g",
                "N3 : 0--",
                "N8 : 1.5 g",
                "N14 : 0--",
                "N9 : 4 g",
                "N25 : 1.5 g",
                "N13 : 20 g",
                "N0 : < 0.5 g",
                "N1 : 0--",
                "N24 : 2 g",
                "N2 : 0--",
                "N23 : 7 g",
                "N26 : 3 g",
                "Contient : " + kDeclared,
                "Peut contenir des traces de : " + kDeclared,
                "D\xE9nomination l\xE9gale de vente : Confiture",
                "Ingr\xE9"
                "dients : Sucre, cacao 25%",
                "Composition : Cacao : 25 %",
                "Additifs : \xC9mulsifiant : E322, E476",
                "Mentions sp\xE9"
                "cifiques : ",
                "\tSans gluten",
                "\tERREUR !",
                "N500 : 120 g"}) +
             Missing({501, 502, 503, 504, 505, 600, 601, 602, 603}, "---") +
             Lines(
                 {"N604 : 0.5 g", "N1000 : 10 g", "N1001 : < 60 g", "N17 : 0.5 g", "N22 : 0.4 g"}),
         "Arachide, C\xE9r\xE9\x61les", "Lait, Crustac\xE9s"},
        {"generic composition-table product: dates, classes and the first two blocks only",
         kGeneric,
         Table({{"1", "6", "100", "0"},
                {"1", "9", "2", "0"},
                {"1", "18", "45078", "8"},
                {"1", "25", "80", "0"},
                {"1", "26", "1", "0"}}) +
             kKeptValues + kOtherValues,
         Table({{"1", "4010", "4001", "0"}, {"1", "4020", "4001", "0"}}) + kOtherClasses,
         Table({{"2", "105", "26", "0"}}), Table({{"2", "10"}}), kLabels, nullPrepackaged,
         Lines({"N18 : 01/06/2023", "N6 : 100 g"}) + Missing({7, 10, 11, 4, 5, 3, 8, 14}, "0--") +
             Lines({"N9 : 2 g", "N25 : 80 g"}) + Missing({13, 0, 1, 24, 2, 23}, "0--") +
             Lines({"N26 : 1 g", "Contient : " + kNotCommunicated,
                    "Peut contenir des traces de : " + kNotCommunicated}) +
             kUnknownLabelling +
             Lines({"Mentions sp\xE9"
                    "cifiques : Aucune"}) +
             Missing({500, 501, 502, 503, 504, 505, 600, 601, 602, 603, 604, 17, 22}, "---"),
         "", ""},
        {"values not required: no first or second block, labelling and third block still run",
         kNotRequired,
         Table({{"1", "15", "-1.25", "536870912"},
                {"1", "17", "1.25", "0"},
                {"1", "18", "45366.5", "8"},
                {"1", "22", "2", "0"},
                {"1", "501", "30", "0"}}) +
             kKeptValues + Table({{"1", "1000", "10", "0"}}) + kOtherValues,
         Table({{"1", "36", "26", "0"}, {"1", "4007", "4001", "0"}, {"1", "4020", "4001", "0"}}) +
             kOtherClasses,
         Table({{"2", "105", "26", "0"}}), Table({{"1", "-1"}, {"2", "10"}}), kLabels,
         nullPrepackaged,
         Lines({"N18 : 15/03/2024"}) +
             Missing({6, 7, 10, 11, 4, 5, 3, 8, 14, 9, 25, 13, 0, 1, 24, 2, 23}, "VNS non exig\xE9"
                                                                                 "es") +
             Lines({"Contient : " + kNoAllergen, "Peut contenir des traces de : " + kNoAllergen}) +
             kUnknownLabelling +
             Lines({"Mentions sp\xE9"
                    "cifiques : ",
                    "\tERREUR !", "N500 : ---", "N501 : 30 g"}) +
             Missing({502, 503, 504, 505, 600, 601, 602, 603, 604}, "---") +
             Lines({"N1000 : 10 g", "N17 : 1.25 g", "N22 : 2 g"}),
         kNoAllergen, kNoAllergen},
        {"OPTIONS and DATEMAJ null: no date of the data, no class, no computed pair", kBare,
         Table({{"1", "6", "250", "0"}, {"1", "10", "0.5", "1"}, {"1", "500", "1", "0"}}) +
             kKeptValues + kOtherValues,
         Table({{"1", "4020", "4001", "0"}}) + kOtherClasses, Table({{"2", "105", "26", "0"}}),
         Table({{"2", "10"}}), kLabels, nullPrepackaged,
         Lines({"N18 : ---", "N6 : 250 g", "N7 : 0--", "N10 : < 0.5 g"}) +
             Missing({11, 4, 5, 3, 8, 14}, "0--") + Missing({9}, "---") +
             Missing({25, 13, 0, 1, 24, 2, 23}, "0--") +
             Lines({"Contient : " + kNotCommunicated,
                    "Peut contenir des traces de : " + kNotCommunicated}) +
             kUnknownLabelling +
             Lines({"Mentions sp\xE9"
                    "cifiques : Aucune",
                    "N500 : 1 g"}) +
             Missing({501, 502, 503, 504, 505, 600, 601, 602, 603, 604, 17, 22}, "---"),
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreStart();
        // The clock readings before and after the import bracket the time it stores.
        const db::DateTime before = db::DateTime::Now();
        const IngredientValues values =
            ImportReferenceProduct(Context(), kIngredient, c.product).values;
        const db::DateTime after = db::DateTime::Now();

        const auto [time, flags] = ImportTime();
        // Stored with the precision of the database: read back to the second.
        const db::DateTime imported = db::DateTime::FromAutomationDate(time);
        EXPECT_TRUE(imported >= before && imported <= after)
            << imported.ToString() << " outside " << before.ToString() << " - " << after.ToString();
        // Flag 8, as on the date rows 18.
        EXPECT_EQ(flags, 8);
        // Assembled in the order of kValueTables, so it has the same layout as WrittenRows.
        const std::string expected =
            std::string(kValueTables[0]) + "\n" + c.values + kValueTables[1] + "\n" + c.classes +
            kValueTables[2] + "\n" + c.allergenClasses + kValueTables[3] + "\n" + c.mentions +
            kValueTables[4] + "\n" + c.labels + kValueTables[5] + "\n" + c.ingredients;
        EXPECT_EQ(WrittenRows(), expected);
        EXPECT_EQ(values.m_strText, c.text);
        // The generic and bare products expect empty lists, their allergens being "not
        // communicated" in the text.
        EXPECT_EQ(values.m_strIngAllergens, c.allergenList);
        EXPECT_EQ(values.m_strIngTraces, c.traceList);
        // The legal name matches local label 6, so no question or other message is recorded.
        EXPECT_TRUE(Messages().m_messages.empty());
    }
}

TEST_P(ReferenceImportTest, ClearingTwiceChangesNothingTheSecondTime) {
    ImportReferenceProduct(Context(), kIngredient, kRich);
    const IngredientValues first = ClearIngredient(Context(), kIngredient);
    const std::string cleared = LocalSnapshot();
    // The second clearing finds nothing left to remove and must return the same text.
    const IngredientValues second = ClearIngredient(Context(), kIngredient);
    EXPECT_EQ(LocalSnapshot(), cleared);
    EXPECT_EQ(second.m_strText, first.m_strText);
    // What the clearing leaves of ingredient 1: the values outside the central list, class
    // 4020, its names and the labels the import created.
    EXPECT_EQ(Rows(Local(), "SELECT * FROM NutriIngred WHERE ING_ID=1 ORDER BY NUTRI_ID"),
              Table({{"1", "800", "8.5", "0"}, {"1", "801", "2.5", "0"}}));
    EXPECT_EQ(Rows(Local(), "SELECT * FROM CategIngre WHERE INGR_ID=1"),
              Table({{"1", "4020", "4001", "0"}}));
}

TEST_P(ReferenceImportTest, NoFailingStatementLeavesAHalfWrittenImport) {
    // The errors the import ignores: value 26 not written, a status class not added, the
    // earlier mention not deleted.
    const long count = SweepFailures(
        [&] {
            ImportReferenceProduct(Context(), kIngredient, kRich);
            return true;
        },
        {"1|26|3|0|", "1|4010|4001|0|", "1|4011|4001|0|"}, {"1|99|"});
    // The rich import must run more than 50 statements, so the sweep really covers a long
    // transaction.
    EXPECT_GT(count, 50);

    // The labels that failed runs added and forgot are created anew by a complete run.
    CLibPreEmbCache& labels = Caches().LibPreEmbCache();
    const IngredientValues values = ImportReferenceProduct(Context(), kIngredient, kRich).values;
    const int row = labels.FindLabel("Cacao", 1);
    ASSERT_GE(row, 0);
    // The label gets id 11 again, so the failed runs left behind no row that would have taken it.
    EXPECT_EQ(labels.GetRecord(row).m_nID, 11);
    EXPECT_EQ(Rows(Local(), "SELECT ID, NAME_1, TYPE FROM LibellesPreEmballe WHERE ID>10 "
                            "ORDER BY ID"),
              Table({{"11", "Cacao", "1"}, {"12", "\xC9mulsifiant", "6"}}));
    // The composition line uses the new label's text, so the cache and the table agree.
    EXPECT_NE(values.m_strText.find("Composition : Cacao : 25 %\r\n"), std::string::npos);
}

// Writes the answer to the legal-names question into its sink when it is asked, after
// checking from a connection of its own that the import is already committed.
class CommittedCheckingSink : public test::RecordingMessageSink {
public:
    explicit CommittedCheckingSink(std::function<void()> check) : m_check(std::move(check)) {}
    bool AskYesNo(const std::string& text) override {
        // The check runs before the answer is recorded and returned, from inside the question the
        // import asks.
        m_check();
        return RecordingMessageSink::AskYesNo(text);
    }

private:
    std::function<void()> m_check;
};

TEST_P(ReferenceImportTest, TheLegalNamesQuestionComesOnceTheImportIsCommitted) {
    // The central legal name now differs from the local label by its case only.
    RunCentral("UPDATE OVLNUTRIMSLIB SET LIBELLE_FR='CONFITURE' WHERE ID=40;\n");
    RestoreStart();
    // Ingredient 1's nutrient ids below 800, read through whichever connection is passed.
    const auto writtenValues = [&](db::Connection& connection) {
        return Rows(connection, "SELECT NUTRI_ID FROM NutriIngred WHERE ING_ID=1 AND "
                                "NUTRI_ID<800 ORDER BY NUTRI_ID");
    };
    int asked = 0;
    CommittedCheckingSink sink([&] {
        ++asked;
        // Another connection sees the import whole, and can write beside it: no lock is held.
        auto other = OpenSecondLocalConnection();
        EXPECT_NE(writtenValues(*other), "");
        other->ExecuteDirect("UPDATE Ingredients SET DATE_MAJ=DATE_MAJ WHERE INGRED_ID=2");
    });
    // A context with the checking sink instead of the fixture's, in language 0.
    ImportContext context{Local(), Central(), Caches(), sink, 0, DatabaseType()};
    const AppActions::AnsweredImport answered =
        AppActions::ImportAndAsk(context, kIngredient, kRich);
    EXPECT_EQ(asked, 1);
    // The recorded answer is passed back as the decision to update legal names.
    EXPECT_TRUE(answered.updateLegalNames);

    // A failed import asks nothing: there is nothing to update after it.
    RestoreStart();
    long count = 0;
    {
        FailureGuard counting(0);
        AppActions::ImportAndAsk(Context(), kIngredient, kRich);
        // This complete run through the fixture's sink records exactly one message, checked below.
        count = db::FailureHook::ExecutedCount();
    }
    EXPECT_EQ(Messages().m_messages.size(), 1u);
    RestoreStart();
    Messages().m_messages.clear();
    bool updateLegalNames = false;
    {
        // Failing the last statement makes the import fail at its very end, the latest point at
        // which an early question could have been asked.
        FailureGuard failing(count);
        EXPECT_THROW(updateLegalNames =
                         AppActions::ImportAndAsk(Context(), kIngredient, kRich).updateLegalNames,
                     db::DbException);
    }
    // No message at all, so the question was not asked before the failure.
    EXPECT_TRUE(Messages().m_messages.empty());
    EXPECT_FALSE(updateLegalNames);
}

TEST_P(ReferenceImportTest, AnImportWaitsForAnotherProgramsLockOrEndsWholeAsBusy) {
    ImportReferenceProduct(Context(), kIngredient, kRich);
    const std::string complete = SnapshotWithoutImportTime();
    RestoreStart();
    const std::string start = LocalSnapshot();
    struct Case {
        const char* name;
        // How long the import may wait: SQLite's Timeout (0: none in the connect string, the
        // program's own), MariaDB's innodb_lock_wait_timeout of the import's session.
        int sqliteTimeoutMs;
        int mariaDbTimeoutS;
        bool imports;
    };
    const Case kCases[] = {
        {"the lock is let go within the wait", 0, 10, true},
        {"the lock is held past the wait", 500, 1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A connection of its own, so the timeout set here applies to this import only.
        db::Connection connection;
        // The second SQLite case appends "Timeout=500;"; the first leaves the connect string as it
        // is.
        connection.Open(LocalConnectString() +
                        (!IsMariaDb() && c.sqliteTimeoutMs > 0
                             ? "Timeout=" + std::to_string(c.sqliteTimeoutMs) + ";"
                             : ""));
        // MariaDB waits according to the session's innodb_lock_wait_timeout in seconds: 10
        // outlasts the 2000 ms lock, and 1 does not.
        if (IsMariaDb())
            connection.ExecuteDirect("SET SESSION innodb_lock_wait_timeout=" +
                                     std::to_string(c.mariaDbTimeoutS));
        ImportContext context{connection, Central(), Caches(), Messages(), 0, DatabaseType()};
        {
            // Held for 2000 ms. Leaving this block joins the holder, so the lock is gone before
            // the tables are compared.
            OtherProgramsLock lock(IsMariaDb(), LocalConnectString(), 2000);
            try {
                ImportReferenceProduct(context, kIngredient, kRich);
                EXPECT_TRUE(c.imports) << "imported past the wait";
            } catch (const db::DbException& e) {
                EXPECT_FALSE(c.imports) << e.Message();
                EXPECT_TRUE(db::IsBusy(e)) << e.SqlState() << " " << e.NativeError();
                // The driver's words, after ones that say what happened.
                const std::string text = DatabaseErrorText(e);
                // rfind from position 0 tests that the text starts with the busy explanation.
                EXPECT_EQ(text.rfind("La base de donn\xE9"
                                     "es est occup\xE9"
                                     "e par un autre programme",
                                     0),
                          0u)
                    << text;
                // The driver's own message must appear somewhere in the text.
                EXPECT_NE(text.find(e.Message()), std::string::npos);
            }
        }
        // A finished import must equal the complete run, and a busy one the untouched start.
        EXPECT_EQ(c.imports ? SnapshotWithoutImportTime() : LocalSnapshot(),
                  c.imports ? complete : start);
        RestoreStart();
    }
}

TEST_P(ReferenceImportTest, AnErrorThatEndsTheTransactionEndsTheImportWhole) {
    const long injected = SweepTransactionLosses([&] {
        ImportReferenceProduct(Context(), kIngredient, kRich);
        return true;
    });
    // The import runs more than 50 statements, as the failure sweep requires, so three states give
    // over 150 runs.
    EXPECT_GT(injected, 150);
}

TEST_P(ReferenceImportTest, AnErrorThatEndsTheTransactionEndsTheClearingWhole) {
    SweepTransactionLosses([&] {
        ClearIngredient(Context(), kIngredient);
        return true;
    });
}

TEST_P(ReferenceImportTest, AnErrorThatEndsTheTransactionEndsTheCreationWhole) {
    SweepTransactionLosses([&] {
        CIngredientCreation creation(Context(), kRich);
        creation.LoadProduct();
        // Opened after LoadProduct. The run returns false, committing nothing, when OnOK fails or
        // yields no new ingredient id.
        LocalTransaction transaction(Context());
        if (!creation.OnOK() || creation.GetNewIngredientId() == -1)
            return false;
        transaction.Commit();
        return true;
    });
}

TEST_P(ReferenceImportTest, NoFailingStatementLeavesAHalfClearedIngredient) {
    // The errors the clearing ignores leave a status class or the mention in place.
    SweepFailures(
        [&] {
            ClearIngredient(Context(), kIngredient);
            return true;
        },
        {}, {"1|4007|4001|0|", "1|4010|4001|0|", "1|99|"});
}

TEST_P(ReferenceImportTest, NoFailingStatementLeavesAHalfCreatedIngredient) {
    const long count = SweepFailures(
        [&] {
            CIngredientCreation creation(Context(), kRich);
            creation.LoadProduct();
            // The same creation sequence as in the transaction-loss sweep, here with each
            // statement failing by the general error.
            LocalTransaction transaction(Context());
            if (!creation.OnOK() || creation.GetNewIngredientId() == -1)
                return false;
            transaction.Commit();
            return true;
        },
        {}, {});
    // Creating an ingredient runs at least three statements, so the sweep fails each of them in
    // turn.
    EXPECT_GE(count, 3);
}

// Runs the suite once per database backend.
OVL_INSTANTIATE_FOR_EVERY_BACKEND(ReferenceImportTest);

} // namespace
} // namespace ovl
