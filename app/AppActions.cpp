/*
 * Carries out the user's actions on the started application. Each action checks its identifiers,
 * builds an ImportContext from the application's connections, caches, messages, language and
 * database type, and hands the work to the search, pane and import functions. Actions that take an
 * ingredient first go through RefuseIngredient, and those that take a product through HasProduct,
 * so a missing row comes back as a NotFound result before any import work starts. Import is
 * ImportAsking followed by the legal-names update the user agreed to, and CreateFromProduct and
 * Batch are built on Import. Database errors propagate from every action except ImportPair, which
 * turns them into a pair's failure text.
 */
#include "app/AppActions.h"

#include "caches/ProdCache.h"
#include "central/OvlNutriGrpSet.h"
#include "central/OvlNutriProdSet.h"
#include "central/StatusChecks.h"
#include "core/DatabaseErrorText.h"
#include "core/Language.h"
#include "core/Progress.h"
#include "core/RtfText.h"
#include "core/SettingsKeys.h"
#include "core/TermsDocuments.h"
#include "core/TextCodec.h"
#include "import/IngredientCreation.h"
#include "import/IngredientOperations.h"
#include "import/LegalNamesUpdate.h"
#include "import/LocalTransaction.h"
#include "import/ReferenceImport.h"
#include "local/ReservedRows.h"
#include "platform/DbException.h"

