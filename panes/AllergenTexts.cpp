/*
 * Turns 64-bit allergen masks into pane text. MakeAllergenTexts gives one mask's summary and its
 * ", " joined list of names from the allergen cache. MakeAllergenLines runs it on the contains and
 * traces masks and places each summary into that line's language string.
 */
#include "panes/AllergenTexts.h"

#include "caches/AlrgCache.h"
#include "core/CatalogueText.h"
#include "core/Language.h"

#include <algorithm>

namespace ovl {

namespace {

// Bit 0 declares the product free of allergens; a mask with it set reads as "no allergens"
// whatever other bits it holds.
constexpr std::uint64_t kAllergenFreeBit = 1;
// A mask holds 64 bits; allergens with a higher identifier can never be set in one.
constexpr std::int32_t kHighestMaskBit = 63;

std::string NamesInMask(std::uint64_t mask, const CAlrgCache& cache) {
    std::string list;
    bool first = true;
    // Starting at 1 skips the free bit; the min keeps the shift below 64, so with a highest cached
    // id of 70 the loop stops at 63.
    const std::int32_t last = std::min(cache.GetHighestId(), kHighestMaskBit);
    for (std::int32_t id = 1; id <= last; ++id) {
        if (!(mask & (std::uint64_t{1} << id)))
            continue;
        if (!first)
            list += ", ";
        // An identifier without a cache row adds an empty name.
        list += cache.GetName(id);
        first = false;
    }
    return list;
}

} // namespace

AllergenTexts MakeAllergenTexts(std::uint64_t mask, const CAlrgCache& cache, int languageIndex) {
    // The same string serves as summary and list, so the tooltip also says there are none.
    if (mask == 0 || (mask & kAllergenFreeBit)) {
        const std::string none = LoadLangString(TextId::NoAllergens, languageIndex);
        return {none, none};
    }
    return {LoadLangString(TextId::AllergensDeclared, languageIndex), NamesInMask(mask, cache)};
}

AllergenTexts MakeAllergenTexts(std::uint64_t mask, const CAlrgCache& cache) {
    return MakeAllergenTexts(mask, cache, CurrentLanguageIndex());
}

AllergenLines MakeAllergenLines(std::uint64_t contains, std::uint64_t traces,
                                const CAlrgCache& cache, int languageIndex) {
    AllergenLines lines;
    // Only both masks empty give the unknown lines; one empty mask alone reads as "no allergens"
    // on its own line.
    if (contains == 0 && traces == 0) {
        lines.m_strText = LoadLangString(TextId::ContainsUnknown, languageIndex) +
                          LoadLangString(TextId::TracesUnknown, languageIndex);
        return lines;
    }
    AllergenTexts containsTexts = MakeAllergenTexts(contains, cache, languageIndex);
    AllergenTexts tracesTexts = MakeAllergenTexts(traces, cache, languageIndex);
    lines.m_strText = FillCatalogueText(LoadLangString(TextId::Contains, languageIndex),
                                        {containsTexts.m_strSummary}) +
                      FillCatalogueText(LoadLangString(TextId::Traces, languageIndex),
                                        {tracesTexts.m_strSummary});
    lines.m_strAllergens = std::move(containsTexts.m_strList);
    lines.m_strTraces = std::move(tracesTexts.m_strList);
    return lines;
}

} // namespace ovl
