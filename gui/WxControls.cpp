/*
 * Gives the window logic its controls on the toolkit. Each wrapper converts the logic's
 * std::string text to wxString and back, and applies its colours. The logic's conventions are
 * kept: text areas hand back CR LF line ends, combo items carry an integer beside their text, and
 * a list marks one row in its own colour instead of the toolkit's selection. m_bUpdating is raised
 * around every change the program makes to a combo box. Panes show coloured runs and refuse
 * copying, and the clipboard takes text when it can be opened.
 */
#include "gui/WxControls.h"

#include "gui/WxText.h"

#include <wx/clipbrd.h>
#include <wx/utils.h>

#include <algorithm>

namespace ovl::gui {

wxColour ToWxColour(const ui::Colour& colour) {
    // A colour flagged default becomes wxNullColour, and its channels are ignored.
    if (colour.isDefault)
        return wxNullColour;
    return wxColour(static_cast<unsigned char>(colour.red),
                    static_cast<unsigned char>(colour.green),
                    static_cast<unsigned char>(colour.blue));
}

// ---- Labels and fields ---------------------------------------------------------------------

void WxLabel::SetText(const std::string& text) {
    // A label shows "&" as a mnemonic unless it is doubled.
    wxString shown = ToWx(text);
    shown.Replace("&", "&&");
    m_label->SetLabel(shown);
}

std::string WxLabel::GetText() const {
    // GetLabelText strips the mnemonic markers, so doubled ampersands come back single.
    return FromWx(m_label->GetLabelText());
}

void WxLabel::SetColour(const ui::Colour& colour) {
    m_label->SetForegroundColour(ToWxColour(colour));
    m_label->Refresh();
}

void WxTextField::SetText(const std::string& text) {
    m_field->SetValue(ToWx(text));
}

std::string WxTextField::GetText() const {
    return FromWx(m_field->GetValue());
}

namespace {

// Puts a CR before each LF: "a\nb" becomes "a\r\nb".
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Drops a CR only where an LF follows: "a\r\nb" becomes "a\nb", while a lone CR stays.
std::string WithoutCr(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

} // namespace

void WxTextArea::SetText(const std::string& text) {
    // m_accepted keeps the last text within the limit, to restore when an edit overflows it.
    m_accepted = ToWx(WithoutCr(text));
    m_field->SetValue(m_accepted);
}

std::string WxTextArea::GetText() const {
    return WithCrLf(FromWx(m_field->GetValue()));
}

bool WxTextArea::LimitLength() {
    // A limit of 0 means none. Otherwise the CR LF form is counted: with a limit of 10,
    // "abcd\r\nefgh" fits, and one more letter does not.
    if (m_nMaxLength == 0 || GetText().size() <= m_nMaxLength) {
        m_accepted = m_field->GetValue();
        return true;
    }
    const long caret = m_field->GetInsertionPoint();
    // Growth is the number of units the rejected edit added. Three letters typed that leave the
    // caret at 8 send it back to 5.
    const long growth = static_cast<long>(m_field->GetValue().length() - m_accepted.length());
    // ChangeValue sends no text event, so this restore does not call LimitLength again.
    m_field->ChangeValue(m_accepted);
    m_field->SetInsertionPoint(std::max(0L, caret - std::max(0L, growth)));
    wxBell();
    return false;
}

// ---- Combo boxes ---------------------------------------------------------------------------

void WxComboBox::Clear() {
    // m_bUpdating marks the change as the program's own for the whole call.
    m_bUpdating = true;
    m_box->Clear();
    m_data.clear();
    m_bUpdating = false;
}

void WxComboBox::Append(const std::string& text, std::int32_t data) {
    m_bUpdating = true;
    m_box->Append(ToWx(text));
    m_data.push_back(data);
    m_bUpdating = false;
}

std::string WxComboBox::GetItemText(int index) const {
    return FromWx(m_box->GetString(static_cast<unsigned>(index)));
}

std::int32_t WxComboBox::GetSelectedData() const {
    const int selection = m_box->GetSelection();
    // -1 means no item, also when the box has more items than the data list.
    if (selection == wxNOT_FOUND || selection >= static_cast<int>(m_data.size()))
        return -1;
    // An editable box keeps its selection while the user types another text.
    if (m_edit && m_edit->GetValue() != m_box->GetString(static_cast<unsigned>(selection)))
        return -1;
    return m_data[static_cast<size_t>(selection)];
}

void WxComboBox::Select(int index) {
    m_bUpdating = true;
    // A negative index clears the selection and, in an editable box, its text as well.
    m_box->SetSelection(index < 0 ? wxNOT_FOUND : index);
    if (index < 0 && m_edit)
        m_edit->ChangeValue(wxString());
    m_bUpdating = false;
}

std::string WxComboBox::GetEditText() const {
    return m_edit ? FromWx(m_edit->GetValue()) : std::string();
}

void WxComboBox::SetEditText(const std::string& text) {
    if (!m_edit)
        return;
    m_bUpdating = true;
    m_edit->ChangeValue(ToWx(text));
    // The caret goes to the end of the new text.
    m_edit->SetInsertionPointEnd();
    m_bUpdating = false;
}

// ---- Virtual list --------------------------------------------------------------------------

WxVirtualList::WxVirtualList(wxWindow* parent, int id, const ui::ListModel& model)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_SUNKEN),
      m_model(model) {
    // Each selection the toolkit reports goes to OnSelected, which turns it into the mark.
    Bind(wxEVT_LIST_ITEM_SELECTED, &WxVirtualList::OnSelected, this);
}

void WxVirtualList::SetColumns(const std::vector<std::string>& headings) {
    DeleteAllColumns();
    for (size_t i = 0; i < headings.size(); ++i)
        InsertColumn(static_cast<long>(i), ToWx(headings[i]));
}

void WxVirtualList::SetColumnSize(int column, int width) {
    wxListCtrl::SetColumnWidth(column, width);
}

int WxVirtualList::GetColumnSize(int column) const {
    return wxListCtrl::GetColumnWidth(column);
}

void WxVirtualList::ShowNewRows(int count) {
    // -1 means no row is marked, so OnGetItemAttr paints every row plainly.
    m_nMark = -1;
    // A new count alone keeps the old scroll position and focused row, which would show the
    // new rows from somewhere in their middle. Emptied first, the list starts again at its top
    // (scrolling it there right after a new count leaves GTK drawing none of the rows).
    DeleteAllItems();
    SetItemCount(count);
    Refresh();
}

void WxVirtualList::ShowReorderedRows() {
    m_nMark = -1;
    Refresh();
}

void WxVirtualList::SelectRow(int row) {
    // Rows outside 0 to count-1 are ignored, so the mark never points past the list.
    if (row < 0 || row >= GetItemCount())
        return;
    m_nMark = row;
    EnsureVisible(row);
    // The row gets focus, not selection, so the toolkit's selection colour never covers the mark.
    SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    Refresh();
}

void WxVirtualList::SetSelectedBackground(const ui::Colour& colour) {
    m_markAttr.SetBackgroundColour(ToWxColour(colour));
}

void WxVirtualList::OnSelected(wxListEvent& event) {
    event.Skip();
    // The flag stops re-entry while the row's selection is taken off below.
    if (m_bDeselecting)
        return;
    m_nMark = static_cast<int>(event.GetIndex());
    // The toolkit paints its selection in the theme's colour whatever the row's attribute
    // says; taking it off leaves the marked row to OnGetItemAttr's colour.
    m_bDeselecting = true;
    SetItemState(m_nMark, 0, wxLIST_STATE_SELECTED);
    m_bDeselecting = false;
    Refresh();
}

wxString WxVirtualList::OnGetItemText(long item, long column) const {
    // Cells are fetched from the model only when the virtual list asks to draw them.
    return ToWx(m_model.CellText(static_cast<int>(item), static_cast<int>(column)));
}

wxItemAttr* WxVirtualList::OnGetItemAttr(long item) const {
    // Only the marked row gets an attribute; null leaves the others to the list's defaults.
    return item == m_nMark ? &m_markAttr : nullptr;
}

// ---- Panes ---------------------------------------------------------------------------------

void BlockCopying(wxTextCtrl* control) {
    // Copy and cut are handled without Skip, so the control never copies. The context menu, with
    // its Copy, is not shown either.
    control->Bind(wxEVT_TEXT_COPY, [](wxClipboardTextEvent&) {});
    control->Bind(wxEVT_TEXT_CUT, [](wxClipboardTextEvent&) {});
    control->Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
    control->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // Ctrl+C, Ctrl+X and Ctrl+Insert are swallowed; every other key goes on to the control.
        if (event.ControlDown() && (key == 'C' || key == 'X' || key == WXK_INSERT))
            return;
        event.Skip();
    });
    // On X11 a selection is offered to every program as the primary selection, which a middle
    // click pastes: a selection made with the mouse or the keys is dropped once it is made.
    const auto dropSelection = [control] {
        long from = 0, to = 0;
        control->GetSelection(&from, &to);
        // Collapses the selection to its end, where the caret stays.
        if (from != to)
            control->SetSelection(to, to);
    };
    control->Bind(wxEVT_LEFT_UP, [control, dropSelection](wxMouseEvent& event) {
        event.Skip();
        // Deferred so the toolkit has finished setting the selection before it is read.
        control->CallAfter(dropSelection);
    });
    control->Bind(wxEVT_KEY_UP, [control, dropSelection](wxKeyEvent& event) {
        event.Skip();
        control->CallAfter(dropSelection);
    });
}

