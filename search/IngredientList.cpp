/*
 * Builds the local ingredient list: FillIngredientList reads every ingredient but the reserved one
 * from the local database, keeps those whose decoded name in the chosen language or whose code
 * contains the filter's search key, then sorts them and adds the count label. The filter is
 * matched in memory on search keys, never in the SQL text. Sort keys are signed column numbers: 1
 * is name ascending, -2 code descending, 0 keeps the read order.
 */
#include "search/IngredientList.h"

#include "core/Language.h"
#include "core/SettingsKeys.h"
#include "core/TextCodec.h"
#include "local/IngredientsSet.h"
#include "local/ReservedRows.h"
#include "platform/SettingsStore.h"
#include "search/ListSorting.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace ovl {

namespace {

// Compared with filter.size(), a byte count: "ab" qualifies, while "a" and "" do not.
constexpr size_t kShortestFilter = 2;

// Column returns a reference, so the unknown-column case needs a string that outlives the call.
const std::string kNoText;

// The index must fall within the five name columns; FillIngredientList checks it against
// kLanguageCount before calling.
const db::TextField& NameColumn(const CIngredientsSet& rs, int languageIndex) {
    const db::TextField* const names[] = {&rs.m_NAME_1, &rs.m_NAME_2, &rs.m_NAME_3, &rs.m_NAME_4,
                                          &rs.m_NAME_5};
    return *names[languageIndex];
}

// Names are matched in their plain form: in the stored form a filter of digits would also
// find the escape of every apostrophe ("%039"), and the stored form of a long run of
// apostrophes is cut short.
bool Matches(const std::string& plainName, const std::string& code, const std::string& key) {
    return SearchKey(plainName).find(key) != std::string::npos ||
           SearchKey(code).find(key) != std::string::npos;
}

} // namespace

const std::string& IngredientRow::Column(int column) const {
    switch (column) {
    case 0:
        return name;
    case 1:
        return code;
    default:
        return kNoText;
    }
}

bool IsIngredientFilterUsable(const std::string& filter) {
    return filter.size() >= kShortestFilter;
}

std::optional<IngredientListContent> FillIngredientList(db::Connection& local, int languageIndex,
                                                        const std::string& filter, int sortKey) {
    if (!IsIngredientFilterUsable(filter))
        return std::nullopt;
    // An index outside 0 to kLanguageCount - 1 falls back to French, for the name column and the
    // count text alike.
    const int language =
        languageIndex >= 0 && languageIndex < kLanguageCount ? languageIndex : kFrenchLanguage;
    // The key is computed once, and Matches looks for it in the search keys of each name and code.
    const std::string key = SearchKey(filter);

    CIngredientsSet rs(&local, true);
    // Only the reserved ID and the read order reach the SQL; the filter is applied in the loop
    // below.
    rs.m_strFilter = "[INGRED_ID] <> " + std::to_string(kReservedIngredientId);
    rs.m_strSort = "[NAME_1]";
    rs.Open(db::OpenType::ForwardOnly);
    IngredientListContent content;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::string name = DecodedDbText(NameColumn(rs, language).Value());
        if (Matches(name, rs.m_CODE_AN.Value(), key))
            content.m_rows.push_back({rs.m_INGRED_ID, std::move(name), rs.m_CODE_AN.Value()});
    }
    rs.Close();

    // With sortKey 0 the rows keep the query's NAME_1 order, even when another language's names
    // are shown.
    SortIngredientRows(content.m_rows, sortKey);
    content.m_strCountText = IngredientCountText(static_cast<int>(content.m_rows.size()), language);
    return content;
}

void SortIngredientRows(std::vector<IngredientRow>& rows, int sortKey) {
    if (sortKey == 0 || rows.size() < 2)
        return;
    // Each row's sort text is made once, not at every comparison.
    const int column = std::abs(sortKey) - 1;
    std::vector<std::string> keys(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys[i] = SearchKey(rows[i].Column(column));
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indexes lets each comparison read the precomputed keys. stable_sort keeps rows with
    // equal keys in their read order, descending included.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = CompareBytes(keys[a], keys[b]);
        return sortKey > 0 ? c < 0 : c > 0;
    });
    std::vector<IngredientRow> sorted;
    sorted.reserve(rows.size());
    // Rows are moved out in index order, then replace the input.
    for (size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

std::string IngredientCountText(int count, int languageIndex) {
    // Zero and one both take OneProductFound; only two or more take the plural.
    std::string text =
        LoadLangString(count >= 2 ? TextId::ProductsFound : TextId::OneProductFound, languageIndex);
    // The catalogue text is a pattern with one "%d"; it is filled without a format call.
    if (const size_t pos = text.find("%d"); pos != std::string::npos)
        text.replace(pos, 2, std::to_string(count));
    // Only the first "%d" is filled; a pattern without one is returned unchanged.
    return text;
}

int LocalSortKeySetting(const SettingsStore& settings) {
    return settings.GetInt(keys::kMainColumnsSection, keys::kLocalSortKey, kDefaultLocalSortKey);
}

} // namespace ovl
