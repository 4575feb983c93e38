/*
 * Each method reads the application's settings, supplier cache, central connection or account at
 * the moment it is called and hands them to SupplierChoice, SupplierUpdates or ErrorReports, so
 * nothing is kept between calls. Methods that reach the supplier cache or the central connection
 * need the application started: Caches() and CentralDb() dereference their pointers, and the
 * supplier cache is built on first use, which can raise the database error.
 */
#include "app/SupplierActions.h"

#include "core/SettingsKeys.h"
#include "core/TextCodec.h"
#include "platform/SettingsStore.h"
#include "suppliers/SupplierUpdates.h"

namespace ovl {

bool SupplierActions::HasAccount() const {
    // -1 is the application's value until an account is known.
    return m_app.AccountId() != -1;
}

SupplierChoice SupplierActions::Choice() const {
    return SupplierChoice(m_app.CentralDb(), m_app.Caches().ProvCache(), m_app.AccountId());
}

bool SupplierActions::StoredStrictFilter() const {
    // A missing key reads as 1, so the strict filter is on by default; any stored value other than
    // 0 also counts as on.
    return m_app.Settings().GetInt(keys::kConfigSection, keys::kStrictSupplierFilter, 1) != 0;
}

SupplierActions::StoredChoice SupplierActions::StoreChoice(SupplierChoice& choice,
                                                           bool strictFilter,
                                                           MessageSink& messages) const {
    StoredChoice result;
    // The filter is written even when storing the choice failed; the two results come back apart
    // so the caller can tell which one failed.
    result.stored = choice.Store(messages);
    result.strictWritten = m_app.Settings().WriteInt(
        keys::kConfigSection, keys::kStrictSupplierFilter, strictFilter ? 1 : 0);
    return result;
}

bool SupplierActions::IsSelectionDone() const {
    // A missing key reads as 0, so the selection counts as not done until MarkSelectionDone writes
    // 1.
    return m_app.Settings().GetInt(keys::kConfigSection, keys::kSupplierSelectionDone, 0) != 0;
}

bool SupplierActions::MarkSelectionDone() const {
    return m_app.Settings().WriteInt(keys::kConfigSection, keys::kSupplierSelectionDone, 1);
}

std::vector<NamedItem> SupplierActions::SelectedSuppliers(const std::string& filter) const {
    // An empty filter gives an empty key, and then every selected supplier is listed.
    const std::string key = SearchKey(filter);
    const CProvCache& suppliers = m_app.Caches().ProvCache();
    std::vector<NamedItem> items;
    for (int row = 0; row < suppliers.GetCount(); ++row) {
        const PROVCACHE& supplier = suppliers.GetRecord(row);
        if (!supplier.m_bSelected)
            continue;
        // The match is a substring test on the row's stored search key: the key "lai" keeps a row
        // whose key contains "lait".
        if (!key.empty() && suppliers.GetSearchKeyByRow(row).find(key) == std::string::npos)
            continue;
        items.push_back({suppliers.GetNameByRow(row), supplier.m_nID});
    }
    return items;
}

const CProvCache& SupplierActions::Suppliers() const {
    return m_app.Caches().ProvCache();
}

std::int64_t SupplierActions::AcknowledgedDate() const {
    return SupplierUpdates::ReadAcknowledgedDate(m_app.Settings());
}

bool SupplierActions::HasUpdatesSince(std::int64_t acknowledged) const {
    return SupplierUpdates::HasUpdatesSince(m_app.Caches().ProvCache(), acknowledged);
}

bool SupplierActions::AcknowledgeUpdates(const db::DateTime& today) const {
    return SupplierUpdates::Acknowledge(m_app.Settings(), today);
}

ErrorReports SupplierActions::Reports() const {
    // A fresh ErrorReports on the current connection and account each time, so FindReport and
    // SendReport each work on their own.
    return ErrorReports(m_app.CentralDb(), m_app.AccountId());
}

std::optional<ErrorReport> SupplierActions::FindReport(std::int32_t productId) const {
    return Reports().Find(productId);
}

void SupplierActions::SendReport(std::int32_t productId, const std::string& text,
                                 const db::DateTime& when) const {
    Reports().Send(productId, text, when);
}

} // namespace ovl