WxPane::WxPane(wxTextCtrl* control) : m_control(control) {
    // Each pane blocks copying from the moment it wraps its control.
    BlockCopying(control);
}

void WxPane::SetContent(const std::string& text, const std::vector<Run>& runs) {
    m_text = text;
    // The control counts characters without the "\r" of each line end: map the positions.
    std::string shown;
    shown.reserve(text.size());
    // Maps each index of the text to the control's index. For "a\r\nb", index 3 ('b') maps to 2.
    std::vector<long> position(text.size() + 1, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        position[i] = static_cast<long>(shown.size());
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            shown += text[i];
    }
    position[text.size()] = static_cast<long>(shown.size());

    // Frozen until every run is styled, so the pane is redrawn once.
    m_control->Freeze();
    m_control->SetValue(ToWx(shown));
    for (const Run& run : runs) {
        // Runs are clipped to the text's end, so a run reaching past it colours only what exists.
        const size_t end = std::min(run.start + run.length, text.size());
        m_control->SetStyle(position[std::min(run.start, text.size())], position[end],
                            wxTextAttr(ToWxColour(run.colour)));
    }
    m_control->ShowPosition(0);
    m_control->Thaw();
}

// ---- Clipboard -----------------------------------------------------------------------------

void WxClipboard::SetText(const std::string& text) {
    // If the clipboard cannot be opened, nothing is copied and no error is reported.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
        wxTheClipboard->Close();
    }
}

} // namespace ovl::gui
