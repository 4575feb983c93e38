// The logic of the creation dialog on the demo databases, through in-memory controls. The
// demo's local ingredient 1 is "Beurre doux" in French.

#include "central/OvlNutriProdNamesSet.h"
#include "core/DatabaseErrorText.h"
#include "core/TextCodec.h"
#include "platform/FailureHook.h"
#include "platform/ODBCRecordset.h"
#include "presenters/CreateIngredientDlg.h"
#include "tests/presenters/WindowTestSupport.h"
#include "tests/support/DatabaseTest.h"

#include <array>

namespace ovl {
namespace {

// An id expected to match no product, so the dialog opens with nothing to propose.
constexpr std::int32_t kNoProduct = 999999;

using Names = std::array<std::string, 5>;

class CreateIngredientDlgTest : public test::WindowTest {
protected:
    // Starts the application if no test step has done so, then builds a new dialog logic over the
    // same in-memory controls. Each name field's change callback calls OnNameChanged with the
    // field's language index, so typing goes through the dialog's own path.
    void Open(std::int32_t productId) {
        if (!m_pApp)
            StartApp();
        ASSERT_TRUE(m_pApp) << "the start-up did not reach the window";
        std::array<ui::TextField*, 5> names{};
        for (std::size_t language = 0; language < names.size(); ++language) {
            names[language] = &m_names[language];
            // The lambda reads m_pLogic when it runs, not when it is made. Changes made by
            // OnInitDialog, and those after a later Open, therefore reach the logic that is
            // current at that moment.
            m_names[language].m_onChange = [this, language] {
                m_pLogic->OnNameChanged(static_cast<int>(language));
            };
        }
        m_pLogic = std::make_unique<ui::CCreateIngredientDlg>(
            *m_pActions,
            ui::CreateIngredientControls{m_product, m_supplier, m_reference, names, m_ok}, m_ending,
            productId);
        m_pLogic->OnInitDialog();
    }

    // Sets the five fields in language order. Each SetText fires that field's change callback,
    // which updates the OK button.
    void Type(const Names& names) {
        for (std::size_t language = 0; language < names.size(); ++language)
            m_names[language].SetText(names[language]);
    }

    Names ShownNames() const {
        Names shown;
        for (std::size_t language = 0; language < shown.size(); ++language)
            shown[language] = m_names[language].GetText();
        return shown;
    }

    // The first product with a name in each language.
    std::int32_t NamedProduct() {
        // Adds one "COL IS NOT NULL AND COL<>'' AND " clause per language. The trailing AND is
        // closed by "1=1" below: with FR alone the filter would read "FR IS NOT NULL AND FR<>''
        // AND 1=1".
        std::string sql = "SELECT ID FROM OVLNUTRIPROD_NAMES WHERE ";
        for (const char* column : {"FR", "EN", "DE", "SP", "IT"})
            sql += std::string(column) + " IS NOT NULL AND " + column + "<>'' AND ";
        CODBCRecordset rs(&m_pApp->CentralDb());
        // ORDER BY ID with LIMIT 1 picks the lowest id that has all five names.
        rs.Open(sql + "1=1 ORDER BY ID LIMIT 1", db::OpenType::ForwardOnly);
        return static_cast<std::int32_t>(rs.GetField(0).AsInt());
    }
    void OpenNamedProduct() {
        // The application must be started before NamedProduct can reach the central database. Open
        // then skips StartApp because m_pApp is already set.
        StartApp();
        ASSERT_TRUE(m_pApp);
        m_nProduct = NamedProduct();
        Open(m_nProduct);
    }

    // The product's names and supplier as the central table holds them.
    COvlNutriProdNamesSet& StoredProduct() {
        // Held in a member so that the returned reference outlives the call. Each call replaces
        // the previous recordset.
        m_pStored = std::make_unique<COvlNutriProdNamesSet>(&m_pApp->CentralDb());
        m_pStored->m_strFilter = "ID=" + std::to_string(m_nProduct);
        m_pStored->Open(db::OpenType::Snapshot);
        return *m_pStored;
    }

