/*
 * Lets the user tick suppliers on the supplier cache and stores the ticks as the installation's
 * selection. Each cached record carries a working tick and a stored selection flag. ResetTicks
 * copies the selection into the ticks of the enabled suppliers, and OfferedRows, ClearTicks and
 * SetTicked read or change only the ticks. Store deletes the account's stored rows, appends one
 * row per ticked supplier and turns each tick into that supplier's selection as it goes.
 */
#include "suppliers/SupplierChoice.h"

#include "central/OvlNutriUsrProvSet.h"
#include "core/Language.h"
#include "core/MessageSink.h"
#include "core/TextCodec.h"
#include "platform/DbException.h"

#include <stdexcept>

namespace ovl {

SupplierChoice::SupplierChoice(db::Connection& central, CProvCache& suppliers, int accountId)
    : m_central(central), m_suppliers(suppliers), m_nAccountId(accountId) {}

std::string SupplierChoice::NoAccountMessage() {
    return LoadLangString(TextId::NoAccount);
}

void SupplierChoice::ResetTicks() {
    for (int row = 0; row < m_suppliers.GetCount(); ++row) {
        PROVCACHE& record = m_suppliers.GetRecord(row);
        // Disabled suppliers keep whatever tick they already had.
        if (record.m_bEnabled)
            record.m_bTicked = record.m_bSelected;
    }
}

std::vector<int> SupplierChoice::OfferedRows(const std::string& filter) const {
    const std::string key = SearchKey(filter);
    std::vector<int> rows;
    for (int row = 0; row < m_suppliers.GetCount(); ++row) {
        if (!m_suppliers.GetRecord(row).m_bEnabled)
            continue;
        // The folded filter may appear anywhere in the supplier's folded search key, not only at
        // its start.
        if (!key.empty() && m_suppliers.GetSearchKeyByRow(row).find(key) == std::string::npos)
            continue;
        rows.push_back(row);
    }
    return rows;
}

void SupplierChoice::ClearTicks() {
    for (int row = 0; row < m_suppliers.GetCount(); ++row)
        m_suppliers.GetRecord(row).m_bTicked = false;
}

bool SupplierChoice::SetTicked(std::int32_t supplierId, bool ticked) {
    PROVCACHE* record = m_suppliers.FindRecord(supplierId);
    // An id that is not cached changes nothing.
    if (!record)
        return false;
    record->m_bTicked = ticked;
    return true;
}

bool SupplierChoice::Store(MessageSink& messages) {
    if (!HasAccount())
        throw std::logic_error("no installation account: the supplier selection is not stored");
    // A failed deletion is shown, and the append still runs, so the ticked rows are written even
    // when old rows remain.
    bool deleted = true;
    try {
        m_central.ExecuteDirect(
            "DELETE FROM `OVLNUTRIUSRPROV` WHERE `OVLNUTRIUSRPROV`.`IDSERNUM`=" +
            std::to_string(m_nAccountId));
    } catch (const db::DbException& e) {
        messages.ShowMessage(e.Message(), MessageIcon::Exclamation);
        deleted = false;
    }
    AppendTickedRows();
    return deleted;
}

void SupplierChoice::AppendTickedRows() {
    COvlNutriUsrProvSet rs(&m_central);
    rs.m_strFilter = "0"; // opened only to append
    rs.Open(db::OpenType::Dynaset);
    // Every cached supplier, whether ticked or not and enabled or not, ends with its selection
    // equal to its tick.
    for (int row = 0; row < m_suppliers.GetCount(); ++row) {
        PROVCACHE& record = m_suppliers.GetRecord(row);
        if (record.m_bTicked) {
            rs.AddNew();
            rs.m_IDSERNUM = m_nAccountId;
            rs.m_IDPROV = record.m_nID;
            // Each ticked supplier gets its own row under the account.
            rs.Update();
        }
        // Only once its row is written: a failed append leaves the supplier as stored before.
        record.m_bSelected = record.m_bTicked;
    }
    rs.Close();
}

} // namespace ovl
