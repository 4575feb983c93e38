/*
 * Tests ErrorReports, which keeps one error report per account and product in OVLNUTRISIGERR. Send
 * writes the text and its date, Find reads them back for the reports' own account, and IsSendable
 * bounds the text length. ShownText builds the message shown for a report that was already sent,
 * in the current language.
 */
#include "core/Language.h"
#include "suppliers/ErrorReports.h"
#include "tests/central/CentralDatabaseTest.h"

#include <stdexcept>

namespace ovl {
namespace {

// A fixed timestamp, so stored dates compare exactly and ShownText's day/month/year heading can be
// checked.
const db::DateTime kWhen{2025, 3, 5, 14, 32, 7};

class ErrorReportsTest : public test::CentralDatabaseTest {
protected:
    // Rows come back as '|'-separated fields, each row ending in a newline, which is why a single
    // stored text reads as text followed by "|\n".
    std::string Rows() {
        return test::QueryRows(Connection(), "SELECT PRODID, USERID, DATESIG, ERREUR FROM "
                                             "OVLNUTRISIGERR ORDER BY USERID, PRODID");
    }
    std::string StoredText(int account, int product) {
        return test::QueryRows(Connection(), "SELECT ERREUR FROM OVLNUTRISIGERR WHERE USERID=" +
                                                 std::to_string(account) +
                                                 " AND PRODID=" + std::to_string(product));
    }
};

// Reports are keyed by account and product: account 2 can report product 3 after account 1 has
// done so, and each Find sees only its own text.
TEST_P(ErrorReportsTest, EachAccountFindsItsOwnReportOnAProduct) {
    ErrorReports mine(Connection(), 1);
    ErrorReports theirs(Connection(), 2);
    EXPECT_FALSE(mine.Find(3).has_value());

    mine.Send(3, "Le sel est faux", kWhen);
    const auto found = mine.Find(3);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->text, "Le sel est faux");
    EXPECT_EQ(found->date, kWhen);
    EXPECT_FALSE(mine.Find(4).has_value());

    // Another installation can still report the same product.
    ASSERT_FALSE(theirs.Find(3).has_value());
    theirs.Send(3, "Sucres manquants", kWhen);
    EXPECT_EQ(theirs.Find(3)->text, "Sucres manquants");
    EXPECT_EQ(mine.Find(3)->text, "Le sel est faux");
}

// Quotes, percent signs, the stored escape forms, backslashes, CRLF, high bytes and 1024
// characters must all be stored unescaped and read back unchanged.
TEST_P(ErrorReportsTest, TextsAreStoredAndReadBackByteForByte) {
    const std::string texts[] = {
        "L'huile \"vierge\" d'olive",
        "100% au lieu de 10 %% ou %039",
        "C:\\temp\\n \\' \\\\ fin\\",
        "ligne 1\r\nligne 2\r\n\r\nligne 4",
        "\xE9t\xE9 \x80 \x9F \xFF \xAB\xBB",
        "12345",
        std::string(1024, 'x'),
    };
    ErrorReports reports(Connection(), 1);
    for (int product = 0; product < static_cast<int>(std::size(texts)); ++product) {
        const std::string& text = texts[product];
        reports.Send(product, text, kWhen);
        EXPECT_EQ(StoredText(1, product), text + "|\n") << text; // not escaped
        const auto found = reports.Find(product);
        ASSERT_TRUE(found.has_value()) << text;
        EXPECT_EQ(found->text, text);
    }
}

// IsSendable accepts 5 to 1024 bytes, so 4 and 1025 are refused. Send throws invalid_argument for
// a refused text and logic_error without an account, and the table stays empty.
TEST_P(ErrorReportsTest, TextsOutOfTheLimitsOrWithoutAccountAreRefusedUnwritten) {
    const struct {
        std::string text;
        bool sendable;
    } cases[] = {
        {"", false},
        {"abcd", false},
        {"abcde", true},
        {"\xE9\xE9\xE9\xE9\xE9", true}, // one byte each in code page 1252
        {"ab\r\nc", true},
        {std::string(1024, 'y'), true},
        {std::string(1025, 'y'), false},
    };
    ErrorReports reports(Connection(), 1);
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorReports::IsSendable(c.text), c.sendable) << c.text.size();
        if (!c.sendable) {
            EXPECT_THROW(reports.Send(1, c.text, kWhen), std::invalid_argument) << c.text.size();
        }
    }
    ErrorReports noAccount(Connection(), -1);
    EXPECT_FALSE(noAccount.HasAccount());
    EXPECT_THROW(noAccount.Send(2, "abcdef", kWhen), std::logic_error);
    EXPECT_EQ(Rows(), "");
}

TEST(ErrorReportsShownTextTest, TheDateHeadingThenABlankLineThenTheTextAsStored) {
    // ShownText reads the global g_nLangOffset, so it is saved and restored around the language
    // switches.
    const int savedOffset = g_nLangOffset;
    g_nLangOffset = LanguageOffsetOf(kFrenchLanguage);
    EXPECT_EQ(ErrorReports::ShownText({"12%% %039 faux", kWhen}),
              "Erreur d\xE9j\xE0 signal\xE9"
              "e le 05/03/2025 :\r\n\r\n12%% %039 faux");
    // DATESIG may be NULL.
    EXPECT_EQ(ErrorReports::ShownText({"x", db::DateTime{}}), "Erreur d\xE9j\xE0 signal\xE9"
                                                              "e le 00/00/0000 :\r\n\r\nx");
    g_nLangOffset = LanguageOffsetOf(1);
    EXPECT_EQ(ErrorReports::ShownText({"x", kWhen}),
              "Error already reported on 05/03/2025 :\r\n\r\nx");
    g_nLangOffset = savedOffset;
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(ErrorReportsTest);

} // namespace
} // namespace ovl
