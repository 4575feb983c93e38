/*
 * Tests the supplier and report commands on the demo databases for account 1. The commands cover
 * listing and filtering suppliers, replacing an account's supplier selection and its two settings,
 * the supplier-updates notice with its acknowledgement date, and error reports on products. Tests
 * read the central tables through CentralRows and the settings file through IniSettingsStore to
 * see what each command wrote. Snapshots taken before a refused command prove that it wrote
 * nothing. FailingDeletionCommand wraps the real select-suppliers command and arms the failure
 * hook, so one test can check the partial outcome of a failed deletion.
 */
#include "cli/SelectSuppliersCommand.h"
#include "cli/Session.h"
#include "platform/FailureHook.h"
#include "platform/IniSettingsStore.h"
#include "tests/cli/InProcessCliTest.h"
#include "tests/support/DatabaseTest.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace ovl {
namespace {

using test::RunResult;

// Terms accepted but no account, used where every writing command must refuse.
constexpr const char* kTerms = "[Config]\nConditions Accepted=1\n";
// Account 1 owns the demo selection and the demo report on product 3 that the tests read.
constexpr const char* kAccount1 = "[Config]\nConditions Accepted=1\nAccount Id=1\n";

// The demo's suppliers as `suppliers` lists them for account 1: 6 and 10 are withdrawn, 7 is
// not selected, 5 has no date.
const std::vector<std::string> kSupplierLines = {
    "1\t1\tTable Ciqual (aliments génériques)\t07/07/2020",
    "2\t1\tMoulins de l'Ouest\t12/03/2024",
    "3\t1\tFromagerie Bérard\t05/11/2024",
    "4\t1\tSüßwaren Müller GmbH\t20/01/2025",
    "5\t1\tConserverie Côte d'Azur\t31/12/2019",
    "7\t0\tPastificio Bellini S.p.A.\t14/02/2025",
    "8\t1\tLácteos del Norte\t01/09/2024",
    "9\t1\tÉpicerie fine Lemoine & Fils\t03/03/2025",
};

// The complete stderr text of a writing command run without an account; tests compare it exactly.
const std::string kNoAccount =
    "error: Cette installation n'a pas de compte : rien ne peut être enregistré dans la base "
    "centrale.\nRenseignez la valeur « Account Id » de la section [Config] des paramètres du "
    "programme.\n";

// Every line gets a trailing "\n", the last one included, matching command output. An empty list
// gives "".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Today's date as dd/mm/yyyy, the form supplier-updates --ack is expected to store. It is computed
// at call time, so it matches only while the test does not cross midnight.
std::string Today() {
    const db::DateTime now = db::DateTime::Now();
    char text[16];
    // The 10 characters and the terminator fit in 16 bytes. snprintf truncates rather than
    // overflows if a field were wider.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", now.day, now.month, now.year);
    return text;
}

// select-suppliers with the deletion of the old rows failing as a driver error would.
class FailingDeletionCommand : public cli::Command {
public:
    // Declares the real command's arguments under its own name, so --no-strict and identifiers
    // parse exactly as for select-suppliers.
    FailingDeletionCommand() : Command("select-failing", "[ID...]", "Fails the deletion") {}
    void DeclareArguments(CLI::App& command) override { m_command.DeclareArguments(command); }
    int Run(cli::Console& console, cli::Session& session) override {
        // Fills the supplier cache before arming, so whatever reading it needs is not counted
        // toward the statement at which the hook fails.
        session.App().Caches().ProvCache(); // read before the hook counts
        // Armed lives until Run returns. The hook is therefore disarmed even if the command
        // throws, and later runs in the test are not affected.
        const Armed armed;
        return m_command.Run(console, session);
    }

private:
    struct Armed {
        Armed() { db::FailureHook::FailAtStatement(1); }
        ~Armed() { db::FailureHook::Disarm(); }
    };
    // The real command does all the work; this class only changes when the failure is armed.
    cli::SelectSuppliersCommand m_command;
};

// The command line on the demo databases, the terms accepted, account 1.
class SupplierCommandsTest : public test::InProcessCliTest {
protected:
    // Demo data is loaded per backend before the settings are written. A skipped backend returns
    // first and touches nothing.
    void SetUp() override {
        InProcessCliTest::SetUp();
        if (IsSkipped())
            return;
        test::LoadDemoData(*m_pDatabases, GetParam());
        WriteSettings(kAccount1);
    }

