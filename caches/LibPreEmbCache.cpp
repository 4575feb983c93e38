/*
 * Caches the local pre-packaging labels, one row per label, in structures that Append keeps in
 * step. m_records and m_labels are addressed by row, m_index maps an identifier to its row, and
 * m_keys maps a type plus search key to the row plus one. Build fills them from the database, and
 * AddLabel inserts one database row and appends it. ForgetLabelsAfter pops rows back to a
 * checkpoint and hands each key back to the latest row that remains. Lookups by text or identifier
 * give -1 or empty text until Build has set m_bLoaded.
 */
#include "caches/LibPreEmbCache.h"

#include "core/Language.h"
#include "core/TextCodec.h"
#include "local/LibellesPreEmballeSet.h"

#include <stdexcept>

namespace ovl {

namespace {

const std::string kNoText;
constexpr std::int32_t kFirstLabelId = 1;
constexpr std::int32_t kOwner = 0;

} // namespace

void CLibPreEmbCache::Reset() {
    m_records.clear();
    m_labels.clear();
    m_index.Clear();
    m_keys.clear();
    m_bLoaded = false;
}

// The type prefix keeps equal texts of different types apart: "7:" and "8:" keys never collide.
// Texts whose search keys are equal share one entry.
std::string CLibPreEmbCache::MapKey(int nType, std::string_view text) {
    return std::to_string(nType) + ":" + SearchKey(std::string(text));
}

void CLibPreEmbCache::Append(std::int32_t nId, std::uint8_t nType, std::string label) {
    const int nRow = static_cast<int>(m_records.size());
    m_records.push_back({nId, nType});
    // The entry holds the row plus one; FindLabel and ForgetLabelsAfter subtract the offset. A
    // later label with the same key overwrites the entry, so the latest row wins.
    m_keys[MapKey(nType, label)] = nRow + 1;
    m_labels.push_back(std::move(label));
    m_index.Set(nId, nRow);
}

void CLibPreEmbCache::ForgetLabelsAfter(int nCheckpoint) {
    // A negative checkpoint forgets nothing. Rows leave from the end one at a time: with 10 rows
    // and checkpoint 7, rows 9, 8 and 7 go in that order.
    while (nCheckpoint >= 0 && GetCount() > nCheckpoint) {
        const int nRow = GetCount() - 1;
        const LIBPREEMBCACHE record = m_records.back();
        // The key must be built before the pops, while the label is still there.
        const std::string key = MapKey(record.m_nTYPE, m_labels.back());
        // -1 is what FindRow then reports for this identifier.
        m_index.Set(record.m_nID, -1);
        m_records.pop_back();
        m_labels.pop_back();
        const auto entry = m_keys.find(key);
        // An entry that names another row belongs to that row and is left as it is.
        if (entry == m_keys.end() || entry->second != nRow + 1)
            continue;
        // The forgotten label may have hidden an earlier one of the same key: the latest
        // remaining row with that key takes the entry back.
        m_keys.erase(entry);
        // Scanning downward makes the first match the latest remaining row; with none, the key
        // stays erased.
        for (int nEarlier = nRow - 1; nEarlier >= 0; --nEarlier)
            if (MapKey(m_records[static_cast<size_t>(nEarlier)].m_nTYPE,
                       m_labels[static_cast<size_t>(nEarlier)]) == key) {
                m_keys[key] = nEarlier + 1;
                break;
            }
    }
}

void CLibPreEmbCache::Build(db::Connection& local, int nLanguageIndex) {
    Reset();
    // Kept so that AddLabel caches the text of the same language that Build read.
    m_nLanguageIndex = nLanguageIndex;
    CLibellesPreEmballeSet rs(&local, true, nLanguageIndex);
    rs.m_strFilter = "([TYPE] IN(0,1,6, 7, 8))";
    rs.Open(db::OpenType::ForwardOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        Append(rs.m_ID, rs.m_TYPE, DecodedDbText(rs.m_NAME_1.Value()));
    m_bLoaded = true;
}

// The highest identifier plus one. An empty table has no last row to count from; its first
// label gets 1, since the readers of a label identifier take -1 as "no label" and 0 is
// never handed out as one.
std::int32_t CLibPreEmbCache::NextLabelId(db::Connection& local) {
    CLibellesPreEmballeSet rs(&local, false, kFrenchLanguage);
    rs.m_strSort = "[ID] DESC";
    rs.Open(db::OpenType::ForwardOnly);
    return rs.IsEOF() ? kFirstLabelId : rs.m_ID + 1;
}

std::int32_t CLibPreEmbCache::AddLabel(db::Connection& local,
                                       const std::array<std::string, 5>& texts, int nType) {
    // The texts are stored encoded, and the cached one is decoded back, so it passes through the
    // same round trip as the texts Build reads.
    std::array<std::string, 5> stored;
    for (size_t i = 0; i < texts.size(); ++i)
        stored[i] = EncodedDbText(texts[i]);
    // NextLabelId reads the highest stored ID and adds one, before the insert.
    const std::int32_t nId = NextLabelId(local);
    const auto nStoredType = static_cast<std::uint8_t>(nType);

    // Written through the record set, so every value travels as a bound parameter.
    CLibellesPreEmballeSet rs(&local, false, kFrenchLanguage);
    // A filter that matches no row opens an empty set, used only for AddNew.
    rs.m_strFilter = "1=0";
    rs.Open(db::OpenType::ForwardOnly);
    rs.AddNew();
    rs.m_ID = nId;
    rs.m_TYPE = nStoredType;
    rs.m_OWNER = kOwner;
    rs.m_NAME_1 = stored[0];
    rs.m_NAME_2 = stored[1];
    rs.m_NAME_3 = stored[2];
    rs.m_NAME_4 = stored[3];
    rs.m_NAME_5 = stored[4];
    rs.Update();

    // An index outside 0..kLanguageCount-1, such as -1, falls back to the French text.
    const int nLanguage = m_nLanguageIndex >= 0 && m_nLanguageIndex < kLanguageCount
                              ? m_nLanguageIndex
                              : kFrenchLanguage;
    // Appending at once lets FindLabel and GetLabel see the new label without a rebuild.
    Append(nId, nStoredType, DecodedDbText(stored[static_cast<size_t>(nLanguage)]));
    return nId;
}

int CLibPreEmbCache::FindLabel(std::string_view text, int nType) const {
    if (!m_bLoaded)
        return -1;
    const auto it = m_keys.find(MapKey(nType, text));
    return it == m_keys.end() ? -1 : it->second - 1;
}

int CLibPreEmbCache::FindRow(std::int32_t nLocalId) const {
    return m_bLoaded ? m_index.Lookup(nLocalId) : -1;
}

const std::string& CLibPreEmbCache::GetLabel(std::int32_t nLocalId) const {
    const int nRow = FindRow(nLocalId);
    // An unknown identifier yields the shared empty string, which outlives any call.
    return nRow < 0 ? kNoText : m_labels[static_cast<size_t>(nRow)];
}

size_t CLibPreEmbCache::CheckRow(int nRow) const {
    // A row equal to GetCount is rejected too; the message names the bad row.
    if (nRow < 0 || nRow >= GetCount())
        throw std::invalid_argument("label row " + std::to_string(nRow) + " out of range");
    return static_cast<size_t>(nRow);
}

const LIBPREEMBCACHE& CLibPreEmbCache::GetRecord(int nRow) const {
    return m_records[CheckRow(nRow)];
}

const std::string& CLibPreEmbCache::GetLabelByRow(int nRow) const {
    return m_labels[CheckRow(nRow)];
}

} // namespace ovl
