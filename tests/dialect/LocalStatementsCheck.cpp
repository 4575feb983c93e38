// The dialect check of the test command. Reads the statements that the run's programs logged
// (OVL_STATEMENT_LOG) and fails on each statement of a local connection that leaves the SQL
// every local database accepts. Statements a connection chose for its driver are listed, not
// checked: they are sent to that driver only.

#include "platform/LocalDialect.h"
#include "platform/StatementLog.h"

#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ovl::db::ConnectionRole;
using ovl::db::LocalDialect;
using ovl::db::LoggedStatement;
using ovl::db::StatementSource;

// A statement once per text and per way its connection wrote it.
using DistinctKey = std::tuple<std::string, char, bool>;

// Gives the upper-cased first word of a statement, skipping leading blanks and opening
// parentheses, so "(SELECT ..." counts as SELECT; a blank text gives an empty word.
std::string FirstWord(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\r\n(");
    if (start == std::string::npos)
        return {};
    // With no delimiter after the word, find_first_of gives npos and the substring runs to the end
    // of the text.
    std::string word = text.substr(start, text.find_first_of(" \t\r\n(", start) - start);
    for (char& c : word)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return word;
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : separator) + item;
    return out;
}

// sent counts every local statement and central counts every other one; the sets keep distinct
// statements, so a statement repeated across programs and runs is checked once.
struct Tally {
    long sent = 0;
    long central = 0;
    std::set<DistinctKey> program;
    std::set<std::string> driver;
};

Tally Count(const std::vector<LoggedStatement>& statements) {
    Tally tally;
    for (const LoggedStatement& statement : statements) {
        if (statement.role != ConnectionRole::Local) {
            ++tally.central;
            continue;
        }
        ++tally.sent;
        // Texts chosen by the driver are kept without their quoting, since they are only listed
        // and never checked.
        if (statement.source == StatementSource::Driver)
            tally.driver.insert(statement.text);
        else
            tally.program.insert(
                {statement.text, statement.quoting.nameQuote, statement.quoting.backslashEscapes});
    }
    return tally;
}

int Check(const Tally& tally) {
    std::map<std::string, long> byWord;
    long offending = 0;
    for (const auto& [text, nameQuote, backslashEscapes] : tally.program) {
        // Counted per distinct statement, not per statement sent.
        ++byWord[FirstWord(text)];
        // The statement is judged with the quoting its connection used, so the same text may pass
        // with one quoting and fail with another.
        const auto problems = LocalDialect::Problems(text, {nameQuote, backslashEscapes});
        if (problems.empty())
            continue;
        // The heading prints once, before the first offending statement.
        if (offending++ == 0)
            std::printf("Local statements outside the SQL that Access, SQL Server, SQLite and "
                        "MariaDB all accept:\n");
        std::printf("  [%s] %s\n", Join(problems, ", ").c_str(), text.c_str());
    }
    std::vector<std::string> kinds;
    for (const auto& [word, count] : byWord)
        kinds.push_back(word + " " + std::to_string(count));
    std::printf("Checked %zu distinct local statements (%s), of %ld sent on local connections; "
                "%ld central statements not checked.\n",
                tally.program.size(), Join(kinds, ", ").c_str(), tally.sent, tally.central);
    std::printf("Chosen by the driver in use, not checked: %s\n",
                Join({tally.driver.begin(), tally.driver.end()}, " | ").c_str());
    // Any offending statement fails the run, but only after the summary has been printed.
    if (offending > 0) {
        std::printf("FAILED: %ld distinct local statements leave the common SQL.\n", offending);
        return 1;
    }
    std::printf("OK: every checked statement stays inside the common SQL.\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 marks a wrong call, keeping it apart from the 1 of a failed check.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STATEMENT-LOG-FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const Tally tally = Count(ovl::db::StatementLog::ReadFolder(argv[1]));
        // An empty log means the programs were not logging, so a pass would prove nothing.
        if (tally.program.empty()) {
            std::printf("FAILED: no local statement was logged in %s; the tests must run with "
                        "%s set to it.\n",
                        argv[1], ovl::db::StatementLog::kFolderVariable);
            return 1;
        }
        return Check(tally);
    } catch (const std::exception& e) {
        std::printf("FAILED: %s\n", e.what());
        return 1;
    }
}
