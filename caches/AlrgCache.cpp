/*
 * Caches the central allergen rows in three parallel vectors (records, names, codes) that share
 * one row number, and reaches them through two CIntIndex tables: one keyed by allergen identifier,
 * one by local class. Build resets everything, reads the central rows, marks the cache loaded,
 * then matches by name the allergens that lack a local class against the local class tree. While
 * reading, each allergen with an identifier from 0 to 63 is recorded as a bit in the member mask
 * of group 29, 30 or 27. The mask methods use these member masks to add, remove or fold group bits
 * in an allergen mask.
 */
#include "caches/AlrgCache.h"

#include "central/OvlNutriAlrgSet.h"
#include "core/Language.h"
#include "core/TextCodec.h"
#include "local/CategoriesSet.h"

#include <stdexcept>

namespace ovl {

namespace {

// Returned by reference when a lookup misses, so it must outlive every caller's use.
const std::string kNoText;
// Masks are 64-bit, so only identifiers 0 to 63 can have a bit.
constexpr int kMaskBits = 64;

// Callers keep n within 0..63; in C++ a shift by 64 or more is undefined behaviour.
std::uint64_t Bit(int n) {
    return std::uint64_t{1} << n;
}

// NULL becomes -1, the value the record fields use for unknown.
std::int32_t ValueOrMinusOne(const db::Recordset& rs, const db::LongField& field) {
    return rs.IsFieldNull(field) ? -1 : field.Value();
}

} // namespace

// m_nHighestId returns to -1 so that an empty read reports none, and m_bLoaded false makes every
// lookup miss until Build sets it again.
void CAlrgCache::Reset() {
    m_records.clear();
    m_names.clear();
    m_codes.clear();
    m_localIndex.Clear();
    m_idIndex.Clear();
    m_nGroup29 = m_nGroup30 = m_nGroup27 = 0;
    m_nHighestId = -1;
    m_bLoaded = false;
}

void CAlrgCache::Build(db::Connection& central, db::Connection& local, int nLanguageIndex) {
    Reset();
    ReadAllergens(central, nLanguageIndex);
    m_bLoaded = true;
    ResolveLocalClasses(local, nLanguageIndex);
}

void CAlrgCache::ReadAllergens(db::Connection& central, int nLanguageIndex) {
    COvlNutriAlrgSet rs(&central, nLanguageIndex);
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ALRGCACHE record;
        record.m_nID = rs.m_ID;
        record.m_nIDOVL = ValueOrMinusOne(rs, rs.m_IDOVL);
        record.m_nGROUPE = ValueOrMinusOne(rs, rs.m_GROUPE);
        record.m_nPARENTOVL = ValueOrMinusOne(rs, rs.m_PARENTOVL);
        if (record.m_nID > m_nHighestId)
            m_nHighestId = record.m_nID;
        // The row number is taken before the push, so it is the index the record lands at in all
        // three vectors, which stay in step because each gets exactly one push per row.
        const auto nRow = static_cast<std::int32_t>(m_records.size());
        m_records.push_back(record);
        m_names.push_back(DecodedDbText(rs.m_LIBELLE.Value()));
        m_codes.push_back(rs.m_CODE.Value());
        // Allergens without a local class stay out of the local index until ResolveLocalClasses
        // finds one; a local class read twice keeps the later row, since Set overwrites.
        if (record.m_nIDOVL != -1)
            m_localIndex.Set(record.m_nIDOVL, nRow);
        // A duplicated allergen identifier likewise answers with the last row read.
        m_idIndex.Set(record.m_nID, nRow);
        AddToGroup(record.m_nID, record.m_nGROUPE);
    }
}

// Any group other than 29 or 30 maps to the mask of 27, so callers must check the group first, as
// AddToGroup does.
std::uint64_t& CAlrgCache::MembersOf(int nGroup) {
    return nGroup == 29 ? m_nGroup29 : nGroup == 30 ? m_nGroup30 : m_nGroup27;
}

// Only allergens that fit in a mask join a group; a group's own row is no member of it.
void CAlrgCache::AddToGroup(std::int32_t nId, std::int32_t nGroup) {
    // Example: allergen 31 in group 29 sets bit 31 of m_nGroup29, while allergen 29 in group 29
    // and allergen 70 in any group are skipped.
    if (nId == nGroup || nId < 0 || nId >= kMaskBits)
        return;
    if (nGroup == 29 || nGroup == 30 || nGroup == 27)
        MembersOf(nGroup) |= Bit(nId);
}

