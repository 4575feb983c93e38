/*
 * Builds the text of a values pane from a ValuesTextSource, always in the same section order.
 * Write clears m_result, then calls one Append method per section, and finally moves the result
 * out. Each of these methods reads its part from the source and adds lines to m_result's text that
 * end in CR LF. A value that is absent becomes a missing marker, a "not required" text or a
 * catalogue "unknown" text. The allergen section also fills the result's separate allergen and
 * traces strings.
 */
#include "panes/ValuesTextWriter.h"

#include "core/CatalogueText.h"
#include "core/Language.h"
#include "local/NutrientIds.h"
#include "panes/AllergenTexts.h"
#include "panes/ValueLine.h"
#include "panes/ValuesTextSource.h"

namespace ovl {

namespace {

// Every line written by this class ends with CR LF, whatever the section.
const char kLineEnd[] = "\r\n";
// Stands in for a mention whose label is absent, so the pane still shows one line for each
// mention.
const char kMentionError[] = "\tERREUR !\r\n";

} // namespace

ValuesTextWriter::ValuesTextWriter(int languageIndex, TextId notRequiredText)
    : m_nLanguageIndex(languageIndex), m_notRequiredText(notRequiredText) {}

ValuesText ValuesTextWriter::Write(ValuesTextSource& source) {
    // Clears both the text and the allergen fields, so a writer that is used again starts from
    // empty.
    m_result = {};
    AppendDataDate(source.ReadDataDate());
    AppendBlocks(source);
    AppendAllergens(source.ReadAllergens());
    AppendPrepacked(source.ReadPrepacked());
    AppendMentions(source.ReadMentions());
    // Nutrients in the third block ignore ValuesNotRequired, and a missing one always shows the
    // plain "---".
    for (std::int32_t nutrient : nutrient::kThirdBlock)
        AppendNutrient(source, nutrient, false, kPlainMissing);
    AppendCategory4(source.ReadCategory4());
    // The weighted sum has its own read on the source instead of ReadNutrient, but it follows the
    // same line rules.
    AppendNutrientLine(source.ReadWeightedSum(), nutrient::kWeightedSum, false, kPlainMissing);
    AppendNutrient(source, nutrient::kLastValue, false, kPlainMissing);
    // m_result is left moved-from until the next Write clears it.
    return std::move(m_result);
}

std::string ValuesTextWriter::Text(TextId id) const {
    return LoadLangString(id, m_nLanguageIndex);
}

// Takes the catalogue text in the writer's language and fills in the args in the order given.
std::string ValuesTextWriter::Fill(TextId id, std::initializer_list<std::string> args) const {
    return FillCatalogueText(Text(id), args);
}

// The fixed lines have the spaced colon in every language.
void ValuesTextWriter::AppendPair(const std::string& label, const std::string& value) {
    Append(label + " : " + value + kLineEnd);
}

void ValuesTextWriter::AppendValueLine(const std::string& label, const NutrientValue& value) {
    Append(
        FormatValueLine(label, value.m_dValue, value.m_nFlags, value.m_strUnit, m_nLanguageIndex) +
        kLineEnd);
}

void ValuesTextWriter::AppendDataDate(const DataDateReading& date) {
    // The date is either a calendar date, a numeric value or neither; with neither, the label gets
    // "---".
    if (const auto* calendar = std::get_if<db::DateTime>(&date.m_date))
        Append(FormatDateLine(date.m_strLabel, *calendar, m_nLanguageIndex) + kLineEnd);
    else if (const auto* value = std::get_if<NutrientValue>(&date.m_date))
        AppendValueLine(date.m_strLabel, *value);
    else
        AppendPair(date.m_strLabel, kPlainMissing);
}

void ValuesTextWriter::AppendNutrient(ValuesTextSource& source, std::int32_t nutrientId,
                                      bool notRequired, const char* missing) {
    AppendNutrientLine(source.ReadNutrient(nutrientId), nutrientId, notRequired, missing);
}

void ValuesTextWriter::AppendNutrientLine(const NutrientReading& reading, std::int32_t nutrientId,
                                          bool notRequired, const char* missing) {
    // The order of the cases matters. "Not required" wins even over a present value. When
    // kAutomaticValue has no value, its line gets the catalogue's Automatic text instead of the
    // missing marker passed in.
    if (notRequired)
        AppendPair(reading.m_strLabel, Text(m_notRequiredText));
    else if (reading.m_value)
        AppendValueLine(reading.m_strLabel, *reading.m_value);
    else if (nutrientId == nutrient::kAutomaticValue)
        AppendPair(reading.m_strLabel, Text(TextId::Automatic));
    else
        AppendPair(reading.m_strLabel, missing);
}

void ValuesTextWriter::AppendBlocks(ValuesTextSource& source) {
    const bool notRequired = source.ValuesNotRequired();
    for (std::int32_t nutrient : nutrient::kFirstBlock) {
        // The check compares ids, not positions. Only the block's last id gets the plain "---";
        // every other missing value gets "0--".
        const bool last = nutrient == nutrient::kFirstBlock.back();
        AppendNutrient(source, nutrient, notRequired, last ? kPlainMissing : kRedMissing);
    }
    for (std::int32_t nutrient : nutrient::kSecondBlock)
        AppendNutrient(source, nutrient, notRequired, kRedMissing);
    // The automatic value line is written only when the source asks for it, and it comes after the
    // second block.
    if (source.ShowsAutomaticValue())
        AppendNutrient(source, nutrient::kAutomaticValue, notRequired, kRedMissing);
}

void ValuesTextWriter::AppendAllergens(const AllergenReading& allergens) {
    // m_pNames is dereferenced here, so it must point to the names.
    AllergenLines lines = MakeAllergenLines(allergens.m_nContains, allergens.m_nTraces,
                                            *allergens.m_pNames, m_nLanguageIndex);
    Append(lines.m_strText);
    // Besides the lines added to the pane text, the allergen and traces strings are also handed to
    // the result separately.
    m_result.m_strAllergens = std::move(lines.m_strAllergens);
    m_result.m_strTraces = std::move(lines.m_strTraces);
}

void ValuesTextWriter::AppendPrepacked(const PrepackedReading& prepacked) {
    // Each of the first three pre-packaged lines falls back to a fixed "unknown" catalogue text
    // when its field is absent.
    if (prepacked.m_strDenomination)
        Append(Fill(TextId::LegalSalesName, {*prepacked.m_strDenomination}));
    else
        Append(Text(TextId::LegalSalesNameUnknown));
    if (prepacked.m_strIngredients)
        Append(Fill(TextId::Ingredients, {*prepacked.m_strIngredients}));
    else
        Append(Text(TextId::IngredientsUnknown));
    // The percentage goes through FormatNumber before it is placed in the text.
    if (const auto& composition = prepacked.m_composition)
        Append(Fill(TextId::Composition,
                    {composition->m_strLabel, FormatNumber(composition->m_dPercent)}));
    else
        Append(Text(TextId::CompositionUnknown));
    AppendAdditives(prepacked);
}

// Without category and codes there is no additives line at all.
void ValuesTextWriter::AppendAdditives(const PrepackedReading& prepacked) {
    const auto& category = prepacked.m_strAdditiveCategory;
    const auto& codes = prepacked.m_strAdditiveCodes;
    if (category && codes)
        Append(Fill(TextId::AdditivesCategoryAndCodes, {*category, *codes}));
    else if (category)
        Append(Fill(TextId::AdditivesCategory, {*category}));
    else if (codes)
        Append(Fill(TextId::AdditivesCodes, {*codes}));
}

void ValuesTextWriter::AppendMentions(const std::vector<std::optional<std::string>>& mentions) {
    Append(Text(TextId::SpecificMentions));
    // No line break is added here, so with no mentions the heading and the no-mention text follow
    // each other directly.
    if (mentions.empty()) {
        Append(Text(TextId::NoMention));
        return;
    }
    // This ends the heading line; each mention then gets its own tab-indented line.
    Append(kLineEnd);
    for (const std::optional<std::string>& label : mentions)
        Append(label ? "\t" + *label + kLineEnd : kMentionError);
}

void ValuesTextWriter::AppendCategory4(const std::vector<NutrientReading>& values) {
    // A category-4 reading without a value is left out entirely, with no missing marker.
    for (const NutrientReading& value : values)
        if (value.m_value)
            AppendValueLine(value.m_strLabel, *value.m_value);
}

} // namespace ovl
