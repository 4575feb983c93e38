#include "caches/IntIndex.h"

#include <algorithm>
#include <limits>
#include <new>

namespace ovl {

CIntIndex::CIntIndex(std::int32_t nBase, std::int32_t nStep, std::int32_t nEmpty,
                     std::int32_t nInitialSize)
    : m_nBase(nBase), m_nStep(nStep > 0 ? nStep : 1), m_nEmpty(nEmpty) {
    m_pSlots = CIntIndex::AllocateSlots(nInitialSize); // no override runs during construction
    if (m_pSlots) {
        m_nSize = nInitialSize;
        std::fill_n(m_pSlots.get(), m_nSize, m_nEmpty);
    }
}

CIntIndex::~CIntIndex() = default;

std::unique_ptr<std::int32_t[]> CIntIndex::AllocateSlots(std::int64_t nSlots) {
    if (nSlots <= 0 || static_cast<std::uint64_t>(nSlots) >
                           std::numeric_limits<size_t>::max() / sizeof(std::int32_t))
        return nullptr;
    return std::unique_ptr<std::int32_t[]>(new (std::nothrow)
                                               std::int32_t[static_cast<size_t>(nSlots)]);
}

std::int64_t CIntIndex::SlotLimit(std::int64_t nKeys) {
    return std::max(kFreeSlots, kSlotsPerKey * nKeys);
}

std::int32_t CIntIndex::Lookup(std::int64_t nKey) const {
    const std::int64_t nSlot = nKey - m_nBase;
    if (InTable(nSlot))
        return m_pSlots[static_cast<size_t>(nSlot)];
    if (m_aside.empty())
        return m_nEmpty;
    const auto entry = m_aside.find(nKey);
    return entry == m_aside.end() ? m_nEmpty : entry->second;
}

void CIntIndex::Set(std::int64_t nKey, std::int32_t nRow) {
    const std::int64_t nSlot = nKey - m_nBase;
    if (InTable(nSlot)) {
        StoreInTable(nSlot, nRow);
    } else if (nRow == m_nEmpty || nSlot < 0 || nSlot >= SlotLimit(m_nKeys + 1)) {
        StoreAside(nKey, nRow);
    } else if (GrowFor(nSlot)) {
        StoreInTable(nSlot, nRow);
    } else {
        StoreAside(nKey, m_nEmpty); // not indexed: an older row aside must not answer
    }
}

void CIntIndex::Reserve(std::int64_t nKey) {
    const std::int64_t nSlot = nKey - m_nBase;
    if (nSlot >= m_nSize && nSlot < SlotLimit(m_nKeys + 1))
        GrowFor(nSlot);
}

void CIntIndex::SetRows(const std::vector<std::int32_t>& keys) {
    const std::int64_t nLimit = SlotLimit(m_nKeys + static_cast<std::int64_t>(keys.size()));
    std::int64_t nHighest = -1;
    for (std::int32_t nKey : keys)
        if (nKey - std::int64_t{m_nBase} < nLimit)
            nHighest = std::max(nHighest, nKey - std::int64_t{m_nBase});
    if (nHighest >= m_nSize)
        GrowFor(nHighest);
    for (size_t nRow = 0; nRow < keys.size(); ++nRow)
        Set(keys[nRow], static_cast<std::int32_t>(nRow));
}

void CIntIndex::StoreInTable(std::int64_t nSlot, std::int32_t nRow) {
    std::int32_t& slot = m_pSlots[static_cast<size_t>(nSlot)];
    if (slot == m_nEmpty && nRow != m_nEmpty)
        ++m_nKeys;
    else if (slot != m_nEmpty && nRow == m_nEmpty)
        --m_nKeys;
    slot = nRow;
}

void CIntIndex::StoreAside(std::int64_t nKey, std::int32_t nRow) {
    if (nRow == m_nEmpty) {
        m_nKeys -= static_cast<std::int64_t>(m_aside.erase(nKey));
        return;
    }
    if (m_aside.insert_or_assign(nKey, nRow).second)
        ++m_nKeys;
}

// New size for slot i beyond the size s: i + step - ((i - s + 1) mod step) + 1, so that
// s = 100 gives 150 for i = 100 or 120, and 200 for i = 149. When there is no memory for
// the new table, the old one stays.
bool CIntIndex::GrowFor(std::int64_t nSlot) {
    const std::int64_t nNewSize = nSlot + m_nStep - ((nSlot - m_nSize + 1) % m_nStep) + 1;
    if (nNewSize > std::numeric_limits<std::int32_t>::max())
        return false;
    std::unique_ptr<std::int32_t[]> pNew = AllocateSlots(nNewSize);
    if (!pNew)
        return false;
    std::fill_n(pNew.get(), nNewSize, m_nEmpty);
    if (m_pSlots)
        std::copy_n(m_pSlots.get(), m_nSize, pNew.get());
    m_pSlots = std::move(pNew);
    m_nSize = static_cast<std::int32_t>(nNewSize);
    MoveAsideKeysIntoTable();
    return true;
}

// Keys held aside while the table was smaller move in once it reaches them, so that a key
// within the table is only ever looked for there.
void CIntIndex::MoveAsideKeysIntoTable() {
    auto entry = m_aside.lower_bound(m_nBase);
    while (entry != m_aside.end() && InTable(entry->first - m_nBase)) {
        m_pSlots[static_cast<size_t>(entry->first - m_nBase)] = entry->second;
        entry = m_aside.erase(entry);
    }
}

size_t CIntIndex::MemoryUsed() const {
    // A map entry is a tree node: the key and row, three links and a colour.
    constexpr size_t kAsideEntryBytes = sizeof(std::pair<std::int64_t, std::int32_t>) +
                                        4 * sizeof(void*);
    return static_cast<size_t>(m_nSize) * sizeof(std::int32_t) +
           m_aside.size() * kAsideEntryBytes;
}

void CIntIndex::Clear() {
    m_pSlots.reset();
    m_nSize = 0;
    m_nBase = 0;
    m_aside.clear();
    m_nKeys = 0;
}

} // namespace ovl
