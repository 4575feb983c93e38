/*
 * Checks UpdateLegalSalesNames, which compares each local type-0 label with the central type-0
 * label it matches. Where the text in the user's language differs, it rewrites all five texts from
 * the central one. SetUp loads four central labels; each test adds local labels, builds the two
 * caches, runs the update and compares the label table and the recorded messages. The closing
 * message has an exclamation icon when a row was rewritten and an information icon when none was,
 * even if rows failed. FailureHook counts or fails statements, showing that nothing runs when
 * nothing differs and that one failed row does not stop the others.
 */
#include "import/LegalNamesUpdate.h"

#include "core/Language.h"
#include "platform/FailureHook.h"
#include "tests/support/DatabaseTest.h"
#include "tests/support/ImportFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovl::test {
namespace {

// Every column of the label table in id order; each test compares the whole table against it.
constexpr const char* kLabels = "SELECT ID, NAME_1, NAME_2, NAME_3, NAME_4, NAME_5, TYPE, OWNER "
                                "FROM LibellesPreEmballe ORDER BY ID";

class LegalNamesUpdateTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        if (IsSkipped())
            return;
        // Central legal sales names (type 0) and a characterising ingredient (type 1).
        RunCentral("INSERT INTO OVLNUTRIMSLIB VALUES (1, 0, 'Pain de mie', 'Sandwich bread', "
                   "'Toastbrot', 'Pan de molde', 'Pan carr%232');\n"
                   "INSERT INTO OVLNUTRIMSLIB VALUES (2, 0, 'Huile d%039olive', 'Olive oil', "
                   "'Oliven%246l', 'Aceite de oliva', 'Olio d%039oliva');\n"
                   "INSERT INTO OVLNUTRIMSLIB VALUES (3, 0, 'Beurre', 'Butter', 'Butter', "
                   "'Mantequilla', 'Burro');\n"
                   "INSERT INTO OVLNUTRIMSLIB VALUES (4, 1, 'Sucre', 'Sugar', 'Zucker', "
                   "'Az%250car', 'Zucchero');\n");
    }

    // The texts go into the SQL as given, so callers write an apostrophe as %039. The German,
    // Spanish and Italian texts are fixed old values, so a rewrite shows in every column.
    void AddLocalLabel(int id, int type, const std::string& french,
                       const std::string& english = "old") {
        RunLocal("INSERT INTO LibellesPreEmballe VALUES (" + std::to_string(id) + ", '" + french +
                 "', '" + english + "', 'alt', 'viejo', 'vecchio', " + std::to_string(type) +
                 ", 0);\n");
    }

    // The caches are built before a test counts or fails statements.
    void BuildCaches() {
        Caches().MsLibCache();
        Caches().LibPreEmbCache();
    }

    // The closing message in French. ComparesInTheUsersLanguage loads it in language 1 instead,
    // after switching the caches to that language.
    std::string ClosingText() const {
        return LoadLangString(TextId::LegalNamesUpdated, kFrenchLanguage);
    }
};

TEST_P(LegalNamesUpdateTest, RewritesNamesThatDifferWithTheFiveCentralTexts) {
    AddLocalLabel(10, 0, "PAIN DE MIE");      // differs in case: rewritten
    AddLocalLabel(11, 0, "huile d%039olive"); // rewritten, apostrophe stored as %039
    AddLocalLabel(12, 0, "Beurre");           // equal in French: left, old English and all
    AddLocalLabel(13, 0, "Margarine");        // no central label: left
    AddLocalLabel(14, 1, "Pain de mie");      // not a legal sales name: left
    AddLocalLabel(15, 1, "SUCRE");            // a type-1 label is never rewritten
    BuildCaches();

    UpdateLegalSalesNames(Context());

    // Central texts whose percent codes are not %039 are expected back as single characters, while
    // %039 is kept. Row 12 keeps its old English, so only the user's language is compared.
    EXPECT_EQ(Rows(Local(), kLabels),
              "10|Pain de mie|Sandwich bread|Toastbrot|Pan de molde|Pan carr\xE8|0|0|\n"
              "11|Huile d%039olive|Olive oil|Oliven\xF6l|Aceite de oliva|Olio d%039oliva|0|0|\n"
              "12|Beurre|old|alt|viejo|vecchio|0|0|\n"
              "13|Margarine|old|alt|viejo|vecchio|0|0|\n"
              "14|Pain de mie|old|alt|viejo|vecchio|1|0|\n"
              "15|SUCRE|old|alt|viejo|vecchio|1|0|\n");
    // An exclamation icon, because rows 10 and 11 were rewritten.
    const RecordedMessage expected{ClosingText(), MessageIcon::Exclamation};
    EXPECT_EQ(Messages().m_messages, std::vector<RecordedMessage>{expected});
}

