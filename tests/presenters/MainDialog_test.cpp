/*
 * Drives the main import window's presenter through its handlers and in-memory controls, once for
 * each database backend, and checks what the controls, the host and the message recorder show
 * afterwards. Each test opens the window with OpenWindow, or with StartApp and then MakeDialog
 * when a database must change first, then sets inputs, advances the hand-driven timers and reads
 * m_c, m_host and m_messages. A search runs only when searchTimer is advanced by its delay.
 * Opening with false leaves the product cache building in the background until AwaitCache. Loops
 * that open one window per case tear down the dialog, the actions and the application, in that
 * order, before the next OpenWindow.
 */
#include "core/TextCodec.h"
#include "presenters/MainDialogLayout.h"
#include "search/ListSorting.h"
#include "tests/presenters/WindowTestSupport.h"
#include "tests/support/AppInternals.h"
#include "tests/support/DatabaseTest.h"
#include "tests/support/HostileTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace ovl {
namespace {

using test::Backend;

// Ingredient id found through LocalRowOf and LocalItemData; the tests expect the "choc" filter to
// list it and assert that it has a row.
constexpr int kChocolateIngredient = 8; // "Chocolat noir 70%", code CHO-070

// Adds nothing to WindowTest; its parameter is the database backend, read with GetParam where a
// test applies to one backend only.
class MainDialogTest : public test::WindowTest {};

TEST_P(MainDialogTest, FirstStartUsesTheDefaults) {
    OpenWindow();
    // These widths, headings, sort keys and filter mode are the first-start defaults; the restart
    // test shows that values saved by OnDestroy replace them.
    EXPECT_EQ(m_c->refList.m_widths, (std::vector<int>{75, 235, 90, 85, 90, 75}));
    EXPECT_EQ(m_c->localList.m_widths, (std::vector<int>{275, 100}));
    EXPECT_EQ(m_c->refList.m_headings[1], "Nom");
    EXPECT_EQ(m_c->refList.m_headings[4], "Mise \xE0 jour");
    // A sort key is the column index plus one, negative for descending: 2 sorts products by column
    // 1 ascending, and 1 sorts ingredients by column 0.
    EXPECT_EQ(m_pDialog->m_nRefSortKey, 2);
    EXPECT_EQ(m_pDialog->m_nLocalSortKey, 1);
    EXPECT_TRUE(m_pDialog->m_bStrictSupplierFilter);
    EXPECT_EQ(m_c->refList.m_selectedBk, ui::Colour::Rgb(122, 186, 242));
    EXPECT_EQ(m_c->refCount.m_text, "0 produit trouv\xE9.");
    EXPECT_EQ(m_c->localCount.m_text, "0 produit trouv\xE9.");
    EXPECT_EQ(m_c->refList.GetRowCount(), 0);
    // Every action button stays disabled until a product or an ingredient is chosen.
    for (auto* button : {&m_c->importButton, &m_c->clearButton, &m_c->reportButton,
                         &m_c->createButton})
        EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(m_c->status.m_text, "Connect\xE9. : " + m_pApp->ServerName());
    EXPECT_EQ(m_c->status.m_colour, ui::Colour::Rgb(0, 192, 0));
    // rfind at position 0 is a prefix check, because the title may end with a data-source suffix.
    EXPECT_EQ(m_host.m_strTitle.rfind("Ovalane - Importation des valeurs nutritionnelles : " +
                                          m_pApp->ServerName(),
                                      0),
              0u);
    // Selection made before: the notice runs instead of the selection.
    EXPECT_EQ(m_host.m_nNotices, 1);
    // The supplier selection does not open because its setting already counts as done; the next
    // test clears that setting to force it.
    EXPECT_EQ(m_host.m_nSupplierSelections, 0);
    EXPECT_TRUE(m_messages.m_messages.empty());
}

TEST_P(MainDialogTest, FirstRunOpensTheSupplierSelectionUntilItIsConfirmed) {
    // With the setting cleared the window asks for a supplier selection; the host refuses, so the
    // setting stays 0 and the next window asks again.
    m_settings.WriteInt("Config", "Prov. Selection Done", 0);
    m_host.m_bSupplierOk = false;
    OpenWindow();
    EXPECT_EQ(m_host.m_nSupplierSelections, 1);
    EXPECT_EQ(m_settings.GetInt("Config", "Prov. Selection Done", -1), 0);

    // Accepting with a non-strict choice stores 1 and turns the strict supplier filter off.
    m_host.m_bSupplierOk = true;
    m_host.m_bStrictChoice = false;
    MakeDialog();
    EXPECT_EQ(m_host.m_nSupplierSelections, 2);
    EXPECT_EQ(m_settings.GetInt("Config", "Prov. Selection Done", -1), 1);
    EXPECT_FALSE(m_pDialog->m_bStrictSupplierFilter);

    // With the setting now 1, the third window skips the selection and runs the notice instead,
    // the first notice of this test.
    MakeDialog();
    EXPECT_EQ(m_host.m_nSupplierSelections, 2);
    EXPECT_EQ(m_host.m_nNotices, 1);
}

TEST_P(MainDialogTest, SearchRunsOnceTheTypingPausesAndFollowsTheLengthAndPrefixRules) {
    OpenWindow();
    // Each change restarts the timer, so "ch" followed at once by "chocolat" runs one search, for
    // the last text only.
    m_c->name.SetText("ch");
    m_c->name.SetText("chocolat");
    EXPECT_TRUE(m_c->searchTimer.IsRunning());
    // One millisecond short of the delay nothing has run; the last millisecond fires the search
    // and stops the timer.
    m_c->searchTimer.Advance(199);
    EXPECT_EQ(m_c->refList.GetRowCount(), 0);
    m_c->searchTimer.Advance(1);
    EXPECT_FALSE(m_c->searchTimer.IsRunning());
    EXPECT_EQ(m_c->refList.GetRowCount(), 10);
    // Ten rows give the plural count text, unlike the singular form shown for 0 at first start.
    EXPECT_EQ(m_c->refCount.m_text, "10 produits trouv\xE9s.");

    struct Case {
        const char* name;
        bool found;
        const char* startsWith; // every row's folded name starts with it, when given
    };
    // A name of one character runs no search; a trailing "*" asks for names that start with the
    // rest; other text is matched anywhere in the name.
    const Case cases[] = {
        {"c", false, nullptr},               // one character: no search
        {"noir", true, nullptr},             // anywhere in the name
        {"noir*", false, nullptr},           // no name starts with it
        {"CHOCOLAT NOIR*", true, "CHOCOLAT NOIR"},
        {"r*", false, nullptr},              // one letter and "*": both searched anywhere
    };
    for (const Case& c : cases) {
        Search(c.name);
        EXPECT_EQ(m_c->refList.GetRowCount() > 0, c.found) << c.name;
        // SearchKey folds the letter case of the cell, which is why the expected prefix is written
        // in capitals.
        for (int row = 0; c.startsWith && row < m_c->refList.GetRowCount(); ++row)
            EXPECT_EQ(SearchKey(RefCell(row, 1)).rfind(c.startsWith, 0), 0u) << RefCell(row, 1);
    }

    // A single character with a category chosen searches.
    Search("c");
    // A chosen category lets a one-character name search; row 0 of the category box is used.
    ASSERT_GT(m_c->category.GetCount(), 0);
    m_c->category.Select(0);
    // The handler is called after the combo selection, which arms the timer as typing does, so
    // advancing by 200 runs the search.
    m_pDialog->OnSearchInputChanged();
    m_c->searchTimer.Advance(200);
    EXPECT_GT(m_c->refList.GetRowCount(), 0);
    // With rows present, a count that does not hold the singular one-row text means more than one
    // row came back.
    EXPECT_EQ(m_c->refCount.m_text.find("1 produit trouv\xE9."), std::string::npos);
}

TEST_P(MainDialogTest, StrictFilterLeavesOutSuppliersThatAreNotSelected) {
    OpenWindow();
    // The demo installation has not selected this enabled supplier.
    m_c->source.SetText("Pastificio");
    // With the strict filter on, the products of a supplier not in the selection are left out
    // altogether.
    m_c->searchTimer.Advance(200);
    EXPECT_EQ(m_c->refList.GetRowCount(), 0);
    // Turning strict filtering off and calling the input handler reruns the same search; the first
    // row's supplier column then names that supplier.
    m_pDialog->m_bStrictSupplierFilter = false;
    m_pDialog->OnSearchInputChanged();
    m_c->searchTimer.Advance(200);
    EXPECT_GT(m_c->refList.GetRowCount(), 0);
    EXPECT_EQ(RefCell(0, 0), "Pastificio Bellini S.p.A.");
}

TEST_P(MainDialogTest, SupplierComboKeepsSelectedSuppliersWhoseNameHoldsTheText) {
    OpenWindow();
    const int all = m_c->supplier.GetCount();
    ASSERT_GT(all, 2);
    // m_strEdit is written directly and the handler is called, standing for "fro" typed into the
    // combo's edit field.
    m_c->supplier.m_strEdit = "fro";
    m_pDialog->OnSupplierTextEdited();
    // Only one selected supplier's name holds "fro", and the match ignores the case of the typed
    // text.
    ASSERT_EQ(m_c->supplier.GetCount(), 1);
    EXPECT_EQ(m_c->supplier.GetItemText(0), "Fromagerie B\xE9rard");
    EXPECT_EQ(m_c->supplier.GetEditText(), "fro");
    // Narrowing keeps the typed text but selects no item, so no supplier is chosen yet.
    EXPECT_EQ(m_c->supplier.GetSelectedData(), -1);
    EXPECT_FALSE(m_c->searchTimer.IsRunning()); // narrowing starts no search
}

TEST_P(MainDialogTest, HeaderClicksChangeTheKeyAndTheOrder) {
    OpenWindow();
    Search("chocolat");
    struct Click {
        int column;
        int key;
    };
    // Starting from key 2: column 1 again flips it to -2; column 0 gives 1, and a second click -1;
    // column 9, past the six columns, leaves -1; column 4 gives 5, dates ascending.
    for (const Click& click : {Click{1, -2}, Click{0, 1}, Click{0, -1}, Click{9, -1}, Click{4, 5}}) {
        m_pDialog->OnRefHeaderClick(click.column);
        EXPECT_EQ(m_pDialog->m_nRefSortKey, click.key) << click.column;
    }
    // Dates compare as dates, ascending.
    for (int row = 1; row < m_c->refList.GetRowCount(); ++row) {
        // Cells are dd/mm/yyyy; ymd reorders them to yyyymmdd so that string order is date order;
        // an empty date stays empty, so the check expects empty dates before the others.
        const std::string a = RefCell(row - 1, 4), b = RefCell(row, 4);
        const auto ymd = [](const std::string& d) {
            return d.empty() ? d : d.substr(6) + d.substr(3, 2) + d.substr(0, 2);
        };
        EXPECT_LE(ymd(a), ymd(b)) << a << " / " << b;
    }
    // The local list starts at key 1, so its column 1 gives 2 and a repeated click -2.
    m_pDialog->OnLocalHeaderClick(1);
    EXPECT_EQ(m_pDialog->m_nLocalSortKey, 2);
    m_pDialog->OnLocalHeaderClick(1);
    EXPECT_EQ(m_pDialog->m_nLocalSortKey, -2);
}

TEST_P(MainDialogTest, TheMarkFollowsItsItemThroughEverySortAndTheImportStillWorks) {
    OpenWindow();
    Search("chocolat");
    FilterLocal("choc");
    // With no row marked, a sort marks none.
    m_pDialog->OnRefHeaderClick(1);
    m_pDialog->OnLocalHeaderClick(0);
    EXPECT_EQ(m_c->refList.GetSelectionMark(), -1);
    EXPECT_EQ(m_c->localList.GetSelectionMark(), -1);

    // Product row 3 and the chocolate ingredient are marked, which enables the import; it must
    // still reach both items after the twelve sorts below.
    ClickProduct(3);
    const std::int32_t productId = m_pDialog->RefItemData(3);
    const int ingredientRow = LocalRowOf(kChocolateIngredient);
    ASSERT_GE(ingredientRow, 0);
    ClickIngredient(ingredientRow);
    ASSERT_TRUE(m_c->importButton.IsEnabled());

    struct HeaderClick {
        bool reference;
        int column;
    };
    // Repeated columns sort the same rows both ways, and clicks on local headers must leave the
    // product mark in place too.
    const HeaderClick clicks[] = {{true, 0},  {true, 1},  {true, 1},  {true, 2},
                                  {true, 3},  {true, 4},  {true, 4},  {true, 5},
                                  {false, 0}, {false, 0}, {false, 1}, {false, 1}};
    for (const HeaderClick& click : clicks) {
        SCOPED_TRACE((click.reference ? "reference column " : "local column ") +
                     std::to_string(click.column));
        if (click.reference)
            m_pDialog->OnRefHeaderClick(click.column);
        else
            m_pDialog->OnLocalHeaderClick(click.column);
        const int refMark = m_c->refList.GetSelectionMark();
        const int localMark = m_c->localList.GetSelectionMark();
        // The mark is a row index; mapping it back through RefItemData and LocalItemData shows
        // that the same items stay marked after each reorder.
        EXPECT_EQ(m_pDialog->RefItemData(refMark), productId);
        EXPECT_EQ(m_pDialog->LocalItemData(localMark), kChocolateIngredient);
        // The marked rows are scrolled into view.
        EXPECT_EQ(m_c->refList.m_nShownRow, refMark);
        EXPECT_EQ(m_c->localList.m_nShownRow, localMark);
    }
    const std::string valuesBefore = m_c->ingPane.m_text;
    m_pDialog->OnImport();
    // The import reached the ingredient: its pane shows what the product gave it.
    EXPECT_NE(m_c->ingPane.m_text, valuesBefore);
    // Compare gives the mark these two items now deserve, and the window's mark label must agree
    // with it.
    const auto compared = m_pActions->Compare(productId, kChocolateIngredient);
    ASSERT_TRUE(compared);
    EXPECT_EQ(m_c->mark.m_text, compared->mark.m_strMark);
    // gtest evaluates a streamed message only when the check fails, so m_messages[0] is read only
    // when at least one message exists.
    EXPECT_TRUE(m_messages.m_messages.empty()) << m_messages.m_messages[0];
}

// A new search or filter is shown from its first row wherever the last one was scrolled; a
// sort of the same rows keeps the marked row in view instead.
TEST_P(MainDialogTest, NewRowsShowFromTheFirstAndASortShowsTheMarkedRow) {
    OpenWindow();
    // Each case bundles one list with the actions that fill it, mark a row, sort it by name and
    // map a row to its item, so both lists go through the same checks.
    const struct {
        const char* what;
        const test::MemoryListView& list;
        std::function<void(const std::string&)> fill;
        std::function<void(int)> click;
        std::function<void()> sortByName;
        std::function<std::int32_t(int)> itemOf;
        const char* first;
        const char* again;
    } cases[] = {
        {"products", m_c->refList, [&](const std::string& text) { Search(text); },
         [&](int row) { ClickProduct(row); }, [&] { m_pDialog->OnRefHeaderClick(1); },
         [&](int row) { return m_pDialog->RefItemData(row); }, "chocolat", "noir"},
        {"ingredients", m_c->localList, [&](const std::string& text) { FilterLocal(text); },
         [&](int row) { ClickIngredient(row); }, [&] { m_pDialog->OnLocalHeaderClick(0); },
         [&](int row) { return m_pDialog->LocalItemData(row); }, "-0", "le"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.fill(c.first);
        ASSERT_GT(c.list.GetRowCount(), 2);
        c.click(0);
        const std::int32_t item = c.itemOf(0);
        // Both lists start ascending on their name column, so this click reverses the order and
        // row 0's item moves down, which is why the mark must end above 0.
        c.sortByName();
        ASSERT_GT(c.list.GetSelectionMark(), 0);
        EXPECT_EQ(c.itemOf(c.list.GetSelectionMark()), item);
        EXPECT_EQ(c.list.m_nShownRow, c.list.GetSelectionMark());

        // A new fill clears the mark and shows row 0, even though the sort had scrolled to the
        // marked row.
        c.fill(c.again);
        EXPECT_GT(c.list.GetRowCount(), 0);
        EXPECT_EQ(c.list.GetSelectionMark(), -1);
        EXPECT_EQ(c.list.m_nShownRow, 0);
    }
}

TEST_P(MainDialogTest, TheImportedValuesShowBeforeTheLegalNamesUpdateAndItsBox) {
    OpenWindow();
    // Local label 3 differs from the central one only by its accents: the import asks.
    auto central = m_pDatabases->Central().Connect();
    // QueryRows joins columns with '|'; atoi reads the leading ID, the first product with legal
    // name 3 and a non-null REFFAB.
    const std::string found = test::QueryRows(
        *central, "SELECT ID, REFFAB FROM OVLNUTRIPROD WHERE DENOMLEGID=3 AND REFFAB IS NOT NULL "
                  "ORDER BY ID");
    const std::int32_t productId = std::atoi(found.c_str());
    ASSERT_GT(productId, 0) << found;
    auto local = m_pDatabases->Local().Connect();
    const std::string name =
        test::QueryRows(*local, "SELECT NAME_1 FROM Ingredients WHERE INGRED_ID=6");
    // The filter below uses the name's first four characters, so the first field must be at least
    // that long.
    ASSERT_GE(name.find('|'), 4u) << name;

    // Strict filtering is turned off so that the product's supplier cannot hide it.
    m_pDialog->m_bStrictSupplierFilter = false;
    // The second field of the row, the REFFAB value, is what the code input searches for.
    const std::size_t codeStart = found.find('|') + 1;
    const std::string code = found.substr(codeStart, found.find('|', codeStart) - codeStart);
    m_c->code.SetText(code);
    // Advancing by the search delay runs the code search; the loop then finds the queried
    // product's row among the results.
    m_c->searchTimer.Advance(ui::CovlnutriimportDlg::kSearchDelayMs);
    int productRow = -1;
    for (int row = 0; row < m_c->refList.GetRowCount(); ++row)
        if (m_pDialog->RefItemData(row) == productId)
            productRow = row;
    ASSERT_GE(productRow, 0) << code;
    ClickProduct(productRow);
    FilterLocal(name.substr(0, 4));
    ASSERT_GE(LocalRowOf(6), 0);
    ClickIngredient(LocalRowOf(6));
    const std::string valuesBefore = m_c->ingPane.m_text;

    std::string paneAtUpdateBox, markAtUpdateBox;
    // m_onShow runs as each box opens, so it records the pane and the mark at the moment the
    // update box appears, before OnImport returns.
    m_messages.m_onShow = [&](const test::RecordedMessage& message) {
        if (message.text.find("mises \xE0 jour, vous") != std::string::npos) {
            paneAtUpdateBox = m_c->ingPane.m_text;
            markAtUpdateBox = m_c->mark.m_text;
        }
    };
    // Answering yes to the first box, the question about accents, lets the import go on to the
    // update box.
    m_messages.m_bAnswer = true;
    m_pDialog->OnImport();
    ASSERT_EQ(m_messages.m_messages.size(), 2u);
    EXPECT_EQ(m_messages.m_messages[0].icon, MessageIcon::Question);
    EXPECT_NE(m_messages.m_messages[1].text.find("mises \xE0 jour, vous"), std::string::npos)
        << m_messages.m_messages[1];
    // The pane already holds the imported values when the update box opens, and nothing changes it
    // afterwards.
    EXPECT_NE(paneAtUpdateBox, valuesBefore);
    EXPECT_EQ(paneAtUpdateBox, m_c->ingPane.m_text);
    EXPECT_EQ(markAtUpdateBox, m_c->mark.m_text);
}

TEST_P(MainDialogTest, PanesMarkAndButtonsFollowEachEvent) {
    OpenWindow();
    Search("chocolat noir 70*");
    FilterLocal("choc");
    const int ingredientRow = LocalRowOf(kChocolateIngredient);
    ASSERT_GE(ingredientRow, 0);
    EXPECT_FALSE(m_c->createButton.IsEnabled()); // no product shown yet

    // A clicked product fills its pane, copies its name cell to the clipboard and enables report
    // and creation; import also needs an ingredient.
    ClickProduct(0);
    EXPECT_FALSE(m_c->refPane.m_text.empty());
    EXPECT_EQ(m_c->clipboard.m_text, RefCell(0, 1));
    EXPECT_FALSE(m_c->importButton.IsEnabled()); // no ingredient chosen
    EXPECT_TRUE(m_c->reportButton.IsEnabled());
    EXPECT_TRUE(m_c->createButton.IsEnabled());
    EXPECT_EQ(m_c->mark.m_text, ""); // one pane empty

    ClickIngredient(ingredientRow);
    EXPECT_TRUE(m_c->importButton.IsEnabled());
    EXPECT_TRUE(m_c->clearButton.IsEnabled());
    // "<>" in red marks two panes whose values differ.
    EXPECT_EQ(m_c->mark.m_text, "<>");
    EXPECT_EQ(m_c->mark.m_colour, ui::Colour::Rgb(192, 0, 0));

    // After the import both panes agree: "=" in the default colour, with m_bValuesDiffer cleared
    // and clearing still enabled.
    m_pDialog->OnImport();
    EXPECT_EQ(m_c->mark.m_text, "=");
    EXPECT_FALSE(m_pDialog->m_bValuesDiffer);
    EXPECT_TRUE(m_c->mark.m_colour.isDefault);
    EXPECT_EQ(m_c->ingPane.m_text, m_c->refPane.m_text);
    EXPECT_TRUE(m_c->clearButton.IsEnabled());

    // Clearing disables its own button, and the panes differ again.
    m_pDialog->OnClear();
    EXPECT_FALSE(m_c->clearButton.IsEnabled());
    EXPECT_EQ(m_c->mark.m_text, "<>");

    // A refill selects no ingredient.
    FilterLocal("chocolat");
    EXPECT_EQ(m_c->ingPane.m_text, "");
    EXPECT_EQ(m_c->mark.m_text, "");
    EXPECT_FALSE(m_c->importButton.IsEnabled());
    EXPECT_FALSE(m_c->clearButton.IsEnabled());
    // One character keeps the list and disables creation.
    const int rows = m_c->localList.GetRowCount();
    // "c" is under the two characters a filter needs, so the list keeps its rows.
    FilterLocal("c");
    EXPECT_EQ(m_c->localList.GetRowCount(), rows);
    EXPECT_FALSE(m_c->createButton.IsEnabled());

    // The reset empties every input, the list and the product pane.
    m_pDialog->OnReset();
    EXPECT_EQ(m_c->name.m_text, "");
    EXPECT_EQ(m_c->refList.GetRowCount(), 0);
    EXPECT_EQ(m_c->refPane.m_text, "");
    EXPECT_FALSE(m_c->reportButton.IsEnabled());
    EXPECT_TRUE(m_messages.m_messages.empty());
}

TEST_P(MainDialogTest, PaneTooltipsShowTheAllergenLists) {
    OpenWindow();
    // With no product chosen the product pane has no tooltip, while buttons have a fixed help
    // text.
    EXPECT_EQ(m_pDialog->TooltipFor(ui::main_ids::kRefPane).text, "");
    EXPECT_EQ(m_pDialog->TooltipFor(ui::main_ids::kReport).text,
              "Signaler une erreur sur ce produit.");
    Search("chocolat");
    ClickProduct(0);
    const auto tip = m_pDialog->TooltipFor(ui::main_ids::kRefPane);
    EXPECT_EQ(tip.title, "Allerg\xE8nes");
    // The tooltip starts with the product's allergens from m_strRefAllergens, then a blank line
    // before the traces part.
    EXPECT_EQ(tip.text.rfind("Contient : " + m_pDialog->m_strRefAllergens +
                                 "\r\n\r\nPeut contenir des traces de : ",
                             0),
              0u);
}

TEST_P(MainDialogTest, ReportNeedsAProductAndIsDisabledOnceSent) {
    OpenWindow();
    // Reporting with no product only beeps.
    m_pDialog->OnReport();
    EXPECT_EQ(m_host.m_nBeeps, 1);
    Search("chocolat");
    ClickProduct(2);
    m_pDialog->OnReport();
    // The host receives the product's id and its name cell, and the button is then disabled.
    EXPECT_EQ(m_host.m_nReportedProduct, m_pDialog->RefItemData(2));
    EXPECT_EQ(m_host.m_strReportedName, RefCell(2, 1));
    EXPECT_FALSE(m_c->reportButton.IsEnabled());
}

TEST_P(MainDialogTest, QuittingAsksFirst) {
    OpenWindow();
    // The quit question is answered no, so the window stays open.
    m_messages.m_bAnswer = false;
    m_pDialog->OnCloseRequest();
    EXPECT_FALSE(m_host.m_bEnded);
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0].text, "Voulez-vous vraiment quitter l'application ?");
    // Refusing the terms in the review withdraws them and asks too.
    m_host.m_bAcceptTerms = false;
    m_pDialog->OnSystemCommand(ui::kCmdTerms);
    // Refusing the terms adds one more question, again answered no, so the window still does not
    // end.
    EXPECT_EQ(m_messages.m_messages.size(), 2u);
    EXPECT_FALSE(m_host.m_bEnded);
    // A yes answer ends the window.
    m_messages.m_bAnswer = true;
    m_pDialog->OnCloseRequest();
    EXPECT_TRUE(m_host.m_bEnded);
}

