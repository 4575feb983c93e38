/*
 * Reads reference products from OVLNUTRIPROD, left-joined to the companion table of one language,
 * in light or full mode. The constructor first builds the companion table's name, the join used as
 * default SQL and the two qualified column names. Only then does it bind, because both bind lists
 * use the name column and the full list also uses the ingredient-list column. Stored allergen
 * masks are decoded into 64-bit sets, and Exists answers a single lookup without opening the set.
 */
#include "central/OvlNutriProdSet.h"

#include "core/Language.h"
#include "platform/Statement.h"

#include <string>

namespace ovl {

namespace {

constexpr size_t kTextLength = 255;
constexpr size_t kListLength = 32768;
constexpr size_t kMaskLength = 255;
constexpr size_t kMaskBytes = 8;

} // namespace

std::uint64_t AllergenMaskFromBytes(const db::Bytes& bytes) {
    std::uint64_t mask = 0;
    // At most eight bytes are read, so the shift stays below 64; for example, bytes 05 01 give
    // 0x105, which sets bits 0, 2 and 8.
    const size_t count = bytes.size() < kMaskBytes ? bytes.size() : kMaskBytes;
    for (size_t i = 0; i < count; ++i)
        mask |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return mask;
}

COvlNutriProdSet::COvlNutriProdSet(db::Connection* db, int languageIndex, bool light)
    : Recordset(db), m_bLight(light) {
    const std::string table =
        std::string("[OVLNUTRIPROD_") + CentralColumnSuffix(languageIndex) + "]";
    m_strDefaultSql =
        "[OVLNUTRIPROD] LEFT JOIN " + table + " ON " + table + ".[ID] = [OVLNUTRIPROD].[ID]";
    m_strNameColumn = table + ".[NAME]";
    m_strIngListColumn = table + ".[INGLIST]";
    if (light)
        BindLight();
    else
        BindFull();
}

bool COvlNutriProdSet::Exists(db::Connection& central, std::int32_t productId) {
    db::Statement statement(central);
    // Only digits and a minus sign, as produced by to_string, reach the statement text.
    statement.ExecDirect(central.TranslateBrackets("SELECT [ID] FROM [OVLNUTRIPROD] WHERE [ID]=" +
                                                   std::to_string(productId)));
    return statement.Fetch();
}

void COvlNutriProdSet::BindLight() {
    // The identifier is qualified with its table because the joined companion table also has an ID
    // column.
    Bind("[OVLNUTRIPROD].[ID]", m_ID);
    Bind("[PROVID]", m_PROVID);
    Bind("[CIQID]", m_CIQID);
    Bind("[GRPID]", m_GRPID);
    Bind(m_strNameColumn, m_NAME, kTextLength);
    Bind("[REFFAB]", m_REFFAB, kTextLength);
    Bind("[SRCID]", m_SRCID);
    Bind("[LASTUPDATE]", m_LASTUPDATE);
}

void COvlNutriProdSet::BindFull() {
    Bind("[OVLNUTRIPROD].[ID]", m_ID);
    Bind("[PROVID]", m_PROVID);
    Bind("[CIQID]", m_CIQID);
    Bind("[GRPID]", m_GRPID);
    Bind(m_strNameColumn, m_NAME, kTextLength);
    Bind("[DATEMAJ]", m_DATEMAJ);
    Bind("[REFFAB]", m_REFFAB, kTextLength);
    Bind("[ALRG]", m_ALRG, kMaskLength);
    Bind("[ALRGPOSS]", m_ALRGPOSS, kMaskLength);
    Bind("[SRCID]", m_SRCID);
    Bind("[OPTIONS]", m_OPTIONS);
    Bind("[COMPOSPCT]", m_COMPOSPCT);
    Bind(m_strIngListColumn, m_INGLIST, kListLength);
    Bind("[ADDITCODEE]", m_ADDITCODEE, kTextLength);
    Bind("[REFFICHEPROD]", m_REFFICHEPROD, kTextLength);
    Bind("[LASTUPDATE]", m_LASTUPDATE);
    Bind("[DENOMLEGID]", m_DENOMLEGID);
    Bind("[COMPOSID]", m_COMPOSID);
    Bind("[ADDITCATEGID]", m_ADDITCATEGID);
}

AllergenMasks COvlNutriProdSet::GetAllergenMasks() const {
    // A product whose masks are only half known is treated as declaring nothing.
    if (IsFieldNull(m_ALRG) || IsFieldNull(m_ALRGPOSS))
        return {};
    return {AllergenMaskFromBytes(m_ALRG), AllergenMaskFromBytes(m_ALRGPOSS)};
}

} // namespace ovl