    // The name is encoded the way the database stores text and quoted by the local database, so
    // apostrophes as in "Beurre d'essai" are safe inside the SQL.
    long IngredientsNamed(const std::string& frenchName) {
        CODBCRecordset rs(&m_pApp->LocalDb());
        rs.Open("SELECT COUNT(*) FROM Ingredients WHERE NAME_1=" +
                    m_pApp->LocalDb().QuoteText(EncodedDbText(frenchName)),
                db::OpenType::ForwardOnly);
        return rs.GetField(0).AsInt();
    }

    // These controls outlive each dialog logic. A later Open binds the new logic to the same
    // fields.
    test::MemoryTextField m_product, m_supplier, m_reference;
    std::array<test::MemoryTextField, 5> m_names;
    test::MemoryButton m_ok;
    // Records how the dialog ended. An empty result means it is still open.
    test::RecordingEnding m_ending;
    std::unique_ptr<ui::CCreateIngredientDlg> m_pLogic;
    std::unique_ptr<COvlNutriProdNamesSet> m_pStored;
    std::int32_t m_nProduct = -1;
};

// The fields must show the central table's values, decoded. OK is enabled only while all five
// names are non-empty.
TEST_P(CreateIngredientDlgTest, ProposesTheProductsNamesAndEnablesOkOnlyWithAllFive) {
    OpenNamedProduct();
    COvlNutriProdNamesSet& stored = StoredProduct();
    ASSERT_FALSE(stored.IsEOF());
    EXPECT_EQ(m_product.GetText(), DecodedDbText(stored.m_FR.Value()));
    EXPECT_EQ(m_supplier.GetText(), DecodedDbText(stored.m_PROV.Value()));
    EXPECT_EQ(ShownNames(),
              (Names{DecodedDbText(stored.m_FR.Value()), DecodedDbText(stored.m_EN.Value()),
                     DecodedDbText(stored.m_DE.Value()), DecodedDbText(stored.m_SP.Value()),
                     DecodedDbText(stored.m_IT.Value())}));
    EXPECT_TRUE(m_ok.IsEnabled());
    // Clearing a single language field, index 3, is enough to disable OK. Any one character
    // enables it again.
    m_names[3].SetText("");
    EXPECT_FALSE(m_ok.IsEnabled());
    m_names[3].SetText("x");
    EXPECT_TRUE(m_ok.IsEnabled());
}

TEST_P(CreateIngredientDlgTest, AnUnknownProductLeavesEveryFieldEmptyUntilFiveNamesAreTyped) {
    Open(kNoProduct);
    EXPECT_EQ(m_product.GetText(), "");
    EXPECT_EQ(ShownNames(), Names{});
    EXPECT_FALSE(m_ok.IsEnabled());
    m_pLogic->OnOK(); // the button is disabled: nothing happens
    EXPECT_FALSE(m_ending.m_result.has_value());
    // Four names leave OK disabled. The fifth completes the set.
    Type({"a", "b", "c", "d", ""});
    EXPECT_FALSE(m_ok.IsEnabled());
    m_names[4].SetText("e");
    EXPECT_TRUE(m_ok.IsEnabled());
}

// The demo's existing French name is refused with one warning and the dialog stays open. A new
// name then creates the ingredient and closes it.
TEST_P(CreateIngredientDlgTest, AnExistingNameKeepsTheDialogOpenAndANewOneIsCreated) {
    OpenNamedProduct();
    Type({"Beurre doux", "b1", "c1", "d1", "e1"});
    m_pLogic->OnOK();
    EXPECT_FALSE(m_ending.m_result.has_value()) << "the dialog closed";
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0],
              (test::RecordedMessage{"Erreur : 'Beurre doux' existe d\xE9j\xE0 dans la langue FR !",
                                     MessageIcon::Exclamation}));