TEST_P(MainDialogTest, MaintenanceAtResetEndsTheWindow) {
    OpenWindow();
    // The status row written in the central database makes the next reset show one information box
    // and end the window.
    m_pDatabases->Central().Connect()->ExecuteDirect(
        "UPDATE OVLSTATUS SET VARINTVALUE=1 WHERE VARID=1");
    m_pDialog->OnReset();
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(m_host.m_bEnded);
}

TEST_P(MainDialogTest, WidthsAndSortKeysSurviveARestart) {
    OpenWindow();
    // Ref column 2 and local column 0 are resized; ref column 2 is sorted twice (3, then -3) and
    // local column 1 once (2).
    m_c->refList.SetColumnSize(2, 140);
    m_c->localList.SetColumnSize(0, 222);
    m_pDialog->OnRefHeaderClick(2);
    m_pDialog->OnRefHeaderClick(2);
    m_pDialog->OnLocalHeaderClick(1);
    // OnDestroy stores the widths and keys, and the next dialog reads them back instead of the
    // defaults.
    m_pDialog->OnDestroy();
    MakeDialog();
    EXPECT_EQ(m_c->refList.m_widths, (std::vector<int>{75, 235, 140, 85, 90, 75}));
    EXPECT_EQ(m_c->localList.m_widths, (std::vector<int>{222, 100}));
    EXPECT_EQ(m_pDialog->m_nRefSortKey, -3);
    EXPECT_EQ(m_pDialog->m_nLocalSortKey, 2);
}