namespace ovl {

namespace {

// The NAME_n columns of Ingredients hold this many bytes.
constexpr size_t kStoredNameLimit = 255;

// Escaping lengthens quotes and percent signs, and cuts a text made mostly of them: such a
// name would not come back as typed.
bool StoresWhole(const std::string& name) {
    // The size check catches a name that escaping pushes past the column. The round trip catches
    // one the encoder cut or altered. A name passes only when its encoded bytes fit and decode
    // back to exactly what was typed.
    const std::string stored = EncodedDbText(name);
    return stored.size() <= kStoredNameLimit && DecodedDbText(stored) == name;
}

// Only the two values texts go through MarkMissingValues; allergens and traces are passed as
// stored. Both Compare overloads build their panes here, so the mark is computed on the same texts
// the panes show.
ValuePanes PanesOf(const ProductDetail& product, const IngredientValues& values) {
    return ValuePanes{MarkMissingValues(product.m_strText),
                      MarkMissingValues(values.m_strText),
                      product.m_strRefAllergens,
                      values.m_strIngAllergens,
                      product.m_strRefTraces,
                      values.m_strIngTraces};
}

// Only carriage returns and line feeds at the very end are removed, in any mix: "abc\r\n\n" gives
// "abc", and an empty text stays empty.
std::string TrimmedLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

ImportContext AppActions::MakeImportContext() const {
    return MakeImportContext(m_app.Messages());
}

// The context refers to the application's own objects; only the message sink can be swapped, which
// is how UpdateLegalNames(messages) sends the update's messages elsewhere.
ImportContext AppActions::MakeImportContext(MessageSink& messages) const {
    return ImportContext{m_app.LocalDb(), m_app.CentralDb(), m_app.Caches(),
                         messages,        m_app.Language(),  m_app.DatabaseType()};
}

AppActions::AnsweredImport AppActions::ImportAndAsk(ImportContext& context,
                                                    std::int32_t ingredientId,
                                                    std::int32_t productId) {
    // Because of the short-circuit, AskYesNo is called only when the import reported a differing
    // legal name; otherwise `update` is false and nothing is asked.
    ImportResult imported = ImportReferenceProduct(context, ingredientId, productId);
    // Asked once the import has committed: the kitchen software never waits behind the box.
    const bool update = imported.legalNameDiffers &&
                        context.messages.AskYesNo(LoadLangString(TextId::LegalNamesQuestion));
    return AnsweredImport{std::move(imported.values), update};
}

// The window holds the product cache and answers from it; the command line reads the one row
// rather than the whole product list.
bool AppActions::HasProduct(std::int32_t productId) const {
    // FindRow gives a negative index for an identifier the cache does not hold.
    if (m_app.HoldsProdCache())
        return m_app.Caches().ProdCache().FindRow(productId) >= 0;
    return COvlNutriProdSet::Exists(m_app.CentralDb(), productId);
}

bool AppActions::HasIngredient(std::int32_t ingredientId) const {
    // An ingredient counts as present exactly when RefuseIngredient finds no reason to refuse it.
    return !RefuseIngredient(ingredientId);
}

// The reserved row is refused whether or not the local database holds it.
std::optional<NotFound> AppActions::RefuseIngredient(std::int32_t ingredientId) const {
    // Testing the reserved identifier first means no local query is made for it.
    if (ingredientId == kReservedIngredientId)
        return NotFound::ReservedIngredient(ingredientId);
    if (!IngredientExists(m_app.LocalDb(), ingredientId))
        return NotFound::Ingredient(ingredientId);
    return std::nullopt;
}

std::vector<ReferenceRow> AppActions::Search(const ReferenceSearchInputs& inputs, bool strictFilter,
                                             int sortKey) const {
    // Each call builds its own search on the account and language current at that moment.
    ReferenceSearch search(m_app.CentralDb(), m_app.Caches(), m_app.Language(), m_app.AccountId());
    return search.Run(inputs, strictFilter, sortKey);
}

ReferenceResults AppActions::FindReferences(const ReferenceSearchInputs& inputs, bool strictFilter,
                                            int sortKey) const {
    ReferenceSearch search(m_app.CentralDb(), m_app.Caches(), m_app.Language(), m_app.AccountId());
    return search.Find(inputs, strictFilter, sortKey);
}

void AppActions::LoadProducts(ProgressObserver* progress) const {
    // The observer is set before the cache is touched, so the build reports to it; calling
    // ProdCache() is what starts the build when the cache does not exist yet.
    m_app.SetProgressObserver(progress);
    m_app.Caches().ProdCache();
}

std::vector<NamedItem> AppActions::Categories() const {
    COvlNutriGrpSet groups(&m_app.CentralDb(), m_app.Language());
    // Sorting on the language's name column gives the list in alphabetical order for the user's
    // language; each name is decoded from its stored form.
    groups.m_strSort = groups.NameColumn();
    groups.Open();
    std::vector<NamedItem> items;
    for (; !groups.IsEOF(); groups.MoveNext())
        items.push_back({DecodedDbText(groups.m_NAME.Value()), groups.m_ID});
    return items;
}

bool AppActions::CheckCentralOpen() const {
    return CheckAccessFlagsDuringRun(m_app.CentralDb(), m_app.Messages());
}

std::optional<IngredientListContent> AppActions::ListIngredients(const std::string& filter,
                                                                 int sortKey) const {
    return FillIngredientList(m_app.LocalDb(), m_app.Language(), filter, sortKey);
}

std::optional<AppActions::ProductPane> AppActions::ShowProduct(std::int32_t productId) const {
    // Data released anew since start-up: the pane shows why instead of stale values.
    if (!CheckCentralDataRelease(m_app.CentralDb(), m_app.Status(), m_app.Messages())) {
        // The obsolete pane carries only the explanatory text in its detail, with no product
        // values.
        ProductPane pane;
        pane.detail.m_strText = LoadLangString(TextId::DataObsolete);
        pane.obsolete = true;
        return pane;
    }
    auto detail =
        BuildProductDetail(m_app.CentralDb(), productId, m_app.Language(), m_app.Caches());
    // An unknown product gives an empty optional here rather than a NotFound result.
    if (!detail)
        return std::nullopt;
    return ProductPane{std::move(*detail), false};
}

ActionResult<IngredientValues> AppActions::ShowIngredient(std::int32_t ingredientId) const {
    if (const auto refused = RefuseIngredient(ingredientId))
        return *refused;
    ImportContext context = MakeImportContext();
    return BuildIngredientValuesText(context, ingredientId);
}

ComparisonMark AppActions::Compare(const ProductDetail& product, const IngredientValues& values) {
    return CompareValueTexts(PanesOf(product, values));
}

ActionResult<AppActions::Comparison> AppActions::Compare(std::int32_t productId,
                                                         std::int32_t ingredientId) const {
    if (const auto refused = RefuseIngredient(ingredientId))
        return *refused;
    // The product is checked only after the ingredient, so when both are missing the ingredient's
    // refusal is the one returned.
    if (!HasProduct(productId))
        return NotFound::Product(productId);
    const auto detail =
        BuildProductDetail(m_app.CentralDb(), productId, m_app.Language(), m_app.Caches());
    // BuildProductDetail can still give nothing after HasProduct succeeded; that case is reported
    // as the same missing product.
    if (!detail)
        return NotFound::Product(productId);
    ImportContext context = MakeImportContext();
    // The ingredient values are built after the product detail, and through the same PanesOf as
    // the static Compare, so the mark matches what the window shows.
    const ValuePanes panes = PanesOf(*detail, BuildIngredientValuesText(context, ingredientId));
    return Comparison{panes, CompareValueTexts(panes)};
}

ActionResult<IngredientValues> AppActions::Import(std::int32_t productId,
                                                  std::int32_t ingredientId) const {
    auto answered = ImportAsking(productId, ingredientId);
    // A refusal is passed on as it is, and no update runs.
    if (!answered)
        return answered.Missing();
    // The update runs after the import has committed, in its own context and outside the import's
    // transaction.
    if (answered->updateLegalNames)
        UpdateLegalNames();
    return std::move(answered->values);
}

ActionResult<AppActions::AnsweredImport> AppActions::ImportAsking(std::int32_t productId,
                                                                  std::int32_t ingredientId) const {
    if (const auto refused = RefuseIngredient(ingredientId))
        return *refused;
    if (!HasProduct(productId))
        return NotFound::Product(productId);
    ImportContext context = MakeImportContext();
    return ImportAndAsk(context, ingredientId, productId);
}

ActionResult<IngredientValues> AppActions::Clear(std::int32_t ingredientId) const {
    if (const auto refused = RefuseIngredient(ingredientId))
        return *refused;
    ImportContext context = MakeImportContext();
    return ClearIngredient(context, ingredientId);
}

bool AppActions::CreateIngredient(CIngredientCreation& creation) const {
    ImportContext context = MakeImportContext();
    // Commit is reached only when OnOK succeeded and assigned an identifier. On false, or on -1,
    // the transaction object goes out of scope without Commit, yet -1 still returns true.
    LocalTransaction transaction(context);
    if (!creation.OnOK())
        return false;
    if (creation.GetNewIngredientId() != -1)
        transaction.Commit();
    return true;
}

ActionResult<AppActions::NewIngredient>
AppActions::CreateFromProduct(std::int32_t productId, const NameChoices& names) const {
    using Outcome = NewIngredient::Outcome;
    if (!HasProduct(productId))
        return NotFound::Product(productId);
    ImportContext context = MakeImportContext();
    CIngredientCreation creation(context, productId);
    // The product is loaded before any name is set, so the given names replace the defaults taken
    // from the product.
    creation.LoadProduct();
    // The names default to the product's own, as the dialog proposes them.
    for (int language = 0; language < 5; ++language) {
        const auto& name = names[static_cast<size_t>(language)];
        if (!name)
            continue;
        if (!creation.SetName(language, *name))
            return NewIngredient{Outcome::NameRefused, language, -1, {}};
        if (!StoresWhole(*name))
            return NewIngredient{Outcome::NameNotStorable, language, -1, {}};
    }
    if (!creation.IsOkEnabled())
        return NewIngredient{Outcome::NamesMissing, -1, -1, {}};
    // False here means OnOK refused the names because one already exists.
    if (!CreateIngredient(creation))
        return NewIngredient{Outcome::NameExists, -1, -1, {}};
    const std::int32_t ingredientId = creation.GetNewIngredientId();
    // A true return with identifier -1 means the insertion failed and the transaction was not
    // committed.
    if (ingredientId == -1)
        return NewIngredient{Outcome::InsertFailed, -1, -1, {}};
    // The import runs in its own transaction after the creation committed. value() throws
    // std::logic_error if Import returns a NotFound result.
    return NewIngredient{Outcome::Created, -1, ingredientId,
                         Import(productId, ingredientId).value()};
}

void AppActions::UpdateLegalNames() const {
    UpdateLegalNames(m_app.Messages());
}

void AppActions::UpdateLegalNames(MessageSink& messages) const {
    ImportContext context = MakeImportContext(messages);
    UpdateLegalSalesNames(context);
}

std::string AppActions::TermsText() const {
    // The terms are stored as RTF for the user's language; trailing line ends left by the
    // conversion are removed.
    return TrimmedLineEnds(RtfToPlainText(TermsRtf(m_app.Language())));
}

bool AppActions::AcceptTerms() const {
    // Start compares this same key against 1 to decide whether to show the terms again.
    return m_app.Settings().WriteInt(keys::kConfigSection, keys::kConditionsAccepted, 1);
}

std::string AppActions::ImportPair(const BatchPair& pair) const {
    try {
        const auto values = Import(pair.productId, pair.ingredientId);
        // An empty string means the import succeeded; otherwise the result is the text of the
        // NotFound.
        return values ? std::string() : values.Missing().Text();
    } catch (const db::DbException& e) {
        // Database errors and invalid arguments become failure text so the batch moves on to the
        // next pair; any other exception leaves Batch.
        return DatabaseErrorText(e);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
}

AppActions::BatchSummary AppActions::Batch(const std::vector<BatchPair>& pairs,
                                           ProgressObserver& progress) const {
    BatchSummary summary;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // Cancellation is checked only between pairs, so a pair already running finishes. Pairs
        // after the cancel are counted neither as imported nor as failed.
        if (progress.IsCancelled()) {
            summary.cancelled = true;
            break;
        }
        const BatchPair& pair = pairs[i];
        const std::string where = "line " + std::to_string(pair.line) + ": ";
        // The failure text, when there is one, is reported before the progress line.
        const std::string failure = ImportPair(pair);
        if (!failure.empty())
            progress.Report(where + "error: " + failure);
        failure.empty() ? ++summary.imported : ++summary.failed;
        // The count given is pairs done out of the total: with three pairs, the second one reports
        // Update(2, 3, ...).
        progress.Update(i + 1, pairs.size(),
                        where + "product " + std::to_string(pair.productId) + " into ingredient " +
                            std::to_string(pair.ingredientId) +
                            (failure.empty() ? ": imported" : ": failed"));
    }
    return summary;
}

} // namespace ovl
