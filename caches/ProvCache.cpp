/*
 * Caches the suppliers in three row-aligned vectors (records, decoded names, search keys) with an
 * identifier index into them, then marks the ones the installation account selected. Build clears
 * everything, reads the suppliers, sets the loaded flag and only then reads the selection, since
 * lookups by identifier answer nothing while the flag is unset. Row accessors check the row
 * against the record count and throw outside it; identifier lookups return empty text or null for
 * an unknown identifier.
 */
#include "caches/ProvCache.h"

#include "central/OvlNutriProvSet.h"
#include "central/OvlNutriUsrProvSet.h"
#include "core/TextCodec.h"

#include <stdexcept>
#include <utility>

namespace ovl {

namespace {

const std::string kNoText;

bool IsAvailable(std::uint8_t nOpenBar) {
    // A NULL OPENBAR is read as 255, so a supplier without one counts as available.
    return nOpenBar == 1 || nOpenBar == 254 || nOpenBar == 255;
}

} // namespace

std::int64_t CProvCache::DefaultDateMaj() {
    return db::DateTime{2019, 12, 31, 0, 0, 0}.ToCalendarTime();
}

CProvCache::CProvCache(const CProvCache& other)
    : m_records(other.m_records), m_names(other.m_names), m_keys(other.m_keys),
      m_bLoaded(other.m_bLoaded) {
    // The index is rebuilt so that it maps each identifier to a row of this copy's own vectors.
    for (size_t nRow = 0; nRow < m_records.size(); ++nRow)
        m_index.Set(m_records[nRow].m_nID, static_cast<std::int32_t>(nRow));
}

void CProvCache::Reset() {
    m_records.clear();
    m_names.clear();
    m_keys.clear();
    m_index.Clear();
    m_bLoaded = false;
}

void CProvCache::Build(db::Connection& central, int nAccountId) {
    Reset();
    ReadSuppliers(central);
    // Set before the selection is read: FindRecord answers null while the cache is not loaded, so
    // every selection row would be dropped.
    m_bLoaded = true;
    ReadSelection(central, nAccountId);
}

void CProvCache::ReadSuppliers(db::Connection& central) {
    COvlNutriProvSet rs(&central);
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        PROVCACHE record;
        record.m_nID = rs.m_ID;
        record.m_nOPENBAR = rs.IsFieldNull(rs.m_OPENBAR) ? std::uint8_t{255} : rs.m_OPENBAR.Value();
        record.m_bEnabled = IsAvailable(record.m_nOPENBAR);
        record.m_tDATEMAJ =
            rs.IsFieldNull(rs.m_DATEMAJ) ? DefaultDateMaj() : rs.m_DATEMAJ.Value().ToCalendarTime();
        // The row is taken before the push so that records, names, keys and the index all agree on
        // it.
        const auto nRow = static_cast<std::int32_t>(m_records.size());
        m_records.push_back(record);
        m_names.push_back(DecodedDbText(rs.m_PROV.Value()));
        m_keys.push_back(SearchKey(m_names.back()));
        m_index.Set(record.m_nID, nRow);
    }
}

// A withdrawn supplier never counts as selected, whatever the stored selection says.
void CProvCache::ReadSelection(db::Connection& central, int nAccountId) {
    COvlNutriUsrProvSet rs(&central);
    rs.m_strFilter = "[IDSERNUM]=" + std::to_string(nAccountId);
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // Selection rows whose supplier is not cached are skipped.
        if (PROVCACHE* pRecord = FindRecord(rs.m_IDPROV))
            pRecord->m_bSelected = pRecord->m_bEnabled;
    }
}

const std::string& CProvCache::GetName(std::int32_t nProvId) const {
    const std::int32_t nRow = m_bLoaded ? m_index.Lookup(nProvId) : -1;
    return nRow < 0 ? kNoText : m_names[static_cast<size_t>(nRow)];
}

const PROVCACHE* CProvCache::FindRecord(std::int32_t nProvId) const {
    const std::int32_t nRow = m_bLoaded ? m_index.Lookup(nProvId) : -1;
    return nRow < 0 ? nullptr : &m_records[static_cast<size_t>(nRow)];
}

PROVCACHE* CProvCache::FindRecord(std::int32_t nProvId) {
    return const_cast<PROVCACHE*>(std::as_const(*this).FindRecord(nProvId));
}

size_t CProvCache::CheckRow(int nRow) const {
    // One check covers all three vectors, which Build keeps at the same length.
    if (nRow < 0 || nRow >= GetCount())
        throw std::invalid_argument("supplier row " + std::to_string(nRow) + " out of range");
    return static_cast<size_t>(nRow);
}

const PROVCACHE& CProvCache::GetRecord(int nRow) const {
    return m_records[CheckRow(nRow)];
}

PROVCACHE& CProvCache::GetRecord(int nRow) {
    return m_records[CheckRow(nRow)];
}

const std::string& CProvCache::GetNameByRow(int nRow) const {
    return m_names[CheckRow(nRow)];
}

const std::string& CProvCache::GetSearchKeyByRow(int nRow) const {
    return m_keys[CheckRow(nRow)];
}

} // namespace ovl
