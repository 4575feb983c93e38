/*
 * Tests the conditions dialog's logic on settings held in memory. The accept button follows both
 * check boxes, and OnAccept or OnRefuse writes 1 or 0 to "Conditions Accepted" in the Config
 * section. A dialog created with m_bAlreadyAccepted set starts with both boxes checked. Static
 * helpers are also covered: rich-text detection, the plain text shown for a document, the terms
 * text per language and the About lines.
 */
#include "presenters/ConditionsDlg.h"

#include "platform/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace ovl::ui {
namespace {

TEST(ConditionsDlgTest, AcceptNeedsBothBoxesAndEachAnswerIsRecorded) {
    MemorySettingsStore settings;
    CConditionsDlg first(settings);
    first.OnInitDialog();
    EXPECT_FALSE(first.IsAcceptEnabled());
    struct Step {
        bool commitment, acceptance, enabled;
    };
    // Only both boxes checked enables accept. Unchecking commitment after that disables it again,
    // and checking it back re-enables.
    for (const Step& step : {Step{true, false, false}, Step{true, true, true},
                             Step{false, true, false}, Step{true, true, true}}) {
        first.OnCheckBoxClicked(step.commitment, step.acceptance);
        EXPECT_EQ(first.IsAcceptEnabled(), step.enabled);
    }
    first.OnAccept();
    EXPECT_EQ(settings.GetInt("Config", "Conditions Accepted", -1), 1);

    // A second dialog on the same store, with m_bAlreadyAccepted set before OnInitDialog, as when
    // the terms are reviewed after acceptance.
    CConditionsDlg review(settings);
    review.m_bAlreadyAccepted = true;
    review.OnInitDialog();
    EXPECT_TRUE(review.IsCommitmentChecked());
    EXPECT_TRUE(review.IsAcceptanceChecked());
    EXPECT_TRUE(review.IsAcceptEnabled());
    review.OnRefuse();
    EXPECT_EQ(settings.GetInt("Config", "Conditions Accepted", -1), 0);
}

TEST(ConditionsDlgTest, RichTextIsRecognisedByItsFirstFiveBytes) {
    struct Case {
        const char* bytes;
        bool rich;
    };
    // Both letter cases of "rtf" count. The five characters alone, with nothing after them, do
    // not, and neither do shorter or empty input.
    for (const Case& c : {Case{"{\\rtf1 x}", true}, Case{"{\\RTF1 x}", true},
                          Case{"{\\rtf", false}, Case{"{\\rt", false}, Case{"plain text", false},
                          Case{"", false}})
        EXPECT_EQ(CConditionsDlg::IsRichText(c.bytes), c.rich) << c.bytes;
    // Text not taken as rich is shown unchanged. Rich text loses its header and braces, and \par
    // becomes a newline.
    EXPECT_EQ(CConditionsDlg::ShownText("{\\rt"), "{\\rt");
    EXPECT_EQ(CConditionsDlg::ShownText("{\\rtf1 Un\\par Deux}"), "Un\nDeux");
}

TEST(ConditionsDlgTest, EveryTermsDocumentReadsAsParagraphs) {
    // Languages 0 to 4: each document must be over 1000 bytes, keep no brace from rich text, and
    // contain at least one line break.
    for (int language = 0; language < 5; ++language) {
        const std::string text = CConditionsDlg::DocumentText(language);
        EXPECT_GT(text.size(), 1000u) << language;
        EXPECT_EQ(text.find('{'), std::string::npos) << language;
        EXPECT_NE(text.find("\n"), std::string::npos) << language;
    }
}

TEST(ConditionsDlgTest, AboutLinesNameVersionsServerAndDatabase) {
    const AboutLines lines = MakeAboutLines("1.4.0.15", "1.4.0.161", "srv", false, 1);
    // The literal is split after \xA0 because a hex escape takes every hex digit that follows, and
    // the next character, '1', is one.
    EXPECT_EQ(lines.productLine, "OVLNutriImport, version\xA0" "1.4.0.15 release");
    EXPECT_EQ(lines.buildLine, "Build, version 1.4.0.161");
    EXPECT_EQ(lines.serverLine, "Serveur : srv");
    struct Case {
        bool remote;
        int databaseType;
        const char* line;
    };
    // The database line: remote adds "RDS", database type 0 adds " on SQL Server", and neither
    // gives an empty line.
    for (const Case& c : {Case{true, 1, "RDS"}, Case{true, 0, "RDS on SQL Server"},
                          Case{false, 0, " on SQL Server"}, Case{false, 1, ""}})
        EXPECT_EQ(MakeAboutLines("", "", "", c.remote, c.databaseType).databaseLine, c.line);
}

} // namespace
} // namespace ovl::ui