TEST_P(MainDialogTest, CreationImportsIntoTheNewIngredientInAnotherLanguage) {
    // An English-speaking user: the list shows English names, the filter is the French one.
    m_pDatabases->Local().Connect()->ExecuteDirect("UPDATE Utilisateurs SET LANGUE=1");
    OpenWindow();
    ASSERT_EQ(m_pApp->Language(), 1);
    // Even the empty count is shown in the user's language.
    EXPECT_EQ(m_c->refCount.m_text, "found product 0");
    Search("chocolat");
    ClickProduct(0);
    const std::int32_t productId = m_pDialog->RefItemData(0);
    // The callback takes the place of the creation dialog: it names the ingredient in five
    // languages, indexed 0 to 4, and returns its id and French name, or nullopt when creation
    // fails.
    m_host.m_create = [&](std::int32_t id) -> std::optional<ui::CreatedIngredient> {
        ImportContext context = m_pActions->MakeImportContext();
        CIngredientCreation creation(context, id);
        creation.LoadProduct();
        const char* names[5] = {"Chocolat d'essai", "Test chocolate", "Testschokolade",
                                "Chocolate de prueba", "Cioccolato di prova"};
        for (int language = 0; language < 5; ++language)
            creation.SetName(language, names[language]);
        if (!m_pActions->CreateIngredient(creation))
            return std::nullopt;
        return ui::CreatedIngredient{creation.GetNewIngredientId(), creation.GetFrenchName()};
    };
    // The window then sets the local filter to the French name and imports the product into the
    // new ingredient.
    m_pDialog->OnCreateIngredient();
    EXPECT_EQ(m_host.m_nCreateProduct, productId);
    EXPECT_EQ(m_c->localFilter.m_text, "Chocolat d'essai");
    EXPECT_EQ(m_pDialog->m_strLocalFilter, "Chocolat d'essai");
    EXPECT_FALSE(m_c->localListTimer.IsRunning());    // the window's own write arms no refresh
    EXPECT_EQ(m_c->localList.GetSelectionMark(), -1); // the English list does not show it
    EXPECT_EQ(m_c->mark.m_text, "=");
    EXPECT_EQ(m_c->ingPane.m_text, m_c->refPane.m_text);
    EXPECT_TRUE(m_messages.m_messages.empty()) << m_messages.m_messages[0];
}

