/*
 * Builds the display text of one ingredient's values, allergens and traces from the local tables.
 * IngredientValuesSource answers the questions of a ValuesTextWriter. Build first reads the two
 * status classes and opens the nutrient-label set once, then lets the writer pull each reading.
 * Each Read method re-runs a record set with a new filter through RunWithFilter. The values set is
 * either the caller's, which is left open on return, or one the source creates unopened and closes
 * at the end of Build. Allergen readings turn class rows into 64-bit masks keyed by allergen id.
 */
#include "import/IngredientValues.h"

#include "caches/AlrgCache.h"
#include "caches/LibCache.h"
#include "caches/LibPreEmbCache.h"
#include "core/Language.h"
#include "core/TextCodec.h"
#include "import/NutrientLine.h"
#include "local/CategIngAllergSet.h"
#include "local/CategIngreSet.h"
#include "local/CategoriesSet.h"
#include "local/IngredientsSet.h"
#include "local/MSpecifIngSet.h"
#include "local/NutriLibellesSet.h"
#include "local/NutrientIds.h"
#include "panes/ValuesTextSource.h"
#include "panes/ValuesTextWriter.h"

#include <memory>

namespace ovl {

namespace {

// A label identifier that stands for "no label".
constexpr std::int32_t kNoLabel = -1;
// Width of an allergen mask; an id at or beyond it has no bit.
constexpr int kMaskBits = 64;

// Shifting by 64 or more is undefined, so n must lie in 0..63; BitOf checks that before calling.
std::uint64_t Bit(std::int32_t n) {
    return std::uint64_t{1} << n;
}

// False when there is no current row, the column is null or it holds the no-label value, so a
// missing ingredient row reads as having no label.
bool HasLabel(const db::Recordset& rs, const db::LongField& field) {
    return !rs.IsEOF() && !rs.IsFieldNull(field) && field.Value() != kNoLabel;
}

bool HasText(const db::Recordset& rs, const db::TextField& field) {
    return !rs.IsEOF() && !rs.IsFieldNull(field);
}

// The facts of one ingredient, read from the local tables as the writer asks.
class IngredientValuesSource : public ValuesTextSource {
public:
    // A language index outside 0..kLanguageCount-1 falls back to French, which keeps the
    // five-column arrays of IngredientList and ReadNutrientLine in range. Without a caller's
    // values set, an own one is created but not opened; the first RunWithFilter on it opens it.
    IngredientValuesSource(ImportContext& context, std::int32_t ingredientId,
                           CNutriIngredSet* nutriIngred)
        : m_context(context), m_nIngredientId(ingredientId),
          m_nLanguage(context.languageIndex >= 0 && context.languageIndex < kLanguageCount
                          ? context.languageIndex
                          : kFrenchLanguage),
          m_labels(&context.local), m_values(nutriIngred) {
        // Opened by its first filter rather than over the whole table.
        if (!m_values) {
            m_pOwnValues = std::make_unique<CNutriIngredSet>(&context.local);
            m_values = m_pOwnValues.get();
        }
    }

    // The status classes are read before the writer runs, so ValuesNotRequired and
    // ShowsAutomaticValue already hold their answers whenever it asks. Only an own values set is
    // closed here; the caller's set stays open for the caller.
    IngredientValues Build() {
        m_labels.m_strFilter = "[ID]=0";
        // Opened once so that each later RunWithFilter on it re-queries rather than opens.
        m_labels.Open(db::OpenType::ForwardOnly);
        ReadStatusClasses();

        ValuesText text =
            ValuesTextWriter(m_nLanguage, TextId::IngredientValuesNotRequired).Write(*this);

        m_labels.Close();
        if (m_pOwnValues)
            m_pOwnValues->Close();
        return {std::move(text.m_strText), std::move(text.m_strAllergens),
                std::move(text.m_strTraces)};
    }

    bool ValuesNotRequired() const override { return m_bValuesNotRequired; }
    bool ShowsAutomaticValue() const override { return m_bAutomaticValueShown; }

    // The label is kept even without a stored row; the date then stays default-constructed.
    DataDateReading ReadDataDate() override {
        NutrientReading reading = ReadNutrient(nutrient::kDataDate);
        DataDateReading date{std::move(reading.m_strLabel), {}};
        if (reading.m_value)
            date.m_date = std::move(*reading.m_value);
        return date;
    }

    NutrientReading ReadNutrient(std::int32_t nutrientId) override {
        return ReadNutrientLine(m_context, m_labels, *m_values, nutrientId, m_nIngredientId);
    }

