/*
 * Drives the error report on one reference product: init fills the product line from a catalogue
 * pattern and, when SupplierActions already holds a report for the product, shows it read-only and
 * marks it as existing. Edits enable OK only for a new report that ErrorReports deems sendable,
 * and OK sends it with m_now() as its time, then closes.
 */
#include "presenters/SignalErrDlg.h"

#include "core/CatalogueText.h"
#include "core/Language.h"
#include "core/MessageSink.h"
#include "platform/DbException.h"
#include "suppliers/ErrorReports.h"

#include <utility>

namespace ovl::ui {

CSignalErrDlg::CSignalErrDlg(const SupplierActions& reports, MessageSink& messages,
                             SignalErrControls controls, DialogEnding& ending,
                             ReportedProduct product)
    : m_reports(reports), m_messages(messages), m_c(controls), m_ending(ending),
      m_product(std::move(product)) {}

void CSignalErrDlg::OnInitDialog() {
    m_c.product.SetText(
        FillCatalogueText(LoadLangString(TextId::ReportedProduct),
                          {m_product.name, m_product.supplier, m_product.reference}));
    if (const auto existing = m_reports.FindReport(m_product.id)) {
        m_strReport = existing->text;
        m_reportDate = existing->date;
        m_bExistingReport = true;
        m_c.report.SetReadOnly(true);
        // The flag brackets SetText so that OnReportChanged ignores any change notice this
        // programmatic text raises.
        m_bSettingText = true;
        m_c.report.SetText(ErrorReports::ShownText(*existing));
        m_bSettingText = false;
    }
    // The limit is set whether or not an earlier report was placed.
    m_c.report.SetMaxLength(ErrorReports::kMaxLength);
}

void CSignalErrDlg::OnReportChanged() {
    if (m_bSettingText)
        return;
    // Line breaks count two characters, so a text typed up to the limit may still pass it.
    m_c.ok.Enable(!m_bExistingReport && ErrorReports::IsSendable(m_c.report.GetText()));
}

void CSignalErrDlg::OnOK() {
    // Repeats the OnReportChanged test, so OK never sends over an existing report or a text that
    // is not sendable, whatever the button's state.
    if (m_bExistingReport || !ErrorReports::IsSendable(m_c.report.GetText()))
        return;
    m_strReport = m_c.report.GetText();
    try {
        m_reports.SendReport(m_product.id, m_strReport, m_now());
    } catch (const db::DbException& e) {
        m_messages.ShowMessage(e.Message(), MessageIcon::Exclamation);
    }
    // Also reached after a caught database error, so the dialog ends with OK whether or not the
    // send succeeded.
    m_ending.EndDialog(true);
}

} // namespace ovl::ui