    m_names[0].SetText("Beurre d'essai");
    m_pLogic->OnOK();
    EXPECT_EQ(m_ending.m_result, true);
    EXPECT_GT(m_pLogic->NewIngredientId(), 0);
    EXPECT_EQ(m_pLogic->FrenchName(), "Beurre d'essai");
    EXPECT_EQ(IngredientsNamed("Beurre d'essai"), 1);
    // Still one message: the successful creation showed none of its own.
    EXPECT_EQ(m_messages.m_messages.size(), 1u);
}

TEST_P(CreateIngredientDlgTest, ADatabaseErrorWhileCheckingTheNamesIsShownAndKeepsTheNames) {
    OpenNamedProduct();
    const Names typed = {"Beurre d'essai", "b1", "c1", "d1", "e1"};
    Type(typed);
    // The hook makes statement 1 fail with state HYT00 while the names are being checked. Disarm
    // right after the call lets later statements run normally.
    db::FailureHook::FailAtStatement(1, "HYT00"); // a busy database
    m_pLogic->OnOK();
    db::FailureHook::Disarm();
    EXPECT_FALSE(m_ending.m_result.has_value()) << "the dialog closed";
    // The typed names stay, no id is set, and nothing is inserted. The message is
    // DatabaseErrorText of the same exception the hook raises.
    EXPECT_EQ(ShownNames(), typed);
    EXPECT_EQ(m_pLogic->NewIngredientId(), -1);
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0],
              (test::RecordedMessage{DatabaseErrorText(db::DbException(
                                         "Injected failure at statement 1", "HYT00", -1)),
                                     MessageIcon::Exclamation}));
    EXPECT_EQ(IngredientsNamed("Beurre d'essai"), 0);

    // OK again, once the database answers: the ingredient is created and the dialog closes.
    m_pLogic->OnOK();
    EXPECT_EQ(m_ending.m_result, true);
    EXPECT_NE(m_pLogic->NewIngredientId(), -1);
    EXPECT_EQ(IngredientsNamed("Beurre d'essai"), 1);
}

TEST_P(CreateIngredientDlgTest, AFailedInsertionIsShownAndClosesTheDialog) {
    // The statements of one creation, counted on a second one: the first reads what is
    // read once.
    OpenNamedProduct();
    // The first creation on a freshly opened dialog runs statements that later creations skip, so
    // the statements are counted on the second one.
    Type({"Beurre premier", "b4", "c4", "d4", "e4"});
    m_pLogic->OnOK();
    Open(m_nProduct);
    Type({"Beurre compt\xE9", "b2", "c2", "d2", "e2"});
    // Armed with 0, the hook still lets this creation succeed, as the assertion below requires.
    // ExecutedCount then gives the number of statements in one creation.
    db::FailureHook::FailAtStatement(0);
    m_pLogic->OnOK();
    const long statements = db::FailureHook::ExecutedCount();
    db::FailureHook::Disarm();
    ASSERT_EQ(m_ending.m_result, true);
    m_ending.m_result.reset();

    // The last one, the insertion, fails on a second creation.
    Open(m_nProduct);
    Type({"Beurre rat\xE9", "b3", "c3", "d3", "e3"});
    // Unlike a failed name check, a failed insertion closes the dialog with result true. It leaves
    // no id, shows one warning, and adds no row.
    db::FailureHook::FailAtStatement(statements, "HY000");
    m_pLogic->OnOK();
    db::FailureHook::Disarm();
    EXPECT_EQ(m_ending.m_result, true);
    EXPECT_EQ(m_pLogic->NewIngredientId(), -1);
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(IngredientsNamed("Beurre rat\xE9"), 0);
}

// Instantiates each TEST_P above for every parameter the macro supplies.
OVL_INSTANTIATE_FOR_EVERY_BACKEND(CreateIngredientDlgTest);

} // namespace
} // namespace ovl