TEST_P(LegalNamesUpdateTest, NothingToUpdateRunsNoStatementAndStillTellsTheUser) {
    AddLocalLabel(12, 0, "Beurre");
    AddLocalLabel(13, 0, "Margarine");
    BuildCaches();
    const std::string before = LocalSnapshot();

    // Statement 0 fails nothing; the hook only counts, so ExecutedCount shows whether the update
    // ran any statement.
    db::FailureHook::FailAtStatement(0);
    UpdateLegalSalesNames(Context());
    const long executed = db::FailureHook::ExecutedCount();
    db::FailureHook::Disarm();

    EXPECT_EQ(executed, 0);
    EXPECT_EQ(LocalSnapshot(), before);
    // Nothing was rewritten, so the closing message has the information icon.
    const RecordedMessage expected{ClosingText(), MessageIcon::Information};
    EXPECT_EQ(Messages().m_messages, std::vector<RecordedMessage>{expected});
}

TEST_P(LegalNamesUpdateTest, ComparesInTheUsersLanguage) {
    // In language 1 the English text is compared instead. Row 12 is left alone although its French
    // differs in case, and row 10 is rewritten for its English.
    ResetCaches(1);
    AddLocalLabel(10, 0, "Pain de mie", "SANDWICH BREAD"); // English differs: rewritten
    AddLocalLabel(12, 0, "BEURRE", "Butter");              // English equal: left
    BuildCaches();

    UpdateLegalSalesNames(Context());

    EXPECT_EQ(Rows(Local(), kLabels),
              "10|Pain de mie|Sandwich bread|Toastbrot|Pan de molde|Pan carr\xE8|0|0|\n"
              "12|BEURRE|Butter|alt|viejo|vecchio|0|0|\n");
    const RecordedMessage expected{LoadLangString(TextId::LegalNamesUpdated, 1),
                                   MessageIcon::Exclamation};
    EXPECT_EQ(Messages().m_messages, std::vector<RecordedMessage>{expected});
}

// The expected rows show that statement 1 is label 10's rewrite: it fails and the label stays as
// it was, while label 11 is still rewritten. The error is shown with the injected text, and the
// closing icon is an exclamation because one row succeeded.
TEST_P(LegalNamesUpdateTest, AFailedRowIsShownAndTheOthersStillRun) {
    AddLocalLabel(10, 0, "PAIN DE MIE");
    AddLocalLabel(11, 0, "HUILE D%039OLIVE");
    BuildCaches();

    db::FailureHook::FailAtStatement(1);
    UpdateLegalSalesNames(Context());
    db::FailureHook::Disarm();

    EXPECT_EQ(Rows(Local(), kLabels),
              "10|PAIN DE MIE|old|alt|viejo|vecchio|0|0|\n"
              "11|Huile d%039olive|Olive oil|Oliven\xF6l|Aceite de oliva|Olio d%039oliva|0|0|\n");
    const std::vector<RecordedMessage> expected{
        {"Injected failure at statement 1", MessageIcon::Exclamation},
        {ClosingText(), MessageIcon::Exclamation}};
    EXPECT_EQ(Messages().m_messages, expected);
}

// With the only rewrite failed, the tables are unchanged, and the closing message falls back to
// the information icon used when nothing was updated.
TEST_P(LegalNamesUpdateTest, WhenEveryRowFailsTheClosingMessageIsNoSuccess) {
    AddLocalLabel(10, 0, "PAIN DE MIE");
    BuildCaches();
    const std::string before = LocalSnapshot();

    db::FailureHook::FailAtStatement(1);
    UpdateLegalSalesNames(Context());
    db::FailureHook::Disarm();

    EXPECT_EQ(LocalSnapshot(), before);
    const std::vector<RecordedMessage> expected{
        {"Injected failure at statement 1", MessageIcon::Exclamation},
        {ClosingText(), MessageIcon::Information}};
    EXPECT_EQ(Messages().m_messages, expected);
}

// Runs the suite once per database backend.
OVL_INSTANTIATE_FOR_EVERY_BACKEND(LegalNamesUpdateTest);

} // namespace
} // namespace ovl::test