    // Each row comes out as "account|supplier|" with a newline. The ordering makes comparisons
    // independent of storage order.
    std::string Selection() {
        return CentralRows(
            "SELECT IDSERNUM, IDPROV FROM OVLNUTRIUSRPROV ORDER BY IDSERNUM, IDPROV");
    }
    std::string Reports() {
        return CentralRows("SELECT PRODID, USERID, DATESIG, ERREUR FROM OVLNUTRISIGERR "
                           "ORDER BY USERID, PRODID");
    }
    // Returns "" when the account has no report on the product; the account defaults to 1.
    std::string StoredReport(int product, int account = 1) {
        return CentralRows("SELECT ERREUR FROM OVLNUTRISIGERR WHERE PRODID=" +
                           std::to_string(product) + " AND USERID=" + std::to_string(account));
    }
    // Returns -1 when the setting is missing, so a test can tell an unwritten setting from a
    // stored 0.
    int Setting(const char* section, const char* name) {
        return IniSettingsStore(m_settingsPath).GetInt(section, name, -1);
    }
    // Returns "none" when no acknowledgement date is stored.
    std::string LastAcknowledged() {
        return IniSettingsStore(m_settingsPath)
            .GetString("Providers list info", "Last Prov Update", "none");
    }
};

// Filters match part of a name with case and accents folded. Withdrawn suppliers never show,
// filtered or not.
TEST_P(SupplierCommandsTest, SuppliersListsTheEnabledOnesWithTheFilterRule) {
    const RunResult all = Run("suppliers");
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out, Joined(kSupplierLines));
    EXPECT_TRUE(all.err.empty()) << all.err;

    const struct {
        const char* filter;
        std::vector<int> lines;
    } cases[] = {
        {"fromagerie", {2}},
        {"EPICERIE", {7}},    // accents and case folded
        {"côte d'azur", {4}}, // a quote is plain text
        {"e", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"boulangerie", {}}, // withdrawn
        {"zzz", {}},
    };
    // The numbers in each case are indexes into kSupplierLines, not supplier identifiers. For
    // example, {2} is Fromagerie Bérard and "boulangerie" only matches withdrawn supplier 6, so it
    // lists nothing.
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (int line : c.lines)
            expected.push_back(kSupplierLines[line]);
        const RunResult result = RunHere({"suppliers", c.filter});
        EXPECT_EQ(result.exitCode, 0) << c.filter << result.err;
        EXPECT_EQ(result.out, Joined(expected)) << c.filter;
    }
}

// The flag follows the account in the settings. Account 2's string "01100100" over the listed ids
// 1,2,3,4,5,7,8,9 marks 2, 3 and 7. With no account, nothing is marked.
TEST_P(SupplierCommandsTest, SuppliersShowsTheSelectionOfTheAccountOfTheSettings) {
    const struct {
        const char* settings;
        std::string selected; // the second field of each line, in order
    } cases[] = {
        {kAccount1, "11111011"},
        {"[Config]\nConditions Accepted=1\nAccount Id=2\n", "01100100"},
        {kTerms, "00000000"},
    };
    for (const auto& c : cases) {
        WriteSettings(c.settings);
        const RunResult result = Run("suppliers");
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::istringstream lines(result.out);
        std::string selected;
        for (std::string line; std::getline(lines, line);)
            selected += line.substr(line.find('\t') + 1, 1);
        EXPECT_EQ(selected, c.selected) << c.settings;
    }
}

