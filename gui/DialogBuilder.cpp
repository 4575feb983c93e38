/*
 * Turns a dialog template, laid out in dialog units, into toolkit controls. The constructor sets
 * the dialog's font, measures the dialog base units from it, and sizes the client area from the
 * template's width and height. Build walks the template's controls in order, asks the caller for
 * each text, and makes each control by kind in Make. It records every control it makes under its
 * template id, so that Window and Get can find it later. Template ids 1 and 2 are mapped to
 * wxID_OK and wxID_CANCEL on creation and back on lookup. Kinds the builder cannot make are left
 * to the caller's factory.
 */
#include "gui/DialogBuilder.h"

#include "gui/WxText.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/arrstr.h>
#include <wx/textctrl.h>

namespace ovl::gui {

using ui::ControlKind;

namespace {

// Templates name OK and Cancel 1 and 2; the toolkit has identifiers of its own for them.
int ToolkitId(int templateId) {
    // For example, 1 becomes wxID_OK, 2 becomes wxID_CANCEL, and 1020 stays 1020.
    return templateId == 1 ? wxID_OK : templateId == 2 ? wxID_CANCEL : templateId;
}
int TemplateId(int id) {
    // This is the inverse of ToolkitId, so Window(wxID_OK) finds the entry stored under 1.
    return id == wxID_OK ? 1 : id == wxID_CANCEL ? 2 : id;
}

} // namespace

DialogBuilder::DialogBuilder(wxDialog* dialog, const ui::DialogTemplate& layout)
    : m_dialog(dialog), m_layout(layout) {
    // The font must be set before BaseUnitsOf. Every pixel rectangle, including the client size
    // below, is derived from the units measured with it.
    m_dialog->SetFont(DialogFont());
    m_base = BaseUnitsOf(m_dialog);
    const wxRect client = PixelRect({0, 0, layout.width, layout.height});
    m_dialog->SetClientSize(client.GetSize());
}


wxFont DialogBuilder::DialogFont() {
    return wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans"));
}

ui::DialogBaseUnits DialogBuilder::BaseUnitsOf(const wxWindow* window) {
    // The average width of the 52 letters, rounded as dialog templates do it.
    const wxSize letters =
        window->GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The width is the 52-letter extent divided by 52, rounded half up. For example, 286 pixels
    // gives 286/26 = 11, then (11+1)/2 = 6, which is 5.5 rounded up.
    return {(letters.GetWidth() / 26 + 1) / 2, window->GetCharHeight()};
}

wxRect DialogBuilder::PixelRect(const ui::Rect& dialogUnits) const {
    const ui::Rect px = ui::DialogToPixels(dialogUnits, m_base);
    return wxRect(px.x, px.y, px.width, px.height);
}

void DialogBuilder::Build(const std::function<std::string(const ui::TemplateControl&)>& textOf,
                          const Factory& factory) {
    // Controls are created in the template's order, and the toolkit's tab order follows creation
    // order.
    for (const ui::TemplateControl& control : m_layout.controls) {
        wxWindow* window = Make(control, ToWx(textOf(control)), factory);
        // A null window, such as a list without a factory, is neither disabled nor recorded, so
        // Window later returns null for its id.
        if (!window)
            continue;
        if (control.disabledAtStart)
            window->Disable();
        // A repeated id replaces the earlier entry in the map.
        m_windows[control.id] = window;
    }
}

// The templates were drawn for a narrower font: a caption that does not fit widens its
// button about its centre instead of being cut.
wxButton* DialogBuilder::FittedButton(wxWindow* parent, int id, const wxString& text,
                                      wxRect rect) const {
    auto* button = new wxButton(parent, id, text, rect.GetPosition(), rect.GetSize(),
                                wxBU_EXACTFIT);
    // The caption needs its text width plus one character width on each side. For example, a
    // 50-pixel button with 60 pixels of text and 6-pixel characters needs 72. It moves left by
    // (72-50)/2 = 11, so its centre stays put.
    const int needed = button->GetTextExtent(text).GetWidth() + 2 * m_dialog->GetCharWidth();
    if (needed > rect.width) {
        rect.x -= (needed - rect.width) / 2;
        rect.width = needed;
        button->SetSize(rect);
    }
    return button;
}

// GTK draws no edge around a label: the sunken edge is a panel's, with the label inside it,
// its line centred in the height.
wxStaticText* DialogBuilder::SunkenLabel(wxWindow* parent, int id, const wxString& text,
                                         const wxRect& rect, long alignment) const {
    auto* edge = new wxPanel(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(),
                             wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    const wxSize inside = edge->GetClientSize();
    // The label is one line plus 2 pixels high, but never taller than the panel's inside. It is
    // inset 2 pixels from the left and kept at least 1 pixel wide. The returned window is the
    // label, so it is what gets recorded and looked up, not the panel.
    const int height = std::min(edge->GetCharHeight() + 2, inside.GetHeight());
    return new wxStaticText(edge, id, text, wxPoint(2, (inside.GetHeight() - height) / 2),
                            wxSize(std::max(inside.GetWidth() - 4, 1), height),
                            wxST_NO_AUTORESIZE | alignment);
}

wxString DialogBuilder::WrappedText(const wxString& text, int width) const {
    wxString wrapped, line;
    // The wrap is greedy: words are added to the current line until the next one would pass the
    // width. A single word wider than the width still gets a line of its own, uncut.
    for (const wxString& word : wxSplit(text, ' ', 0)) {
        const wxString longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && m_dialog->GetTextExtent(longer).GetWidth() > width) {
            wrapped += line + "\n";
            line = word;
        } else {
            line = longer;
        }
    }
    // The last line is never followed by a newline. An empty text gives an empty result.
    return wrapped + line;
}

wxWindow* DialogBuilder::Window(int id) const {
    // An id that was never recorded returns null, and Get then casts that null.
    const auto found = m_windows.find(TemplateId(id));
    return found == m_windows.end() ? nullptr : found->second;
}

wxWindow* DialogBuilder::Make(const ui::TemplateControl& control, const wxString& text,
                              const Factory& factory) {
    // Each control's rectangle is converted once, here. Combo boxes then get their height replaced
    // by 14 dialog units.
    wxRect rect = PixelRect(control.rect);
    // A drop-down's height in the template includes its open list.
    if (control.kind == ControlKind::EditableCombo || control.kind == ControlKind::ListCombo)
        rect.SetHeight(PixelRect({0, 0, 0, 14}).GetHeight());
    const wxPoint at = rect.GetPosition();
    const wxSize size = rect.GetSize();
    wxWindow* parent = m_dialog;
    const int id = ToolkitId(control.id);
    switch (control.kind) {
    case ControlKind::EditableCombo:
        return new wxComboBox(parent, id, text, at, size, 0, nullptr, wxCB_DROPDOWN);
    case ControlKind::ListCombo:
        // A wxChoice is made without any text.
        return new wxChoice(parent, id, at, size);
    case ControlKind::Edit:
        return new wxTextCtrl(parent, id, text, at, size);
    case ControlKind::ReadOnlyEdit:
        return new wxTextCtrl(parent, id, text, at, size, wxTE_READONLY);
    // The hidden edit is still recorded, so callers can read and write it like any other control.
    case ControlKind::HiddenEdit: {
        auto* edit = new wxTextCtrl(parent, id, text, at, size, wxTE_READONLY);
        edit->Hide();
        return edit;
    }
    case ControlKind::MultiLineButton:
        // This button is not widened and keeps its template rectangle, so its text must already be
        // broken into lines by the caller.
        return new wxButton(parent, id, text, at, size, wxBU_EXACTFIT);
    case ControlKind::Button:
        return FittedButton(parent, id, text, rect);
    case ControlKind::DefaultButton: {
        wxButton* button = FittedButton(parent, id, text, rect);
        button->SetDefault();
        return button;
    }
    case ControlKind::CheckBox:
        return new wxCheckBox(parent, id, text, at, size);
    case ControlKind::MultiLineCheckBox: {
        // The box beside the caption takes about the height of a line.
        const int boxWidth = m_dialog->GetCharHeight() + 6;
        return new wxCheckBox(parent, id, WrappedText(text, size.GetWidth() - boxWidth), at,
                              size);
    }
    case ControlKind::Label:
        return new wxStaticText(parent, id, text, at, size, wxST_NO_AUTORESIZE);
    case ControlKind::RightLabel:
        return new wxStaticText(parent, id, text, at, size,
                                wxST_NO_AUTORESIZE | wxALIGN_RIGHT);
    case ControlKind::MultiLineEdit:
        return new wxTextCtrl(parent, id, text, at, size,
                              wxTE_MULTILINE | wxHSCROLL | wxTE_DONTWRAP);
    case ControlKind::SunkenLabel:
        return SunkenLabel(parent, id, text, rect, 0);
    case ControlKind::CentredSunkenLabel:
        return SunkenLabel(parent, id, text, rect, wxALIGN_CENTRE_HORIZONTAL);
    case ControlKind::Separator: {
        // The separator is an empty static text whose grey background fills the template
        // rectangle.
        auto* line = new wxStaticText(parent, id, wxString(), at, size, wxST_NO_AUTORESIZE);
        line->SetBackgroundColour(wxColour(160, 160, 160));
        return line;
    }
    case ControlKind::Pane:
        return new wxTextCtrl(parent, id, text, at, size,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxHSCROLL |
                                  wxTE_DONTWRAP);
    case ControlKind::TextPane:
        return new wxTextCtrl(parent, id, text, at, size,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_WORDWRAP);
    case ControlKind::ListView:
    case ControlKind::Icon: {
        // Without a factory these kinds yield null. A window the factory makes is moved and sized
        // to the template rectangle, whatever size it was created with.
        wxWindow* window = factory ? factory(parent, control) : nullptr;
        if (window)
            window->SetSize(rect);
        return window;
    }
    }
    // Reached only for a kind the switch does not list, and the control is then skipped by Build.
    return nullptr;
}

} // namespace ovl::gui
