/*
 * Reads every central nutrient row whose local identifier is not -1 into parallel vectors of
 * records, labels in five languages and units. Two indexes reach these rows, one by local and one
 * by central identifier. Lookups by either identifier first resolve a row and then share the same
 * row accessors, which return the label of the language chosen at build time. Category-4 nutrients
 * are also gathered into two comma-separated identifier lists and a set.
 */
#include "caches/LibCache.h"

#include "central/OvlNutriLibSet.h"
#include "core/Language.h"
#include "core/TextCodec.h"

namespace ovl {

namespace {

const std::string kNoText;
// The CATEG value that marks nutrients summed with weights.
constexpr std::uint8_t kSummedCategory = 4;

} // namespace

void CLibCache::Reset() {
    m_records.clear();
    m_labels.clear();
    m_units.clear();
    m_localIndex.Clear();
    m_centralIndex.Clear();
    m_strCateg4CentralIds.clear();
    m_strCateg4LocalIds.clear();
    m_categ4CentralIds.clear();
    m_bLoaded = false;
}

// A comma goes only between identifiers: appending 12 and then 13 gives "12,13".
void CLibCache::AppendId(std::string& list, std::int32_t nId) {
    if (!list.empty())
        list += ',';
    list += std::to_string(nId);
}

void CLibCache::Build(db::Connection& central, int nLanguageIndex) {
    Reset();
    // An index outside 0..kLanguageCount-1 falls back to French, and LabelOfRow uses the stored
    // index to pick the label.
    m_nLanguageIndex =
        nLanguageIndex >= 0 && nLanguageIndex < kLanguageCount ? nLanguageIndex : kFrenchLanguage;
    COvlNutriLibSet rs(&central);
    // Nutrients without a local counterpart are not read.
    rs.m_strFilter = "[IDOVL]<>-1";
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        LIBCACHE record;
        record.m_nID = rs.m_ID;
        record.m_nIDOVL = rs.m_IDOVL;
        // A NULL category becomes 0, so such a nutrient never joins category 4.
        record.m_nCATEG = rs.IsFieldNull(rs.m_CATEG) ? std::uint8_t{0} : rs.m_CATEG.Value();
        record.m_dPARAM1 = rs.IsFieldNull(rs.m_PARAM1) ? 0.0 : rs.m_PARAM1.Value();
        const auto nRow = static_cast<std::int32_t>(m_records.size());
        m_records.push_back(record);
        // The label positions follow the order FR, EN, DE, SP, IT, and the stored language index
        // selects among them.
        m_labels.push_back(
            {DecodedDbText(rs.m_LIBELLE_FR.Value()), DecodedDbText(rs.m_LIBELLE_EN.Value()),
             DecodedDbText(rs.m_LIBELLE_DE.Value()), DecodedDbText(rs.m_LIBELLE_SP.Value()),
             DecodedDbText(rs.m_LIBELLE_IT.Value())});
        m_units.push_back(DecodedDbText(rs.m_UNITE.Value()));
        // A duplicated identifier keeps the later row, since Set overwrites.
        m_localIndex.Set(record.m_nIDOVL, nRow);
        m_centralIndex.Set(record.m_nID, nRow);
        if (record.m_nCATEG == kSummedCategory) {
            AppendId(m_strCateg4CentralIds, record.m_nID);
            AppendId(m_strCateg4LocalIds, record.m_nIDOVL);
            m_categ4CentralIds.insert(record.m_nID);
        }
    }
    m_bLoaded = true;
}

std::int32_t CLibCache::RowOfLocal(std::int32_t nLocalId) const {
    // Before a build completes, every identifier misses with -1.
    return m_bLoaded ? m_localIndex.Lookup(nLocalId) : -1;
}

std::int32_t CLibCache::RowOfCentral(std::int32_t nCentralId) const {
    return m_bLoaded ? m_centralIndex.Lookup(nCentralId) : -1;
}

const std::string& CLibCache::LabelOfRow(std::int32_t nRow) const {
    // A negative row, which is what both indexes return on a miss, gives the shared empty text.
    return nRow < 0 ? kNoText : m_labels[static_cast<size_t>(nRow)][m_nLanguageIndex];
}

const std::string& CLibCache::UnitOfRow(std::int32_t nRow) const {
    return nRow < 0 ? kNoText : m_units[static_cast<size_t>(nRow)];
}

const std::string& CLibCache::GetLabel(std::int32_t nLocalId) const {
    return LabelOfRow(RowOfLocal(nLocalId));
}

const std::string& CLibCache::GetUnit(std::int32_t nLocalId) const {
    return UnitOfRow(RowOfLocal(nLocalId));
}

const LIBCACHE* CLibCache::FindRecord(std::int32_t nLocalId) const {
    const std::int32_t nRow = RowOfLocal(nLocalId);
    return nRow < 0 ? nullptr : &m_records[static_cast<size_t>(nRow)];
}

const std::string& CLibCache::GetLabelByCentralId(std::int32_t nCentralId) const {
    return LabelOfRow(RowOfCentral(nCentralId));
}

const std::string& CLibCache::GetUnitByCentralId(std::int32_t nCentralId) const {
    return UnitOfRow(RowOfCentral(nCentralId));
}

const LIBCACHE* CLibCache::FindRecordByCentralId(std::int32_t nCentralId) const {
    const std::int32_t nRow = RowOfCentral(nCentralId);
    return nRow < 0 ? nullptr : &m_records[static_cast<size_t>(nRow)];
}

} // namespace ovl
