/*
 * Reads and writes a user's error reports on products in the central database, one recordset row
 * per report, keyed by product and installation account. Find opens a recordset filtered on the
 * product and the account and takes the first match. Send checks the account and the text, then
 * appends a new row. ShownText fills the language's heading with the report's date and puts the
 * report text after it.
 */
#include "suppliers/ErrorReports.h"

#include "central/OvlNutriSigErrSet.h"
#include "core/Language.h"

#include <cstdio>
#include <stdexcept>

namespace ovl {

namespace {

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string FourDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", value);
    return text;
}

} // namespace

ErrorReports::ErrorReports(db::Connection& central, int accountId)
    : m_central(central), m_nAccountId(accountId) {}

std::optional<ErrorReport> ErrorReports::Find(std::int32_t productId) const {
    COvlNutriSigErrSet rs(&m_central);
    rs.m_strFilter =
        "[PRODID]=" + std::to_string(productId) + " AND [USERID]=" + std::to_string(m_nAccountId);
    rs.Open();
    std::optional<ErrorReport> report;
    if (!rs.IsEOF())
        report = ErrorReport{rs.m_ERREUR.Value(), rs.m_DATESIG.Value()};
    rs.Close();
    return report;
}

void ErrorReports::Send(std::int32_t productId, const std::string& text, const db::DateTime& when) {
    if (!HasAccount())
        throw std::logic_error("no installation account: the error report is not sent");
    // Both checks come before the recordset is opened, so a refused report writes nothing.
    if (!IsSendable(text))
        throw std::invalid_argument("an error report holds 5 to 1024 characters");
    COvlNutriSigErrSet rs(&m_central);
    rs.m_strFilter = "[USERID]=-1"; // opened only to append
    rs.Open(db::OpenType::Dynaset);
    rs.AddNew();
    rs.m_PRODID = productId;
    rs.m_USERID = m_nAccountId;
    rs.m_DATESIG = when;
    rs.m_ERREUR = text;
    rs.Update();
    rs.Close();
}

// The heading's own date conversions ("... le %d/%m/%Y :") are filled here rather than by
// strftime, which a report without a date (all fields 0) would give out-of-range fields.
std::string ErrorReports::ShownText(const ErrorReport& report) {
    const std::string pattern = LoadLangString(TextId::ErrorAlreadyReported);
    std::string shown;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Any character other than one of the four known conversions is copied as it is, and so is
        // a lone '%' at the end of the pattern.
        if (pattern[i] != '%' || (next != 'd' && next != 'm' && next != 'Y' && next != '%')) {
            shown += pattern[i];
            continue;
        }
        // Steps past the conversion letter, so it is not copied as well.
        ++i;
        if (next == 'd')
            shown += TwoDigits(report.date.day);
        else if (next == 'm')
            shown += TwoDigits(report.date.month);
        else if (next == 'Y')
            shown += FourDigits(report.date.year);
        else
            shown += '%';
    }
    // The report's own text follows the filled heading directly.
    return shown + report.text;
}

} // namespace ovl
