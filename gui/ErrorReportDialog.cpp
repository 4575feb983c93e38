/*
 * Wires the error-report window to ui::CSignalErrDlg. The template is built with catalogue texts
 * where a control has one. The product field, the report area and the OK button are wrapped in
 * adapters and handed to the logic along with the product. The logic ends the dialog through the
 * DialogEnding this class provides. The report's change handler is bound before OnInitDialog runs.
 */
#include "gui/ErrorReportDialog.h"

#include "core/Language.h"
#include "gui/StorableText.h"
#include "gui/WxText.h"

#include <utility>

namespace ovl::gui {

namespace ids = ui::supplier_ids;

ErrorReportDialog::ErrorReportDialog(wxWindow* parent, const SupplierActions& reports,
                                     MessageSink& messages, ui::ReportedProduct product)
    : wxDialog(parent, wxID_ANY, ToWx(LoadLangString(TextId::ErrorReportTitle)), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_builder(this, ui::ErrorReportTemplate()) {
    m_builder.Build([](const ui::TemplateControl& control) {
        return control.catalogueId ? LoadLangString(*control.catalogueId) : control.text;
    });
    auto* product_ = m_builder.Get<wxTextCtrl>(ids::kProduct);
    auto* report = m_builder.Get<wxTextCtrl>(ids::kReport);
    m_product = std::make_unique<WxTextField>(product_);
    m_report = std::make_unique<WxTextArea>(report);
    m_ok = std::make_unique<WxButton>(m_builder.Get<wxButton>(wxID_OK));
    m_pLogic = std::make_unique<ui::CSignalErrDlg>(
        reports, messages, ui::SignalErrControls{*m_product, *m_report, *m_ok}, Ending(),
        std::move(product));
    // Bound first: the logic's own writes into the report pass through its flag.
    BindStorableTextChange(report, report, [this] {
        // A report change reaches the logic only when the adapter's LimitLength returns true.
        if (m_report->LimitLength())
            m_pLogic->OnReportChanged();
    });
    m_pLogic->OnInitDialog();
    // OK goes to the logic's OnOK, which closes the dialog through EndDialog when it chooses to.
    m_builder.Window(wxID_OK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pLogic->OnOK(); });
    Centre();
}

} // namespace ovl::gui