TEST_P(MainDialogTest, HostileInputBreaksNoQuery) {
    OpenWindow();
    // Quotes, SQL wildcards, backslashes, a 300-character text and a lone high byte, with the
    // shared hostile texts, go through every search input, the local filter and the supplier
    // combo.
    std::vector<std::string> inputs = {"'",       "%",    "\\",          "O'Br%_i\\en", "%039",
                                       "\"x\" --", "\xE9", std::string(300, 'a'), "a'); DROP"};
    for (const test::HostileText& hostile : test::HostileTexts())
        inputs.push_back(hostile.text);
    for (const std::string& text : inputs) {
        for (test::MemoryTextField* field : {&m_c->name, &m_c->code, &m_c->source}) {
            // Fields are set in turn and earlier ones keep the text, so each search combines them.
            field->SetText(text);
            m_c->searchTimer.Advance(200);
        }
        FilterLocal(text);
        m_c->supplier.m_strEdit = text;
        m_pDialog->OnSupplierTextEdited();
        // A database error shows as a message box, as the error test below confirms, so an empty
        // recorder means every query took the text.
        EXPECT_TRUE(m_messages.m_messages.empty()) << text << ": " << m_messages.m_messages[0];
    }
    // Apostrophes reach names stored with "%039".
    FilterLocal("d'olive");
    // Exactly one local name holds this text.
    ASSERT_EQ(m_c->localList.GetRowCount(), 1);
    EXPECT_EQ(LocalCell(0, 0), "Huile d'olive vierge extra");
}

