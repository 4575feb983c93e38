/*
 * Checks that a logged statement formats to one tab-separated line and parses back into the same
 * role, source, quoting and text. It also checks that reading a folder gathers the lines of every
 * file in it, and that a missing folder gives nothing. One malformed line anywhere makes the whole
 * read throw.
 */
#include "platform/StatementLog.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace ovl {
namespace {

using db::ConnectionRole;
using db::LoggedStatement;
using db::StatementLog;
using db::StatementSource;

TEST(StatementLog, LinesReadBackAsWritten) {
    // The texts carry CR LF, a tab, a literal backslash-n, a backslash pair, a high byte and an
    // empty string. Each must be escaped on formatting and restored on parsing.
    const LoggedStatement statements[] = {
        {ConnectionRole::Local,
         StatementSource::Program,
         {'[', false},
         "SELECT [NAME_1] FROM [Ingredients]\r\nWHERE [NAME_1]='a\tb\\n\xE9'"},
        {ConnectionRole::Local, StatementSource::Driver, {'[', false}, "BEGIN IMMEDIATE"},
        {ConnectionRole::Central, StatementSource::Program, {'`', true}, "SELECT '\\\\'"},
        {ConnectionRole::Central, StatementSource::Driver, {' ', false}, ""},
    };
    for (const LoggedStatement& statement : statements) {
        const std::string line = StatementLog::FormatLine(statement);
        // No raw newline may remain, since one line holds exactly one statement.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        const auto back = StatementLog::ParseLine(line);
        ASSERT_TRUE(back.has_value()) << line;
        EXPECT_EQ(back->role, statement.role) << line;
        EXPECT_EQ(back->source, statement.source) << line;
        EXPECT_EQ(back->quoting.nameQuote, statement.quoting.nameQuote) << line;
        EXPECT_EQ(back->quoting.backslashEscapes, statement.quoting.backslashEscapes) << line;
        EXPECT_EQ(back->text, statement.text) << line;
    }
}

TEST(StatementLog, ReadsEveryFileOfTheFolderAndRefusesOtherLines) {
    test::TempDir folder;
    // A missing folder reads as no statements rather than as an error.
    EXPECT_TRUE(StatementLog::ReadFolder(folder / "missing").empty());
    std::ofstream(folder / "statements-1.log")
        << StatementLog::FormatLine({ConnectionRole::Local, StatementSource::Program, {}, "A"})
        << "\n";
    std::ofstream(folder / "statements-2.log")
        << StatementLog::FormatLine({ConnectionRole::Local, StatementSource::Program, {}, "B"})
        << "\n";
    EXPECT_EQ(StatementLog::ReadFolder(folder.Path()).size(), 2u);
    // In turn: a line lacking the text field, an unknown role, and a text ending in a lone
    // backslash that starts an escape with nothing after it.
    for (const char* bad : {"local\tprogram\t[\tplain", "other\tprogram\t[\tplain\tA",
                            "local\tprogram\t[\tplain\tcut\\"}) {
        EXPECT_FALSE(StatementLog::ParseLine(bad).has_value()) << bad;
        // statements-3.log is rewritten each time, so the folder holds only one bad line per
        // iteration beside the two good files.
        std::ofstream(folder / "statements-3.log") << bad << "\n";
        EXPECT_THROW(StatementLog::ReadFolder(folder.Path()), std::runtime_error) << bad;
    }
}

} // namespace
} // namespace ovl
