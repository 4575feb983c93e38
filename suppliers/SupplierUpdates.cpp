/*
 * Tracks which suppliers changed after the day the user last acknowledged the notice of updated
 * suppliers. The day is stored in the settings as dd/mm/yyyy text. ReadAcknowledgedDate turns it
 * into calendar time through ParseDay, and the other methods compare each supplier's update time
 * with that value, build the notice heading or store today as the new acknowledged day.
 */
#include "suppliers/SupplierUpdates.h"

#include "core/CatalogueText.h"
#include "core/Language.h"
#include "core/SettingsKeys.h"
#include "platform/SettingsStore.h"

#include <cstdio>

namespace ovl {

namespace {

std::string DayText(const db::DateTime& date) {
    char text[32];
    // Example: 5 March 2021 gives "05/03/2021", the same form that ParseDay reads back.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
    return text;
}

} // namespace

std::optional<db::DateTime> SupplierUpdates::ParseDay(const std::string& text) {
    int day = 0, month = 0, year = 0;
    // Three numbers separated by slashes are enough; any characters after the year are ignored.
    if (std::sscanf(text.c_str(), "%02d/%02d/%04d", &day, &month, &year) != 3)
        return std::nullopt;
    // A day the calendar lacks (31/02) is left to mktime, which moves it on, as it always did.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return db::DateTime{year, month, day, 0, 0, 0};
}

std::int64_t SupplierUpdates::ReadAcknowledgedDate(const SettingsStore& settings) {
    const std::string stored =
        settings.GetString(keys::kSupplierUpdatesSection, keys::kLastSupplierUpdate, "");
    // Empty text is not parsed at all and reads as 0.
    const std::optional<db::DateTime> day = stored.empty() ? std::nullopt : ParseDay(stored);
    return day ? day->ToCalendarTime() : 0;
}

bool SupplierUpdates::HasUpdatesSince(const CProvCache& suppliers, std::int64_t acknowledged) {
    for (int row = 0; row < suppliers.GetCount(); ++row)
        if (suppliers.GetRecord(row).m_tDATEMAJ > acknowledged)
            return true;
    return false;
}

std::vector<int> SupplierUpdates::UpdatedRows(const CProvCache& suppliers,
                                              std::int64_t acknowledged) {
    std::vector<int> rows;
    for (int row = 0; row < suppliers.GetCount(); ++row) {
        const PROVCACHE& record = suppliers.GetRecord(row);
        // An acknowledged date of 0 means no day is stored, so every enabled supplier is listed.
        if (record.m_bEnabled && (acknowledged == 0 || record.m_tDATEMAJ > acknowledged))
            rows.push_back(row);
    }
    return rows;
}

std::string SupplierUpdates::Heading(std::int64_t acknowledged) {
    return FillCatalogueText(
        LoadLangString(TextId::SuppliersUpdatedSince),
        {acknowledged == 0 ? std::string("--/--/----") : FormatDay(acknowledged)});
}

bool SupplierUpdates::Acknowledge(SettingsStore& settings, const db::DateTime& today) {
    return settings.WriteString(keys::kSupplierUpdatesSection, keys::kLastSupplierUpdate,
                                DayText(today));
}

std::string SupplierUpdates::FormatDay(std::int64_t calendarTime) {
    // The calendar time is turned back into a date first, so the text shows the local day of that
    // time.
    return DayText(db::DateTime::FromCalendarTime(calendarTime));
}

} // namespace ovl