TEST_P(MainDialogTest, ASearchTypedDuringTheBackgroundBuildShowsItsRowsOnceItIsDone) {
    // false leaves the product cache building in the background; cacheTimer runs until the build
    // is done.
    OpenWindow(false);
    EXPECT_NE(m_pApp->ProdCacheLoad(), nullptr);
    EXPECT_EQ(m_c->status.m_text.rfind("Chargement des produits", 0), 0u) << m_c->status.m_text;
    EXPECT_TRUE(m_c->cacheTimer.IsRunning());
    Search("chocolat");
    EXPECT_EQ(m_c->refList.GetRowCount(), 0); // the window did not wait
    // The window opened no busy state while the build went on.
    EXPECT_EQ(m_host.m_nBusyDepth, 0);
    // Once the build is done the window clears the load, stops the timer, restores the status and
    // runs the search typed meanwhile.
    AwaitCache();
    EXPECT_EQ(m_pApp->ProdCacheLoad(), nullptr);
    EXPECT_FALSE(m_c->cacheTimer.IsRunning());
    EXPECT_EQ(m_c->status.m_text, "Connect\xE9. : " + m_pApp->ServerName());
    ASSERT_EQ(m_c->refList.GetRowCount(), 10);
    EXPECT_EQ(m_c->refCount.m_text, "10 produits trouv\xE9s.");
    // The same rows, in the same order, as the search run again on the cache now in place.
    std::vector<std::string> shown;
    for (int row = 0; row < 10; ++row)
        shown.push_back(RefCell(row, 1) + "|" + RefCell(row, 2));
    Search("chocolat");
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(RefCell(row, 1) + "|" + RefCell(row, 2), shown[static_cast<size_t>(row)]);
    // The window's thread built nothing itself.
    EXPECT_TRUE(m_host.m_progress.m_updates.empty());
    EXPECT_TRUE(m_messages.m_messages.empty());
}