    // The ingredient shows the positive copy of the sum that the import wrote.
    NutrientReading ReadWeightedSum() override { return ReadNutrient(nutrient::kWeightedSumCopy); }

    // Contained allergens come from CategIngAllerg rows and traces from CategIngre rows.
    // MaskOfClasses expands the groups in each mask, and the cache then folds the mask for
    // display.
    AllergenReading ReadAllergens() override {
        const CAlrgCache& alrg = m_context.caches.AlrgCache();
        CCategIngAllergSet allergenClasses(&m_context.local);
        CCategIngreSet traceClasses(&m_context.local);
        const std::uint64_t contains =
            alrg.FoldGroupsForDisplay(MaskOfClasses(allergenClasses, alrg));
        const std::uint64_t traces = alrg.FoldGroupsForDisplay(MaskOfClasses(traceClasses, alrg));
        return {contains, traces, &alrg};
    }

    // The codes and the ingredient list are stored escaped like every local text and decoded
    // for display; labels from the cache are decoded already.
    PrepackedReading ReadPrepacked() override {
        CIngredientsSet ingredient(&m_context.local, false);
        ingredient.m_strFilter = IngredientCondition("INGRED_ID");
        ingredient.Open(db::OpenType::ForwardOnly);
        const CLibPreEmbCache& labels = m_context.caches.LibPreEmbCache();
        PrepackedReading prepacked;
        // With no ingredient row every check below fails, and the reading stays empty.
        if (HasLabel(ingredient, ingredient.m_PREEM_DENVENT))
            prepacked.m_strDenomination = labels.GetLabel(ingredient.m_PREEM_DENVENT);
        const db::TextField& list = IngredientList(ingredient);
        if (HasText(ingredient, list))
            prepacked.m_strIngredients = DecodedDbText(list.Value());
        // The composition is shown only when both its label and its fraction are stored, matching
        // the import, which writes both or nulls both.
        if (HasLabel(ingredient, ingredient.m_PREEM_COMPOS) &&
            !ingredient.IsFieldNull(ingredient.m_PREEM_COMPCT))
            prepacked.m_composition = CompositionReading{labels.GetLabel(ingredient.m_PREEM_COMPOS),
                                                         CompositionPercent(ingredient)};
        if (HasLabel(ingredient, ingredient.m_PREEM_CATADDITIF))
            prepacked.m_strAdditiveCategory = labels.GetLabel(ingredient.m_PREEM_CATADDITIF);
        if (HasText(ingredient, ingredient.m_PREEM_CODEADDITIF))
            prepacked.m_strAdditiveCodes = DecodedDbText(ingredient.m_PREEM_CODEADDITIF.Value());
        ingredient.Close();
        return prepacked;
    }

    // One entry per mention row, in the order returned. A null or unknown label gives an empty
    // entry rather than being dropped, so the number of entries matches the number of rows.
    std::vector<std::optional<std::string>> ReadMentions() override {
        const CLibPreEmbCache& labels = m_context.caches.LibPreEmbCache();
        CMSpecifIngSet mentions(&m_context.local);
        RunWithFilter(mentions, IngredientCondition("ID"));
        std::vector<std::optional<std::string>> mentionLabels;
        for (; !mentions.IsEOF(); mentions.MoveNext()) {
            const bool known = !mentions.IsFieldNull(mentions.m_IDMSPECIF) &&
                               labels.FindRow(mentions.m_IDMSPECIF) >= 0;
            if (known)
                mentionLabels.emplace_back(labels.GetLabel(mentions.m_IDMSPECIF));
            else
                mentionLabels.emplace_back();
        }
        return mentionLabels;
    }

    // Labels and units come from the label cache; no line for a nutrient without a row.
    std::vector<NutrientReading> ReadCategory4() override {
        const CLibCache& lib = m_context.caches.LibCache();
        // Without any category-4 nutrient there is nothing to ask for: an empty IN list is no
        // valid statement, and no row could match it.
        if (lib.Categ4LocalIds().empty())
            return {};
        // This rebinds the shared values set. ReadNutrient sets its own filter on each call, so it
        // is not affected by this filter.
        RunWithFilter(*m_values, "(" + IngredientCondition("ING_ID") + ") AND ([NUTRI_ID] IN (" +
                                     lib.Categ4LocalIds() + "))");
        std::vector<NutrientReading> rows;
        for (; !m_values->IsEOF(); m_values->MoveNext()) {
            const std::int32_t nutrientId = m_values->m_NUTRI_ID;
            // A null quantity or flag mask reads as 0, as in ReadNutrientLine.
            const double quantity =
                m_values->IsFieldNull(m_values->m_QTE) ? 0.0 : m_values->m_QTE.Value();
            const std::int32_t flags =
                m_values->IsFieldNull(m_values->m_OPTION_MSK) ? 0 : m_values->m_OPTION_MSK.Value();
            rows.push_back({lib.GetLabel(nutrientId),
                            NutrientValue{quantity, flags, lib.GetUnit(nutrientId)}});
        }
        return rows;
    }

private:
    // For column ING_ID and ingredient 42 this gives [ING_ID]=42.
    std::string IngredientCondition(const char* column) const {
        return std::string("[") + column + "]=" + std::to_string(m_nIngredientId);
    }

