/*
 * Imports a central reference product into a local ingredient as one transaction. ReferenceImport
 * reads the product row and all its content rows once and clears the ingredient's imported values.
 * It then writes dates, nutrient blocks and status classes. For a product without a CIQID, it also
 * runs the allergen, pre-packaged and mention steps and writes the category-4 weighted sum. It
 * ends by building the values text through the same values set it wrote to. An exception anywhere
 * leaves the transaction uncommitted, so its destructor rolls back both the database and the added
 * labels.
 */
#include "import/ReferenceImport.h"

#include "caches/LibCache.h"
#include "central/OvlNutriProdSet.h"
#include "central/ProductContents.h"
#include "import/ImportClearing.h"
#include "import/IngredientClasses.h"
#include "import/LabellingImport.h"
#include "import/LocalTransaction.h"
#include "local/CategoriesSet.h"
#include "local/NutrientIds.h"
#include "local/ValueFlags.h"
#include "platform/DbException.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace ovl {

namespace {

using namespace nutrient;

// Category-4 contents are written and summed only for local ids from here on.
constexpr std::int32_t kFirstWeightedLocalId = 1000;

// The state of one import: the ingredient, the product row and all of its content rows, read
// once at the start, and the local values set it writes through.
class ReferenceImport {
public:
    ReferenceImport(ImportContext& context, std::int32_t ingredientId, std::int32_t productId)
        : m_context(context), m_nIngredientId(ingredientId), m_nProductId(productId),
          m_values(&context.local), m_product(&context.central, context.languageIndex, false) {}

    ImportResult Run();

private:
    void OpenRecordSets();
    void WriteValue(std::int32_t localId, double value, std::int32_t flags);
    void WriteDateValue(std::int32_t localId, const db::DateTime& time);
    const ProductContents::Row* FindContent(const LIBCACHE* label) const;
    void CopyNutrientValue(std::int32_t localId);
    void CopyNutrientValueIgnoringErrors(std::int32_t localId);
    void ImportComputedGroup();
    void ImportStatusClasses(std::int32_t options);