// Account 1's rows are replaced by 2 and 7, listed in identifier order. Account 2's rows stay
// untouched. The selection is marked done and the strict switch is stored as 0.
TEST_P(SupplierCommandsTest, SelectSuppliersReplacesTheSelectionAndMarksItDone) {
    const std::string otherAccount = "2|2|\n2|3|\n2|7|\n";
    const RunResult result = Run("select-suppliers --no-strict 7 2");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "2 suppliers selected; search in every enabled supplier\n");
    EXPECT_EQ(Selection(), "1|2|\n1|7|\n" + otherAccount);
    EXPECT_EQ(Setting("Config", "Prov. Selection Done"), 1);
    EXPECT_EQ(Setting("Config", "Strict Prov. Filter"), 0);
    // Supplier 7, unselected in the demo, now shows flag 1.
    EXPECT_TRUE(Contains(Run("suppliers").out, "\n7\t1\tPastificio")) << Run("suppliers").out;

    // No identifier: an empty selection, as the dialog allows.
    const RunResult none = Run("select-suppliers");
    ASSERT_EQ(none.exitCode, 0) << none.err;
    // An empty selection still succeeds; the count is written in the singular.
    EXPECT_EQ(none.out, "0 supplier selected; search in every enabled supplier\n");
    EXPECT_EQ(Selection(), otherAccount);
}

// With no stored value and no switch, strict is written as 1. A stored value is kept when no
// switch is given, and a switch always overrides it.
TEST_P(SupplierCommandsTest, SelectSuppliersWritesTheStrictSwitchOrKeepsTheStoredOne) {
    const struct {
        const char* stored; // the setting before, "" for none
        const char* args;
        int strict;
    } cases[] = {
        {"", "3", 1},
        {"Strict Prov. Filter=0\n", "3", 0},
        {"Strict Prov. Filter=0\n", "--strict 3", 1},
        {"Strict Prov. Filter=1\n", "--no-strict 3", 0},
    };
    for (const auto& c : cases) {
        WriteSettings(std::string(kAccount1) + c.stored);
        const RunResult result = Run(std::string("select-suppliers ") + c.args);
        EXPECT_EQ(result.exitCode, 0) << c.args << result.err;
        EXPECT_EQ(Setting("Config", "Strict Prov. Filter"), c.strict) << c.stored << c.args;
    }
    // The search follows the selection and the stored filter.
    ASSERT_EQ(Run("select-suppliers --strict 3").exitCode, 0);
    // With only supplier 3 selected and the strict filter on, a search in supplier 7 finds no
    // product.
    EXPECT_EQ(Run("search --supplier 7").out, "0 produit trouvé.\n");
}

// Unknown id 99 and withdrawn supplier 6 exit 1 and name the supplier. A non-integer, a fraction
// or both switches together are usage errors that exit 2. No case changes the selection or writes
// either setting, which still read -1.
TEST_P(SupplierCommandsTest, SelectSuppliersRefusesBeforeWritingAnything) {
    const std::string before = Selection();
    const struct {
        const char* args;
        int exitCode;
        const char* err;
    } cases[] = {
        {"select-suppliers 1 99", 1,
         "error: no supplier has the identifier 99; nothing is stored\n"},
        {"select-suppliers 1 6", 1,
         "error: the supplier 6 (Boulangerie Dupré) is not available to select; nothing is "
         "stored\n"},
        {"select-suppliers 1 x", 2, "usage: ovlnutriimport select-suppliers"},
        {"select-suppliers 1.5", 2, "usage: ovlnutriimport select-suppliers"},
        {"select-suppliers --strict --no-strict 1", 2, "usage: ovlnutriimport select-suppliers"},
    };
    for (const auto& c : cases) {
        const RunResult result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args;
        EXPECT_TRUE(result.out.empty()) << c.args << result.out;
        EXPECT_TRUE(Contains(result.err, c.err)) << c.args << "\n" << result.err;
    }
    EXPECT_EQ(Selection(), before);
    EXPECT_EQ(Setting("Config", "Prov. Selection Done"), -1);
    EXPECT_EQ(Setting("Config", "Strict Prov. Filter"), -1);
}