TEST_P(MainDialogTest, NoCountIsClaimedUntilTheBackgroundBuildIsDone) {
    OpenWindow(false);
    ASSERT_NE(m_pApp->ProdCacheLoad(), nullptr);
    // During the build the count stays blank rather than claiming zero products.
    EXPECT_EQ(m_c->refCount.m_text, "");
    Search("chocolat");
    EXPECT_EQ(m_c->refList.GetRowCount(), 0);
    EXPECT_EQ(m_c->refCount.m_text, "") << "no product could be searched yet";
    AwaitCache();
    EXPECT_EQ(m_c->refCount.m_text, "10 produits trouv\xE9s.");
}

TEST_P(MainDialogTest, AnEmptySearchDuringTheBuildWaitsForNothing) {
    OpenWindow(false);
    Search("c"); // too short: nothing to run once the cache is there
    AwaitCache();
    // After the build the short search leaves the list empty with the zero count.
    EXPECT_EQ(m_c->refList.GetRowCount(), 0);
    EXPECT_EQ(m_c->refCount.m_text, "0 produit trouv\xE9.");
}

TEST_P(MainDialogTest, AFailedBackgroundBuildIsShownAndTheNextSearchBuildsHere) {
    // The application starts first so that a central table can be renamed before the window starts
    // its background build.
    StartApp();
    ASSERT_TRUE(m_pApp);
    auto central = m_pDatabases->Central().Connect();
    central->ExecuteDirect("ALTER TABLE OVLNUTRIPROD_FR RENAME TO GONE_FR");
    MakeDialog(false);
    Search("chocolat");
    AwaitCache();
    // The failed build shows one message naming the missing table; the status is restored and the
    // load is cleared.
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_NE(m_messages.m_messages[0].text.find("OVLNUTRIPROD_FR"), std::string::npos)
        << m_messages.m_messages[0];
    EXPECT_EQ(m_c->status.m_text, "Connect\xE9. : " + m_pApp->ServerName());
    EXPECT_EQ(m_c->refList.GetRowCount(), 0);
    EXPECT_EQ(m_pApp->ProdCacheLoad(), nullptr);

    // With the table back, the next search builds the cache on the window's thread and reports its
    // progress through the host.
    central->ExecuteDirect("ALTER TABLE GONE_FR RENAME TO OVLNUTRIPROD_FR");
    Search("chocolat");
    EXPECT_EQ(m_c->refList.GetRowCount(), 10);
    // Built on the window's thread, with the host's progress bar.
    ASSERT_FALSE(m_host.m_progress.m_updates.empty());
    // The last progress update carries the number of products in the finished cache.
    EXPECT_EQ(m_host.m_progress.m_updates.back().first,
              static_cast<std::size_t>(m_pApp->Caches().ProdCache().GetCount()));
    // Still only the message from the failed build.
    EXPECT_EQ(m_messages.m_messages.size(), 1u);
}

