/*
 * Shows the terms of use on their template: the document with its bold runs in a pane that blocks
 * copying. CConditionsDlg gives the start state of both check boxes and of Accept. Each click
 * passes both boxes' values to the logic and sets Accept as the logic says. Accept tells the logic
 * and ends with wxID_OK, while Cancel, the close box, Escape and Enter all go through Refuse.
 */
#include "gui/TermsDialog.h"

#include "core/Language.h"
#include "gui/WxControls.h"
#include "gui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace ovl::gui {

namespace {
constexpr int kPane = 1038, kCommitment = 1040, kAcceptance = 1039;
} // namespace

TermsDialog::TermsDialog(wxWindow* parent, SettingsStore& settings, int languageIndex, bool review)
    : wxDialog(parent, wxID_ANY, ToWx(LoadLangString(TextId::TermsTitle)), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_builder(this, ui::TermsTemplate()), m_logic(settings) {
    m_builder.Build([](const ui::TemplateControl& control) {
        return control.catalogueId ? LoadLangString(*control.catalogueId) : control.text;
    });
    auto* pane = m_builder.Get<wxTextCtrl>(kPane);
    ShowDocument(pane, ui::CConditionsDlg::DocumentRuns(languageIndex));
    BlockCopying(pane);

    // The review flag is set before OnInitDialog, so the start state it gives matches the mode.
    m_logic.m_bAlreadyAccepted = review;
    m_logic.OnInitDialog();
    m_builder.Get<wxCheckBox>(kCommitment)->SetValue(m_logic.IsCommitmentChecked());
    m_builder.Get<wxCheckBox>(kAcceptance)->SetValue(m_logic.IsAcceptanceChecked());
    // Accept's enabled state always comes from the logic, here and after each click.
    m_builder.Window(wxID_OK)->Enable(m_logic.IsAcceptEnabled());

    for (int id : {kCommitment, kAcceptance})
        m_builder.Window(id)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCheck(); });
    m_builder.Window(wxID_OK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_logic.OnAccept();
        EndModal(wxID_OK);
    });
    m_builder.Window(wxID_CANCEL)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Refuse(); });
    // Closing the window ends as Refuse does, so the logic hears of every way out.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Refuse(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Enter presses the default button, Refuse, as Escape does.
        const int key = event.GetKeyCode();
        if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
            Refuse();
        else
            event.Skip();
    });
    Centre();
}

// The document's text with its bold runs (the title, the headings) set in bold.
void TermsDialog::ShowDocument(wxTextCtrl* pane, const std::vector<RtfRun>& runs) {
    wxString text;
    std::vector<std::pair<long, long>> bold;
    for (const RtfRun& run : runs) {
        const wxString piece = ToWx(run.text);
        // Offsets are counted in wxString units as pieces are appended. A bold "Terms" after 10
        // units of plain text spans 10 to 15.
        if (run.bold)
            bold.emplace_back(static_cast<long>(text.length()),
                              static_cast<long>(text.length() + piece.length()));
        text += piece;
    }
    // Styles are applied only once the whole text is set, so the offsets refer to it.
    pane->SetValue(text);
    wxTextAttr boldAttr;
    boldAttr.SetFontWeight(wxFONTWEIGHT_BOLD);
    for (const auto& [from, to] : bold)
        pane->SetStyle(from, to, boldAttr);
    // Starts the reader at the top of the document.
    pane->ShowPosition(0);
}

void TermsDialog::OnCheck() {
    // Both boxes are read and passed together, so the logic sees the full state whichever one was
    // clicked.
    m_logic.OnCheckBoxClicked(m_builder.Get<wxCheckBox>(kCommitment)->GetValue(),
                              m_builder.Get<wxCheckBox>(kAcceptance)->GetValue());
    m_builder.Window(wxID_OK)->Enable(m_logic.IsAcceptEnabled());
}

void TermsDialog::Refuse() {
    // The logic is told of the refusal before the dialog ends with wxID_CANCEL.
    m_logic.OnRefuse();
    EndModal(wxID_CANCEL);
}

} // namespace ovl::gui