    // One set serves both queries: the first HasClass opens it, the second re-queries it.
    void ReadStatusClasses() {
        CCategIngreSet classes(&m_context.local);
        m_bValuesNotRequired = HasClass(classes, kClassValuesNotRequired);
        m_bAutomaticValueShown = HasClass(classes, kClassAutomaticValue26);
        classes.Close();
    }

    // True when at least one row links the ingredient to the class.
    bool HasClass(CCategIngreSet& classes, std::int32_t classId) const {
        RunWithFilter(classes, IngredientCondition("INGR_ID") +
                                   " AND [CLASS_ID]=" + std::to_string(classId));
        return !classes.IsEOF();
    }

    // The mask of the allergens whose local classes the ingredient has in one class table; a
    // group's class stands for the group and all its members.
    std::uint64_t MaskOfClasses(CCategIngSetBase& classes, const CAlrgCache& alrg) const {
        // An entry with id 5 in group 5 sets bit 5 and the bit of every cache record in group 5.
        // An entry with id 7 in group 5 sets bit 7 alone. Classes the cache does not know add
        // nothing.
        RunWithFilter(classes, IngredientCondition("INGR_ID"));
        std::uint64_t mask = 0;
        for (; !classes.IsEOF(); classes.MoveNext()) {
            const ALRGCACHE* entry = alrg.FindRecordByLocalClass(classes.m_CLASS_ID);
            if (!entry)
                continue;
            mask |= BitOf(entry->m_nID);
            if (entry->m_nID == entry->m_nGROUPE)
                mask |= MembersOf(alrg, entry->m_nID);
        }
        return mask;
    }

    // Ids outside 0..63 contribute no bit instead of shifting out of range.
    static std::uint64_t BitOf(std::int32_t allergenId) {
        return allergenId >= 0 && allergenId < kMaskBits ? Bit(allergenId) : 0;
    }

    // Scans every cache record, so the group's own record is included when its group is itself.
    static std::uint64_t MembersOf(const CAlrgCache& alrg, std::int32_t group) {
        std::uint64_t members = 0;
        for (int row = 0; row < alrg.GetCount(); ++row) {
            const ALRGCACHE& record = alrg.GetRecord(row);
            if (record.m_nGROUPE == group)
                members |= BitOf(record.m_nID);
        }
        return members;
    }

    const db::TextField& IngredientList(const CIngredientsSet& ingredient) const {
        const db::TextField* const lists[] = {
            &ingredient.m_PREEM_FICHTECH_1, &ingredient.m_PREEM_FICHTECH_2,
            &ingredient.m_PREEM_FICHTECH_3, &ingredient.m_PREEM_FICHTECH_4,
            &ingredient.m_PREEM_FICHTECH_5};
        // Columns 1 to 5 follow language indices 0 to 4; m_nLanguage was clamped in the
        // constructor.
        return *lists[m_nLanguage];
    }

    // Stored as a fraction, shown as a percentage.
    static double CompositionPercent(const CIngredientsSet& ingredient) {
        // A stored 0.25 is shown as 25.
        return static_cast<double>(ingredient.m_PREEM_COMPCT.Value()) * 100;
    }

    ImportContext& m_context;
    std::int32_t m_nIngredientId;
    int m_nLanguage;
    // Shared with ReadNutrientLine, which re-runs it for each nutrient.
    CNutriLibellesSet m_labels;
    // Set only when no values set was passed in; m_values always points to the set in use.
    std::unique_ptr<CNutriIngredSet> m_pOwnValues;
    CNutriIngredSet* m_values;
    bool m_bValuesNotRequired = false;
    bool m_bAutomaticValueShown = false;
};

} // namespace

// A new source is built for each call; a passed values set is read through and left open.
IngredientValues BuildIngredientValuesText(ImportContext& context, std::int32_t ingredientId,
                                           CNutriIngredSet* nutriIngred) {
    return IngredientValuesSource(context, ingredientId, nutriIngred).Build();
}

} // namespace ovl