    ImportContext& m_context;
    std::int32_t m_nIngredientId;
    std::int32_t m_nProductId;
    CNutriIngredSet m_values;
    COvlNutriProdSet m_product;
    std::optional<ProductContents> m_contents;
};

// A null options column reads as 0, so every option bit counts as unset.
ImportResult ReferenceImport::Run() {
    ClearImportedValues(m_context, m_nIngredientId);
    OpenRecordSets();
    const std::int32_t options =
        m_product.IsFieldNull(m_product.m_OPTIONS) ? 0 : m_product.m_OPTIONS;
    bool legalNameDiffers = false;

    // The import date is always written; the data date only when the product has one.
    WriteDateValue(kImportDate, db::DateTime::Now());
    if (!m_product.IsFieldNull(m_product.m_DATEMAJ))
        WriteDateValue(kDataDate, m_product.m_DATEMAJ);
    // With this option no first- or second-block value is written and the class is set; otherwise
    // the values are copied and the class removed.
    if (options & kOptionValuesNotRequired) {
        EnsureIngredientClass(m_context.local, m_nIngredientId, kClassValuesNotRequired);
    } else {
        for (std::int32_t id : kFirstBlock)
            CopyNutrientValue(id);
        // A database error on the automatic value is swallowed unless it ends the transaction.
        CopyNutrientValueIgnoringErrors(kAutomaticValue);
        RemoveIngredientClass(m_context.local, m_nIngredientId, kClassValuesNotRequired);
    }
    ImportStatusClasses(options);
    if (!(options & kOptionValuesNotRequired))
        for (std::int32_t id : kSecondBlock)
            CopyNutrientValue(id);

    // A generic composition product has a CIQID; the row read above tells, so the import
    // needs no product cache.
    if (m_product.IsFieldNull(m_product.m_CIQID)) {
        ImportAllergens(m_context, m_nIngredientId, m_product);
        legalNameDiffers =
            ImportPrepackagedFields(m_context, m_nIngredientId, m_nProductId, m_product);
        ImportSpecificMentions(m_context, m_nIngredientId, m_nProductId);
        for (std::int32_t id : kThirdBlock)
            CopyNutrientValue(id);
        ImportComputedGroup();
        CopyNutrientValue(kLastValue);
    }
    m_product.Close();
    // The text is read through m_values, the set that wrote the rows, which is closed only
    // afterwards.
    IngredientValues values = BuildIngredientValuesText(m_context, m_nIngredientId, &m_values);
    m_values.Close();
    return ImportResult{std::move(values), legalNameDiffers};
}

void ReferenceImport::OpenRecordSets() {
    // Opened for AddNew; rows are only added through it.
    m_values.m_strFilter = "[ING_ID]=0";
    m_values.Open();
    m_product.m_strFilter = "[OVLNUTRIPROD].[ID]=" + std::to_string(m_nProductId);
    m_product.Open(db::OpenType::ForwardOnly);
    // No product row throws, so Commit is never reached and the transaction rolls back.
    if (m_product.IsEOF())
        throw std::invalid_argument("no reference product has the identifier " +
                                    std::to_string(m_nProductId));
    m_contents.emplace(m_context.central, m_nProductId);
}

void ReferenceImport::WriteValue(std::int32_t localId, double value, std::int32_t flags) {
    m_values.AddNew();
    m_values.m_ING_ID = m_nIngredientId;
    m_values.m_NUTRI_ID = localId;
    m_values.m_QTE = value;
    m_values.m_OPTION_MSK = flags;
    m_values.Update();
}

// Dates are stored as automation-date numbers, flagged with kValueIsDate.
void ReferenceImport::WriteDateValue(std::int32_t localId, const db::DateTime& time) {
    WriteValue(localId, time.ToAutomationDate(), kValueIsDate);
}

// A local nutrient the central list does not know has no content to copy.
const ProductContents::Row* ReferenceImport::FindContent(const LIBCACHE* label) const {
    return label ? m_contents->Find(label->m_nID) : nullptr;
}

// A nutrient without a label-cache record or without a content row writes nothing; no value is
// filled with zero.
void ReferenceImport::CopyNutrientValue(std::int32_t localId) {
    if (const ProductContents::Row* row =
            FindContent(m_context.caches.LibCache().FindRecord(localId)))
        WriteValue(localId, row->m_dTENEUR, row->m_nFlags);
}

void ReferenceImport::CopyNutrientValueIgnoringErrors(std::int32_t localId) {
    try {
        CopyNutrientValue(localId);
    } catch (const db::DbException& e) {
        // The automatic value is optional: an ingredient that cannot take it keeps the rest,
        // unless the transaction itself is lost.
        if (db::EndsTransaction(e))
            throw;
    }
}

void ReferenceImport::ImportStatusClasses(std::int32_t options) {
    if (options & kOptionAutomaticValue26)
        EnsureIngredientClass(m_context.local, m_nIngredientId, kClassAutomaticValue26);
    else
        RemoveIngredientClass(m_context.local, m_nIngredientId, kClassAutomaticValue26);
    if (options & kOptionStatusOnly)
        EnsureIngredientClass(m_context.local, m_nIngredientId, kClassStatusOnlyOption);
    else
        RemoveIngredientClass(m_context.local, m_nIngredientId, kClassStatusOnlyOption);
}

// Each category-4 content that maps to a local id of 1000 or more is written, and its content
// weighted by the label's PARAM1 is summed. For contents 10 and 20 with PARAM1 values 2 and 3, the
// sum is 80 and the value is 0.8.
void ReferenceImport::ImportComputedGroup() {
    CLibCache& labels = m_context.caches.LibCache();
    double sum = 0;
    bool found = false;
    // In the order the database returned the product's rows.
    for (const ProductContents::Row& row : m_contents->Rows()) {
        if (!labels.IsCateg4CentralId(row.m_nNUTID))
            continue;
        const LIBCACHE* label = labels.FindRecordByCentralId(row.m_nNUTID);
        if (!label || label->m_nIDOVL < kFirstWeightedLocalId)
            continue;
        WriteValue(label->m_nIDOVL, row.m_dTENEUR, row.m_nFlags);
        sum += label->m_dPARAM1 * row.m_dTENEUR;
        found = true;
    }
    double value = 0;
    // The product's own weighted-sum row takes precedence over the computed sum; with neither,
    // nothing is written.
    if (const ProductContents::Row* own = FindContent(labels.FindRecord(kWeightedSum)))
        value = own->m_dTENEUR;
    else if (found)
        value = sum / 100;
    else
        return;
    // The sum is stored negated and flagged as computed, with its positive copy beside it, which
    // IngredientValues reads. With 0.8 the rows hold -0.8 and 0.8.
    WriteValue(kWeightedSum, -value, kValueComputed);
    WriteValue(kWeightedSumCopy, value, 0);
}

} // namespace

ImportResult ImportReferenceProduct(ImportContext& context, std::int32_t ingredientId,
                                    std::int32_t productId) {
    // Created before the import, so the label-cache checkpoint comes before any label the import
    // adds. The import object is destroyed before the transaction.
    LocalTransaction transaction(context);
    ReferenceImport import(context, ingredientId, productId);
    ImportResult result = import.Run();
    transaction.Commit();
    return result;
}

} // namespace ovl