TEST_P(MainDialogTest, ClosingTheWindowDuringTheBuildEndsTheBuild) {
    OpenWindow(false);
    Search("chocolat");
    // Destroying the window ends the build and stops its timer.
    m_pDialog->OnDestroy();
    EXPECT_EQ(m_pApp->ProdCacheLoad(), nullptr);
    EXPECT_FALSE(m_c->cacheTimer.IsRunning());
    // The next window starts it again.
    MakeDialog();
    Search("chocolat");
    EXPECT_EQ(m_c->refList.GetRowCount(), 10);
}

TEST_P(MainDialogTest, ADatabaseErrorIsShownAndTheWindowStaysOpen) {
    OpenWindow();
    // The renamed local table makes the next local filter query fail.
    m_pDatabases->Local().Connect()->ExecuteDirect("ALTER TABLE Ingredients RENAME TO Gone");
    FilterLocal("choc");
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0].icon, MessageIcon::Error);
    EXPECT_NE(m_messages.m_messages[0].text.find("Ingredients"), std::string::npos)
        << m_messages.m_messages[0];
    EXPECT_FALSE(m_host.m_bEnded);
    // The busy depth is back to 0, so the failed query left no busy state open.
    EXPECT_EQ(m_host.m_nBusyDepth, 0);
    // The search still works.
    Search("chocolat");
    EXPECT_EQ(m_c->refList.GetRowCount(), 10);
}

