#include "gui/StorableText.h"

#include "core/Language.h"
#include "gui/WxMessageSink.h"
#include "gui/WxText.h"
#include "platform/TextConvert.h"

#include <algorithm>

namespace ovl::gui {

bool FitsCodePage(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return text::FitsCp1252(std::string_view(utf8.data(), utf8.length()));
}

std::string UnstorableTextMessage() {
    return LoadLangString(TextId::UnstorableText);
}

wxString StorablePart(const wxString& text) {
    wxString kept;
    for (const wxUniChar letter : text)
        if (FitsCodePage(wxString(letter)))
            kept += letter;
    return kept;
}

void BindStorableTextChange(wxWindow* field, wxTextEntry* entry, std::function<void()> onChange) {
    field->Bind(wxEVT_TEXT, [field, entry, onChange](wxCommandEvent&) {
        const wxString value = entry->GetValue();
        if (!FitsCodePage(value)) {
            const long caret = entry->GetInsertionPoint();
            const wxString kept = StorablePart(value);
            const long dropped = static_cast<long>(value.length() - kept.length());
            entry->ChangeValue(kept);
            entry->SetInsertionPoint(
                std::clamp(caret - dropped, 0L, static_cast<long>(kept.length())));
            field->CallAfter([] {
                WxMessageSink().ShowMessage(UnstorableTextMessage(), MessageIcon::Exclamation);
            });
        }
        onChange();
    });
}

} // namespace ovl::gui