// An allergen without a local class is matched by name to a class whose parent is already
// known as an allergen class. The name is compared with the name column of the user's
// language (NAME_1..NAME_5): the cached name is in that language, so comparing it with the
// French column, as was once done, found nothing outside French.
void CAlrgCache::ResolveLocalClasses(db::Connection& local, int nLanguageIndex) {
    const std::string strColumn = "[NAME" + LocalColumnSuffix(nLanguageIndex) + "]";
    // One recordset serves every allergen: it is opened on first use and re-queried with each new
    // filter afterwards.
    CCategoriesSet rs(&local);
    for (size_t nRow = 0; nRow < m_records.size(); ++nRow) {
        ALRGCACHE& record = m_records[nRow];
        if (record.m_nIDOVL != -1)
            continue;
        // The cached name is encoded back to the database text form and quoted by the local
        // connection before it joins the filter.
        rs.m_strFilter = strColumn + "=" + local.QuoteText(EncodedDbText(m_names[nRow]));
        if (rs.IsOpen())
            rs.Requery();
        else
            rs.Open(db::OpenType::ForwardOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // A class is accepted only if its parent is already in the local index. Classes
            // matched for earlier rows are added to that index, so they can qualify a later
            // allergen's class. The first class that qualifies wins.
            if (rs.IsFieldNull(rs.m_PERE_ID) || m_localIndex.Lookup(rs.m_PERE_ID) == -1)
                continue;
            record.m_nIDOVL = rs.m_CLASS_ID;
            record.m_nPARENTOVL = rs.m_PERE_ID;
            m_localIndex.Set(record.m_nIDOVL, static_cast<std::int32_t>(nRow));
            break;
        }
    }
}

const std::string& CAlrgCache::GetName(std::int32_t nAllergenId) const {
    // Before Build has finished, every lookup misses and the empty text is returned.
    const std::int32_t nRow = m_bLoaded ? m_idIndex.Lookup(nAllergenId) : -1;
    return nRow < 0 ? kNoText : m_names[static_cast<size_t>(nRow)];
}

// The pointer points into m_records and so stays valid only until the next Build.
const ALRGCACHE* CAlrgCache::FindRecord(std::int32_t nAllergenId) const {
    const std::int32_t nRow = m_bLoaded ? m_idIndex.Lookup(nAllergenId) : -1;
    return nRow < 0 ? nullptr : &m_records[static_cast<size_t>(nRow)];
}

const ALRGCACHE* CAlrgCache::FindRecordByLocalClass(std::int32_t nClassId) const {
    const std::int32_t nRow = m_bLoaded ? m_localIndex.Lookup(nClassId) : -1;
    return nRow < 0 ? nullptr : &m_records[static_cast<size_t>(nRow)];
}

size_t CAlrgCache::CheckRow(int nRow) const {
    // The row is compared as an int before the cast, so a negative row throws instead of wrapping
    // to a huge size_t index.
    if (nRow < 0 || nRow >= GetCount())
        throw std::invalid_argument("allergen row " + std::to_string(nRow) + " out of range");
    return static_cast<size_t>(nRow);
}

const ALRGCACHE& CAlrgCache::GetRecord(int nRow) const {
    return m_records[CheckRow(nRow)];
}

const std::string& CAlrgCache::GetNameByRow(int nRow) const {
    return m_names[CheckRow(nRow)];
}

const std::string& CAlrgCache::GetCodeByRow(int nRow) const {
    return m_codes[CheckRow(nRow)];
}

// Any other identifier answers 0, which IsComplete treats as never complete.
std::uint64_t CAlrgCache::GetGroupMembers(int nGroup) const {
    switch (nGroup) {
    case 29:
        return m_nGroup29;
    case 30:
        return m_nGroup30;
    case 27:
        return m_nGroup27;
    default:
        return 0;
    }
}

// A group without members is never complete: its bit would otherwise be added to every
// mask, declaring an allergen that nothing in the product names.
bool CAlrgCache::IsComplete(int nGroup, std::uint64_t nMask) const {
    const std::uint64_t nMembers = GetGroupMembers(nGroup);
    // Example: members with bits 1 and 2 (value 6) are complete in mask 7 but not in mask 2.
    return nMembers != 0 && (nMask & nMembers) == nMembers;
}

std::uint64_t CAlrgCache::MarkCompleteGroups(std::uint64_t nMask) const {
    // Groups are checked in kGroups order (29, 30, 27), so a group bit added here is seen when a
    // later group's completeness is checked.
    for (int nGroup : kGroups)
        if (IsComplete(nGroup, nMask))
            nMask |= Bit(nGroup);
    return nMask;
}

std::uint64_t CAlrgCache::CollapseGroups(std::uint64_t nMask) const {
    // Example: bits {29, 31, 32} with group 29 = {31, 32} leave {29}.
    for (int nGroup : kGroups)
        if (nMask & Bit(nGroup))
            nMask &= ~GetGroupMembers(nGroup);
    return nMask;
}

std::uint64_t CAlrgCache::FoldGroupsForDisplay(std::uint64_t nMask) const {
    // Group 27 is left untouched here. Example: with group 29 = {31, 32}, the mask {31, 32, 40}
    // becomes {29, 40}.
    for (int nGroup : {29, 30})
        if (IsComplete(nGroup, nMask))
            nMask = (nMask | Bit(nGroup)) & ~GetGroupMembers(nGroup);
    return nMask;
}

} // namespace ovl