// The hook makes the deletion fail. The command only warns on stderr and exits 1, and the new rows
// are still appended.
TEST_P(SupplierCommandsTest, AFailedDeletionIsShownTheRowsAppendedAndTheSelectionNotDone) {
    const RunResult result =
        RunHere({"select-failing", "--no-strict", "7"}, std::make_unique<FailingDeletionCommand>());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "warning: Injected failure at statement 1\n");
    EXPECT_TRUE(result.out.empty()) << result.out;
    // The old rows stay; 7 is appended beside them.
    EXPECT_EQ(Selection(), "1|1|\n1|2|\n1|3|\n1|4|\n1|5|\n1|6|\n1|7|\n1|8|\n1|9|\n1|10|\n"
                           "2|2|\n2|3|\n2|7|\n");
    // The strict switch was written even though the deletion failed, while the selection was not
    // marked done.
    EXPECT_EQ(Setting("Config", "Strict Prov. Filter"), 0);
    EXPECT_EQ(Setting("Config", "Prov. Selection Done"), -1);
}

// All three commands would write to the central base. Each is refused with kNoAccount, and no
// selection row, report row or Selection Done setting appears.
TEST_P(SupplierCommandsTest, WithoutAnAccountNothingIsWritten) {
    WriteSettings(kTerms);
    const std::string selection = Selection();
    const std::string reports = Reports();
    for (const char* args : {"select-suppliers 1 2", "select-suppliers", "report 5 'Sel faux'"}) {
        const RunResult result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << args;
        EXPECT_TRUE(result.out.empty()) << args << result.out;
        EXPECT_EQ(result.err, kNoAccount) << args;
    }
    EXPECT_EQ(Selection(), selection);
    EXPECT_EQ(Reports(), reports);
    EXPECT_EQ(Setting("Config", "Prov. Selection Done"), -1);
}

// Without a stored date, the heading shows dashes and every enabled supplier is listed by name and
// date. The invalid "01/13/2025" is treated the same way. "14/02/2025" lists the suppliers dated
// on or after it: Pastificio on 14/02 and Épicerie on 03/03. A run without --ack leaves the stored
// date as it was.
TEST_P(SupplierCommandsTest, SupplierUpdatesFollowsTheTriggerAndListRules) {
    const std::string heading = "Les fournisseurs suivants ont été mis à jour depuis le ";
    std::vector<std::string> everyEnabled = {heading + "--/--/----"};
    for (const std::string& line : kSupplierLines) {
        // Skips the identifier and flag fields: the name starts after the second tab.
        const size_t name = line.find('\t', line.find('\t') + 1) + 1;
        everyEnabled.push_back(line.substr(name));
    }
    const struct {
        const char* stored; // nullptr: none
        std::string out;
    } cases[] = {
        {nullptr, Joined(everyEnabled)},
        {"01/13/2025", Joined(everyEnabled)}, // out of range: no date
        {"14/02/2025", Joined({heading + "14/02/2025", "Pastificio Bellini S.p.A.\t14/02/2025",
                               "Épicerie fine Lemoine & Fils\t03/03/2025"})},
    };
    for (const auto& c : cases) {
        WriteSettings(
            std::string(kAccount1) +
            (c.stored ? std::string("[Providers list info]\nLast Prov Update=") + c.stored + "\n"
                      : ""));
        const RunResult result = Run("supplier-updates");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.out) << (c.stored ? c.stored : "none");
        EXPECT_TRUE(result.err.empty()) << result.err;
        EXPECT_EQ(LastAcknowledged(), c.stored ? c.stored : "none");
    }

    // Nothing changed since: no notice at all.
    WriteSettings(std::string(kAccount1) + "[Providers list info]\nLast Prov Update=04/03/2025\n");
    // 04/03/2025 is later than every enabled supplier's date, so there is nothing to acknowledge.
    // The stored date stays as it is despite --ack.
    const RunResult quiet = Run("supplier-updates --ack");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_TRUE(quiet.out.empty()) << quiet.out;
    EXPECT_EQ(quiet.err,
              "note: no supplier was updated since 04/03/2025; nothing to acknowledge\n");
    EXPECT_EQ(LastAcknowledged(), "04/03/2025");

    // Only a withdrawn supplier changed: the notice comes, with no row.
    m_pDatabases->Central().RunStatements(
        "UPDATE OVLNUTRIPROV SET DATEMAJ='2025-03-10 09:00:00' WHERE ID=6;\n");
    EXPECT_EQ(Run("supplier-updates").out, heading + "04/03/2025\n");
}

