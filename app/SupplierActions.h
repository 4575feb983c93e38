#pragma once

#include "app/NamedItem.h"
#include "app/OvlNutriImportApp.h"
#include "platform/DateTime.h"
#include "suppliers/ErrorReports.h"
#include "suppliers/SupplierChoice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ovl {

class MessageSink;

// The installation's supplier choice, the notice of updated suppliers and the error reports,
// written once for the window's dialogs and the command line. Each works on the application's
// central connection, supplier cache, installation account and settings.
class SupplierActions {
public:
    explicit SupplierActions(CovlnutriimportApp& app) : m_app(app) {}

    // Whether the installation has an account to store its choice and reports under;
    // SupplierChoice::NoAccountMessage says what to fill in when it has none.
    bool HasAccount() const;

    // The choice on the application's supplier cache: its ticks are the cache's.
    SupplierChoice Choice() const;
    // Whether the search keeps to the selected suppliers, as stored (yes by default).
    bool StoredStrictFilter() const;
    // Stores the choice's ticks as the installation's selection, then the strict filter.
    // `stored` is false when the old selection could not be deleted (said in `messages`).
    struct StoredChoice {
        bool stored = false;
        bool strictWritten = false;
    };
    StoredChoice StoreChoice(SupplierChoice& choice, bool strictFilter,
                             MessageSink& messages) const;
    // Whether the first selection was made; until then the window opens it at its start.
    bool IsSelectionDone() const;
    // False when the settings could not be written.
    bool MarkSelectionDone() const;

    // The selected suppliers whose folded name holds the folded filter (all of them for an
    // empty one), in cache order: the window's supplier box.
    std::vector<NamedItem> SelectedSuppliers(const std::string& filter) const;

    // The application's supplier cache, which the notice lists.
    const CProvCache& Suppliers() const;
    // The day the notice of updated suppliers was last acknowledged (0: never), and whether
    // any supplier, enabled or not, was updated after it.
    std::int64_t AcknowledgedDate() const;
    bool HasUpdatesSince(std::int64_t acknowledged) const;
    // Records the day as acknowledged; false when the settings could not be written.
    bool AcknowledgeUpdates(const db::DateTime& today) const;

    // This installation's error report on the product, if it sent one.
    std::optional<ErrorReport> FindReport(std::int32_t productId) const;
    // Sends a report; refuses a text out of the limits and an installation without account.
    void SendReport(std::int32_t productId, const std::string& text,
                    const db::DateTime& when) const;

private:
    ErrorReports Reports() const;

    CovlnutriimportApp& m_app;
};

} // namespace ovl
