// Every text input of the command line takes the texts that break pasted SQL as plain text:
// searches and filters run, names and reports are stored and read back byte for byte, and
// what cannot be taken is refused with a message before anything is written.

#include "core/TextCodec.h"
#include "platform/TextConvert.h"
#include "tests/cli/InProcessCliTest.h"
#include "tests/support/DatabaseTest.h"
#include "tests/support/HostileTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace ovl {
namespace {

using test::RunResult;

constexpr const char* kAccount1 = "[Config]\nConditions Accepted=1\nAccount Id=1\n";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What each hostile text does where a rule of its own applies; everything else takes it.
struct Limits {
    bool fitsAName;      // a name holds 128 characters, escaped within its column
    bool isADsnSubname;  // a data-source sub-name may not hold ODBC's reserved characters
};

Limits LimitsOf(const std::string& what) {
    static const std::set<std::string> refusedSubnames = {
        "quote", "double quote", "backslashes", "semicolon", "comment marks", "300 characters"};
    return {what != "300 characters", refusedSubnames.count(what) == 0};
}

class InjectionSweepTest : public test::InProcessCliTest {
protected:
    void SetUp() override {
        InProcessCliTest::SetUp();
        if (IsSkipped())
            return;
        test::LoadDemoData(*m_pDatabases, GetParam());
        WriteSettings(kAccount1);
    }

    // Products this account has not reported yet, one for each hostile text.
    std::vector<std::string> UnreportedProducts() {
        std::vector<std::string> ids;
        const std::string rows =
            CentralRows("SELECT ID FROM OVLNUTRIPROD WHERE ID NOT IN "
                        "(SELECT PRODID FROM OVLNUTRISIGERR WHERE USERID=1) ORDER BY ID");
        for (size_t start = 0; start < rows.size();) {
            const size_t end = rows.find('|', start);
            ids.push_back(rows.substr(start, end - start));
            start = rows.find('\n', end) + 1;
        }
        return ids;
    }

    void ExpectSearchesRun(const std::string& typed);
    void ExpectCreationStoresOrRefuses(const std::string& typed, bool fits);
    void ExpectReportStoredAsTyped(const std::string& product, const std::string& typed);
    void ExpectBatchLinesRefused(const std::string& typed);
    void ExpectSubnameTakenOrRefused(const std::string& typed, bool isASubname);
};

void InjectionSweepTest::ExpectSearchesRun(const std::string& typed) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"search", "--name", typed},
                                               {"search", "--code", typed},
                                               {"search", "--source", typed},
                                               {"search", "--name", typed + "*"},
                                               {"suppliers", typed},
                                               {"ingredients", typed}}) {
        const RunResult result = RunHere(args);
        EXPECT_EQ(result.exitCode, 0) << args[0] << " " << args[1] << "\n" << result.err;
        EXPECT_EQ(result.err, "") << args[0] << " " << args[1];
    }
}

void InjectionSweepTest::ExpectCreationStoresOrRefuses(const std::string& typed, bool fits) {
    const std::string before = LocalSnapshot();
    const char* options[] = {"--fr", "--en", "--de", "--sp", "--it"};
    std::vector<std::string> args = {"create", "117"};
    std::vector<std::string> names;
    for (int language = 0; language < 5; ++language) {
        names.push_back(std::to_string(language) + " " + typed);
        args.insert(args.end(), {options[language], names.back()});
    }
    const RunResult result = RunHere(args);
    if (!fits) {
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_FALSE(result.err.empty());
        EXPECT_EQ(LocalSnapshot(), before);
        return;
    }
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string id = result.out.substr(0, result.out.find('\n'));
    const std::string stored =
        LocalRows("SELECT NAME_1, NAME_2, NAME_3, NAME_4, NAME_5 FROM Ingredients WHERE INGRED_ID=" +
                  id);
    std::string expected;
    for (const std::string& name : names) {
        std::string encoded = text::Utf8ToCp1252(name);
        EncodeDbText(encoded);
        expected += encoded + "|";
    }
    EXPECT_EQ(stored, expected + "\n");
    // Shown back as typed by the ingredient list, found by the same text.
    const RunResult listed = RunHere({"ingredients", names[0]});
    EXPECT_TRUE(Contains(listed.out, id + "\t" + names[0] + "\t")) << listed.out;
}

void InjectionSweepTest::ExpectReportStoredAsTyped(const std::string& product,
                                                   const std::string& typed) {
    const RunResult sent = RunHere({"report", product, typed});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_EQ(CentralRows("SELECT ERREUR FROM OVLNUTRISIGERR WHERE USERID=1 AND PRODID=" + product),
              text::Utf8ToCp1252(typed) + "|\n");
    const RunResult shown = RunHere({"report", product, "un autre texte"});
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_TRUE(Contains(shown.out, ":\n\n" + typed + "\n")) << shown.out;
}

void InjectionSweepTest::ExpectBatchLinesRefused(const std::string& typed) {
    const std::string before = LocalSnapshot();
    const std::string file =
        WriteFile("pairs.txt", text::Utf8ToCp1252(typed) + ";1\n117;" +
                                   text::Utf8ToCp1252(typed) + "\n");
    const RunResult result = RunHere({"batch", file});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "0 imported, 2 failed\n");
    EXPECT_TRUE(Contains(result.err, "line 1: error: expected PRODUCT_ID;INGRED_ID")) << result.err;
    EXPECT_TRUE(Contains(result.err, "line 2: error: expected PRODUCT_ID;INGRED_ID")) << result.err;
    EXPECT_EQ(LocalSnapshot(), before);
}

void InjectionSweepTest::ExpectSubnameTakenOrRefused(const std::string& typed, bool isASubname) {
    const RunResult result = RunHere({"/DB:" + typed, "status"});
    const bool refused = Contains(result.err, "Nom de source de données invalide ignoré : ");
    EXPECT_EQ(refused, !isASubname) << result.err;
    if (GetParam() == test::Backend::Sqlite || refused) {
        // The local Access-type source ignores the switch; a refused name keeps "OVLSRV".
        EXPECT_EQ(result.exitCode, 0) << result.err;
    } else {
        // A taken name only selects a data source, here one that does not exist.
        EXPECT_EQ(result.exitCode, 3) << result.err;
        EXPECT_TRUE(Contains(result.err, "Ouverture de la base de données Ovalane")) << result.err;
    }
}

TEST_P(InjectionSweepTest, EveryTextInputTakesHostileTextAsPlainText) {
    const std::vector<std::string> products = UnreportedProducts();
    ASSERT_GE(products.size(), test::HostileTexts().size());
    size_t next = 0;
    for (const test::HostileText& hostile : test::HostileTexts()) {
        SCOPED_TRACE(hostile.what);
        const std::string typed = text::Cp1252ToUtf8(hostile.text); // as the terminal gives it
        const Limits limits = LimitsOf(hostile.what);
        ExpectSearchesRun(typed);
        ExpectCreationStoresOrRefuses(typed, limits.fitsAName);
        ExpectReportStoredAsTyped(products[next++], typed);
        ExpectBatchLinesRefused(typed);
        ExpectSubnameTakenOrRefused(typed, limits.isADsnSubname);
    }
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(InjectionSweepTest);

} // namespace
} // namespace ovl
