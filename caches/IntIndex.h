#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace ovl {

// Direct-address table from an integer key to a row number of a cache: key k lives in slot
// k - base. Lookups cost one subtraction and one array access; the table is sized by the
// largest key stored, four bytes per possible key.
//
// A table sized by one stray identifier near 2^31 would take gigabytes, so the table only
// grows to slot i while i < max(kFreeSlots, kSlotsPerKey * keys held): at most 256 KB, or 32
// bytes per key held (no more than a map entry costs). Keys below the base and keys beyond
// that bound are held aside in a sorted map and answered alike, at the cost of a map search.
class CIntIndex {
public:
    static constexpr std::int32_t kEmpty = -1;
    static constexpr std::int64_t kFreeSlots = 65536;
    static constexpr std::int64_t kSlotsPerKey = 8;

    explicit CIntIndex(std::int32_t nBase = 0, std::int32_t nStep = 50,
                       std::int32_t nEmpty = kEmpty, std::int32_t nInitialSize = 100);
    virtual ~CIntIndex();
    CIntIndex(const CIntIndex&) = delete;
    CIntIndex& operator=(const CIntIndex&) = delete;

    // The row stored at the key, or the empty value when the key was never set.
    std::int32_t Lookup(std::int64_t nKey) const;
    // Stores the row at the key, growing the table as needed, or holding the key aside.
    // Storing the empty value forgets the key. When there is no memory to grow the table
    // for a key it would take, the key is not indexed.
    void Set(std::int64_t nKey, std::int32_t nRow);
    // Grows the table once, as Set would for this key, without storing a row.
    void Reserve(std::int64_t nKey);
    // Stores row r at keys[r] for every r, growing the table at most once: to the largest
    // key the table takes once all these keys are held. Saves a builder with many ascending
    // keys from growing the table step by step.
    void SetRows(const std::vector<std::int32_t>& keys);
    // Frees the table and forgets every key; size and base become 0.
    void Clear();

    // Slots of the table.
    std::int32_t Size() const { return m_nSize; }
    // Keys held aside, outside the table.
    size_t HeldAside() const { return m_aside.size(); }
    // Bytes held by the table and the keys aside, for sizing.
    size_t MemoryUsed() const;

protected:
    // A table of the given number of slots, or null when there is no memory for it.
    virtual std::unique_ptr<std::int32_t[]> AllocateSlots(std::int64_t nSlots);

private:
    // The slots the table may grow to while it holds this many keys.
    static std::int64_t SlotLimit(std::int64_t nKeys);
    bool InTable(std::int64_t nSlot) const { return nSlot >= 0 && nSlot < m_nSize; }
    void StoreInTable(std::int64_t nSlot, std::int32_t nRow);
    void StoreAside(std::int64_t nKey, std::int32_t nRow);
    bool GrowFor(std::int64_t nSlot);
    void MoveAsideKeysIntoTable();

    std::int32_t m_nBase;
    std::int32_t m_nStep;
    std::int32_t m_nEmpty;
    std::int32_t m_nSize = 0;
    std::unique_ptr<std::int32_t[]> m_pSlots;
    std::map<std::int64_t, std::int32_t> m_aside;
    std::int64_t m_nKeys = 0; // keys holding a row, in the table and aside
};

} // namespace ovl