TEST_P(MainDialogTest, TheTitleNamesTheServerEditionAndAnotherDataSource) {
    if (GetParam() != Backend::Sqlite)
        GTEST_SKIP() << "the local data-source names are those of the SQLite file";
    // The owner entry adds the server edition to the base title; the multi-server entry adds a
    // data-source suffix after the server name; the last case adds both.
    const std::string owner = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnel\\Ovalane\\ovl\\Propri\xC3\xA9"
                              "taire\\R\xC3\xA9seau]\n\"Type\"=dword:00000001\n";
    const std::string multiSrv = "[HKEY_CURRENT_USER\\Software\\Varnel\\Ovalane\\ovl\\MultiSrv]\n"
                                 "\"Srv DB subname\"=\"Site2\"\n";
    const struct {
        std::string registry;
        std::string base;
        std::string suffix;
    } cases[] = {
        {"", "Ovalane - Importation des valeurs nutritionnelles", ""},
        {owner, "Ovalane - Importation des valeurs nutritionnelles (SRV)", ""},
        {multiSrv, "Ovalane - Importation des valeurs nutritionnelles", " (OVLSRVSite2)"},
        {owner + multiSrv, "Ovalane - Importation des valeurs nutritionnelles (SRV)",
         " (OVLSRVSite2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registry);
        m_pDatabases->WriteRegistry(c.registry);
        OpenWindow();
        EXPECT_EQ(m_host.m_strTitle, c.base + " : " + m_pApp->ServerName() + c.suffix);
        // Tearing down in this order lets the next OpenWindow start a new application that reads
        // the next case's registry.
        m_pDialog->OnDestroy();
        m_pDialog.reset();
        m_pActions.reset();
        m_pApp->ShutDown();
        m_pApp.reset();
    }
}

TEST_P(MainDialogTest, TheStatusColourFollowsTheCentralEndpoint) {
    // Endpoints 0 and 2 give green, 1 orange and 3 black; m_clrStatus holds the same colour as the
    // label.
    const struct {
        int endpoint;
        ui::Colour colour;
    } cases[] = {{0, ui::Colour::Rgb(0, 192, 0)},
                 {1, ui::Colour::Rgb(255, 128, 0)},
                 {2, ui::Colour::Rgb(0, 192, 0)},
                 {3, ui::Colour::Rgb(0, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        // The endpoint is written before the window opens, and each case tears the application
        // down so the next one reads its own value.
        m_settings.WriteInt("Config", "Test Database", c.endpoint);
        OpenWindow();
        EXPECT_EQ(m_c->status.m_text, "Connect\xE9. : " + m_pApp->ServerName());
        EXPECT_EQ(m_c->status.m_colour, c.colour);
        EXPECT_EQ(m_pDialog->m_clrStatus, c.colour);
        m_pDialog->OnDestroy();
        m_pDialog.reset();
        m_pActions.reset();
        m_pApp->ShutDown();
        m_pApp.reset();
    }
}

TEST_P(MainDialogTest, TheStatusSaysNotConnectedInRedWhenTheCentralConnectionIsGone) {
    // The window shows the status again when the product cache arrives; the application is
    // found without its central connection at that moment.
    OpenWindow(false);
    // gone lives until the end of the test, so the central connection is withdrawn when AwaitCache
    // lets the window show its status again.
    test::CentralDbWithdrawn gone(*m_pApp);
    AwaitCache();
    EXPECT_EQ(m_c->status.m_text, "Non connect\xE9 !");
    EXPECT_EQ(m_c->status.m_colour, ui::Colour::Rgb(255, 0, 0));
    EXPECT_EQ(m_pDialog->m_clrStatus, ui::Colour::Rgb(255, 0, 0));
}

TEST_P(MainDialogTest, TheMenuHasItsFourEntriesAndRunsTheAboutBoxAndTheLegalNamesUpdate) {
    OpenWindow();
    const std::vector<ui::SystemMenuEntry> entries = m_pDialog->SystemMenuEntries();
    // Commands in menu order, with separators before the supplier selection and before the terms
    // entry.
    const struct {
        int command;
        std::string text;
        bool separatorBefore;
    } expected[] = {
        {32, "&S\xE9lection des fournisseurs...", true},
        {64, "Mise \xE0 jour des d\xE9nominations l\xE9gales de vente...", false},
        {48, "Afficher les conditions d'utilisation...", true},
        {16, "&\xC0 propos de ovlnutriimport...", false},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].command, expected[i].command) << i;
        EXPECT_EQ(entries[i].text, expected[i].text) << i;
        EXPECT_EQ(entries[i].separatorBefore, expected[i].separatorBefore) << i;
    }
    // The four low bits of a command are not part of it.
    m_pDialog->OnSystemCommand(ui::kCmdAbout | 0x3);
    EXPECT_EQ(m_host.m_nAbout, 1);
    // The legal-names command runs the update, shows its box and leaves no busy state open.
    m_pDialog->OnSystemCommand(ui::kCmdLegalNames);
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_NE(m_messages.m_messages[0].text.find("mises \xE0 jour, vous"), std::string::npos)
        << m_messages.m_messages[0];
    EXPECT_EQ(m_host.m_nBusyDepth, 0);
}

TEST_P(MainDialogTest, BothComboBoxesAreInAlphabeticalOrderWhateverTheLetterCase) {
    // Stored order puts capitals first; the boxes ignore the letter case.
    auto central = m_pDatabases->Central().Connect();
    // QueryRows returns the two ids separated by '|'; the substr calls cut each one out for the
    // updates below.
    const std::string ids = test::QueryRows(*central, "SELECT MIN(ID), MAX(ID) FROM OVLNUTRIGRP");
    const std::string first = ids.substr(0, ids.find('|'));
    const std::string last =
        ids.substr(first.size() + 1, ids.find('|', first.size() + 1) - first.size() - 1);
    // A small-letter name on the first group and a capital one on the last make byte order and
    // alphabetical order disagree.
    central->ExecuteDirect("UPDATE OVLNUTRIGRP SET NAME_FR='ail des ours' WHERE ID=" + first);
    central->ExecuteDirect("UPDATE OVLNUTRIGRP SET NAME_FR='Zeste' WHERE ID=" + last);
    OpenWindow();
    const auto items = [](const test::MemoryComboBox& box) {
        std::vector<std::string> texts;
        for (const auto& item : box.m_items)
            texts.push_back(item.first);
        return texts;
    };
    const auto isAlphabetical = [](const std::vector<std::string>& texts) {
        return std::is_sorted(texts.begin(), texts.end(),
                              [](const std::string& a, const std::string& b) {
                                  // SearchKey folds the case before the byte comparison, giving
                                  // the case-blind order both boxes must follow.
                                  return CompareBytes(SearchKey(a), SearchKey(b)) < 0;
                              });
    };
    const std::vector<std::string> categories = items(m_c->category);
    ASSERT_GE(categories.size(), 3u);
    EXPECT_EQ(categories.front(), "ail des ours");
    EXPECT_EQ(categories.back(), "Zeste");
    EXPECT_TRUE(isAlphabetical(categories)) << testing::PrintToString(categories);
    // Narrowing with empty text lists every selected supplier again.
    m_c->supplier.m_strEdit.clear();
    m_pDialog->OnSupplierTextEdited();
    const std::vector<std::string> suppliers = items(m_c->supplier);
    EXPECT_FALSE(suppliers.empty());
    EXPECT_TRUE(isAlphabetical(suppliers)) << testing::PrintToString(suppliers);
}

TEST_P(MainDialogTest, ACreationInTheUsersLanguageIsFoundMarkedAndImported) {
    OpenWindow();
    Search("chocolat");
    FilterLocal("choc");
    ClickProduct(0);
    m_host.m_create = [&](std::int32_t id) -> std::optional<ui::CreatedIngredient> {
        ImportContext context = m_pActions->MakeImportContext();
        CIngredientCreation creation(context, id);
        creation.LoadProduct();
        const char* names[5] = {"Chocolat d'essai", "Test chocolate", "Testschokolade",
                                "Chocolate de prueba", "Cioccolato di prova"};
        for (int language = 0; language < 5; ++language)
            creation.SetName(language, names[language]);
        if (!m_pActions->CreateIngredient(creation))
            return std::nullopt;
        return ui::CreatedIngredient{creation.GetNewIngredientId(), creation.GetFrenchName()};
    };
    // In the user's language the filtered list shows the new name, so the new row is marked,
    // scrolled into view and already imported.
    m_pDialog->OnCreateIngredient();
    const int marked = m_c->localList.GetSelectionMark();
    ASSERT_GE(marked, 0) << "the new row is not marked";
    EXPECT_EQ(LocalCell(marked, 0), "Chocolat d'essai");
    EXPECT_EQ(m_c->localList.m_nShownRow, marked);
    EXPECT_EQ(m_c->mark.m_text, "=");
    EXPECT_EQ(m_c->ingPane.m_text, m_c->refPane.m_text);
    EXPECT_TRUE(m_c->clearButton.IsEnabled());
    EXPECT_TRUE(m_messages.m_messages.empty()) << m_messages.m_messages[0];
}

// Runs every test of the fixture once per database backend.
OVL_INSTANTIATE_FOR_EVERY_BACKEND(MainDialogTest);

} // namespace
} // namespace ovl
