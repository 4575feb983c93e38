#include "platform/LocalDialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovl {
namespace {

using db::LocalDialect;
using db::SqlQuoting;
using Problems = std::vector<std::string>;

// The program's own text, as SQLite receives it: brackets kept, a backslash a character.
constexpr SqlQuoting kBrackets{'[', false};
// The same text through the MariaDB driver: backticks for brackets, backslashes doubled.
constexpr SqlQuoting kMySql{'`', true};

struct Case {
    const char* sql;
    SqlQuoting quoting;
    Problems problems;
};

void ExpectProblems(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(LocalDialect::Problems(c.sql, c.quoting), c.problems) << c.sql;
}

TEST(LocalDialect, AcceptsTheCommonSql) {
    ExpectProblems({
        {"SELECT [ING_ID],[QTE] FROM [NutriIngred] WHERE [ING_ID]=5", kBrackets, {}},
        {"SELECT MAX(INGRED_ID) FROM Ingredients", kBrackets, {}},
        {"INSERT INTO [Ingredients] ([INGRED_ID],[NAME_1]) VALUES (?,?)", kBrackets, {}},
        {"DELETE FROM [CategIngre] WHERE [INGR_ID]=7 AND NOT EXISTS (SELECT 1 FROM [Gone])",
         kBrackets,
         {}},
        // Names that only start like a rejected word.
        {"SELECT [LIMIT_1], CASTING, BEGINNING FROM T", kBrackets, {}},
        // Dates bound as parameters or written as ODBC escapes.
        {"UPDATE T SET D=? WHERE D > {d '2024-01-31'} OR E < {ts '2024-01-31 12:30:00'}",
         kBrackets,
         {}},
        // Numbers and times that are no dates.
        {"SELECT * FROM T WHERE [CODE_AN]='2024-01' OR [X]=12.5", kBrackets, {}},
    });
}

TEST(LocalDialect, IgnoresWordsInLiteralsNamesAndComments) {
    ExpectProblems({
        {"SELECT * FROM [Ingredients] WHERE [NAME_1] LIKE 'LIMIT || IFNULL %'", kBrackets, {}},
        // A doubled quote stays inside the literal.
        {"SELECT * FROM T WHERE [NAME_1]='It''s CAST(x) or \"y\" `z` #1#'", kBrackets, {}},
        {"SELECT [BEGIN], [COALESCE] FROM T", kBrackets, {}},
        {"-- LIMIT 1\nSELECT 1 /* IFNULL */", kBrackets, {}},
        // A backslash is a character to SQLite, Access and SQL Server alike.
        {"SELECT * FROM T WHERE [NAME_1]='C:\\temp\\'", kBrackets, {}},
        // Through the MariaDB driver: its quote, and QuoteText's doubled backslash and NUL.
        {"SELECT `NAME_1` FROM `T` WHERE `NAME_1`='a\\\\b\\0' AND `X`='LIMIT'", kMySql, {}},
    });
}

TEST(LocalDialect, FindsWhatAccessOrSqlServerReject) {
    ExpectProblems({
        {"SELECT INGRED_ID FROM Ingredients ORDER BY INGRED_ID DESC LIMIT 1", kBrackets, {"LIMIT"}},
        {"SELECT `NAME_1` FROM Ingredients", kBrackets, {"backtick"}},
        {"SELECT \"NAME_1\" FROM Ingredients", kBrackets, {"double quotes"}},
        {"SELECT \"NAME_1\" FROM `T`", kMySql, {"double quotes"}},
        {"SELECT [NAME_1] || 'x' FROM T", kBrackets, {"||"}},
        {"SELECT IFNULL([QTE],0), coalesce([QTE],0), CAST([QTE] AS INT) FROM T",
         kBrackets,
         {"IFNULL", "COALESCE", "CAST"}},
        {"CREATE TABLE IF NOT EXISTS T (A INT)", kBrackets, {"IF NOT EXISTS"}},
        {"DROP TABLE IF EXISTS T", kBrackets, {"IF EXISTS"}},
        {"BEGIN IMMEDIATE", kBrackets, {"BEGIN statement"}},
        {" begin transaction", kBrackets, {"BEGIN statement"}},
        {"START TRANSACTION", kBrackets, {"START statement"}},
        {"COMMIT", kBrackets, {"COMMIT statement"}},
        {"SELECT 'It\\'s'", kMySql, {"backslash escape"}},
        {"SELECT 'a\\nb'", kMySql, {"backslash escape"}},
        {"SELECT * FROM T WHERE D > '2024-01-31'", kBrackets, {"date literal"}},
        {"SELECT * FROM T WHERE D = '2024-01-31 12:30:00'", kBrackets, {"date literal"}},
        {"SELECT * FROM T WHERE D = '31/01/2024'", kBrackets, {"date literal"}},
        {"SELECT * FROM T WHERE D = DATE '2024-01-31'", kBrackets, {"date literal"}},
        {"SELECT * FROM T WHERE D = #2024-01-31#", kBrackets, {"date literal"}},
        {"SELECT * FROM T WHERE [NAME_1]='abc", kBrackets, {"unterminated literal"}},
    });
}

TEST(LocalDialect, NamesEachConstructOnceInOrder) {
    ExpectProblems({
        {"SELECT 'LIMIT' FROM T LIMIT 1", kBrackets, {"LIMIT"}},
        {"SELECT `A` || `B` FROM T LIMIT 1 OFFSET 2 LIMIT 3",
         kBrackets,
         {"backtick", "||", "LIMIT"}},
    });
}

} // namespace
} // namespace ovl