// --ack stores today's date and reports it on stderr. The next run then finds no update since
// today and prints nothing on stdout.
TEST_P(SupplierCommandsTest, SupplierUpdatesAckStoresTodayAndTheNoticeGoesAway) {
    const RunResult shown = Run("supplier-updates --ack");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out.substr(0, shown.out.find('\n')),
              "Les fournisseurs suivants ont été mis à jour depuis le --/--/----");
    EXPECT_EQ(shown.err, "note: acknowledged on " + Today() + "\n");
    EXPECT_EQ(LastAcknowledged(), Today());

    const RunResult after = Run("supplier-updates");
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_TRUE(after.out.empty()) << after.out;
    EXPECT_TRUE(Contains(after.err, "no supplier was updated since " + Today())) << after.err;
}

// Account 1's report on product 3, dated 10/02/2025 in the demo, is shown instead of sending a new
// one. The command exits 1 and writes nothing. Account 2 may still report the same product.
TEST_P(SupplierCommandsTest, ReportShowsTheReportAlreadySentAndWritesNothing) {
    const std::string before = Reports();
    const RunResult result = Run("report 3 'Encore une erreur'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Erreur déjà signalée le 10/02/2025 :\n\nLe sel semble faux : 12% au "
                          "lieu de 1,2% d'après l'étiquette.\n");
    EXPECT_EQ(result.err,
              "error: this installation already reported the product 3; nothing is sent\n");
    EXPECT_EQ(Reports(), before);

    // Another installation can report the same product.
    WriteSettings("[Config]\nConditions Accepted=1\nAccount Id=2\n");
    const RunResult other = Run("report 3 'Encore une erreur'");
    EXPECT_EQ(other.exitCode, 0) << other.err;
    EXPECT_EQ(other.out, "report sent on the product 3\n");
    EXPECT_EQ(StoredReport(3, 2), "Encore une erreur|\n");
}

// Typed UTF-8 is stored in code page 1252 with LF turned into CR LF. Quotes, percent signs and
// backslashes go through unchanged.
TEST_P(SupplierCommandsTest, ReportStoresTheTextAsTypedInCodePage1252) {
    const struct {
        int product;
        std::string typed;  // UTF-8, as the terminal gives it
        std::string stored; // code page 1252
    } cases[] = {
        {5, "L'huile \"vierge\" à 100% %% \\ faux", "L'huile \"vierge\" \xE0 100% %% \\ faux"},
        {6, "ligne 1\nligne 2", "ligne 1\r\nligne 2"},
        {7, "€ au lieu de ‰", "\x80 au lieu de \x89"},
    };
    for (const auto& c : cases) {
        const RunResult result = RunHere({"report", std::to_string(c.product), c.typed});
        EXPECT_EQ(result.exitCode, 0) << c.typed << result.err;
        EXPECT_EQ(StoredReport(c.product), c.stored + "|\n") << c.typed;
        // Asked again: the report is shown as sent, with LF line ends.
        const RunResult again = RunHere({"report", std::to_string(c.product), "other text"});
        EXPECT_EQ(again.exitCode, 1);
        EXPECT_TRUE(Contains(again.out, ":\n\n" + c.typed + "\n")) << again.out;
    }
}

// Both LF and the existing CR LF are stored as a single CR LF. A missing file and text that code
// page 1252 cannot hold are each refused with exit 1 and store nothing.
TEST_P(SupplierCommandsTest, ReportFromAFileTakesUtf8WithItsLineBreaksAsCrLf) {
    const std::string file = WriteFile("report.txt", "Sucres : 12 g\nau lieu de 1,2 g\r\n\n"
                                                     "Référence erronée\n");
    const RunResult result = Run("report 8 --file " + test::ShellWord(file));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(StoredReport(8), "Sucres : 12 g\r\nau lieu de 1,2 g\r\n\r\nR\xE9"
                               "f\xE9rence erron\xE9"
                               "e|\n");

    const RunResult missing =
        Run("report 9 --file " + test::ShellWord((Folder() / "none.txt").string()));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(Contains(missing.err, "error: cannot read")) << missing.err;
    EXPECT_EQ(StoredReport(9), "");

    // Stored as "?", the Japanese letters would be lost: nothing is sent.
    const std::string japanese = WriteFile("ja.txt", "塩分が違います\n");
    const RunResult refused = Run("report 9 --file " + test::ShellWord(japanese));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(Contains(refused.err, "holds letters that the databases cannot store"))
        << refused.err;
    EXPECT_EQ(StoredReport(9), "");
}

// Length is counted on the stored text: "abcd" (4) is refused and "abcde" (5) is sent. "ab\ncd" is
// 5 once the break becomes CR LF. 1024 "é" are 2048 UTF-8 bytes but 1024 stored characters, so
// they pass, while 1025 characters fail.
TEST_P(SupplierCommandsTest, ReportLimitsCountCodePage1252Characters) {
    std::string accented;
    for (int i = 0; i < 1024; ++i)
        accented += "é";
    const struct {
        int product;
        std::string typed;
        bool sent;
    } cases[] = {
        {10, "abcd", false},  {11, "abcde", true},
        {12, "ab\ncd", true}, // the line break counts two, as CR LF
        {13, accented, true}, {14, accented + "e", false},
    };
    for (const auto& c : cases) {
        const RunResult result = RunHere({"report", std::to_string(c.product), c.typed});
        EXPECT_EQ(result.exitCode, c.sent ? 0 : 1) << c.product << result.err;
        EXPECT_EQ(StoredReport(c.product).empty(), !c.sent) << c.product;
        if (!c.sent) {
            EXPECT_TRUE(Contains(result.err, "error: a report holds 5 to 1024 characters"))
                << result.err;
        }
    }
}

// An unknown product exits 1. A missing text, a non-numeric id, a text together with --file, and
// --file without a path are usage errors that exit 2. No case writes a report.
TEST_P(SupplierCommandsTest, ReportRefusesUnknownProductsAndBadArguments) {
    const std::string before = Reports();
    const std::string file = WriteFile("r.txt", "Un texte assez long\n");
    const struct {
        std::string args;
        int exitCode;
        const char* err;
    } cases[] = {
        {"report 99999 'Sel faux'", 1, "error: no reference product has the identifier 99999\n"},
        {"report", 2, "usage: ovlnutriimport report"},
        {"report 5", 2, "usage: ovlnutriimport report"},
        {"report x 'Sel faux'", 2, "usage: ovlnutriimport report"},
        {"report 5 'Sel faux' --file " + test::ShellWord(file), 2, "usage: ovlnutriimport report"},
        {"report 5 --file", 2, "usage: ovlnutriimport report"},
    };
    for (const auto& c : cases) {
        const RunResult result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args;
        EXPECT_TRUE(result.out.empty()) << c.args << result.out;
        EXPECT_TRUE(Contains(result.err, c.err)) << c.args << "\n" << result.err;
    }
    EXPECT_EQ(Reports(), before);
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(SupplierCommandsTest);

} // namespace
} // namespace ovl
