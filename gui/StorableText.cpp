/*
 * Limits text fields to characters of code page 1252. FitsCodePage checks the text's UTF-8 form,
 * and StorablePart keeps each whole character that fits. The text-event binding joins the two: on
 * each change it applies the filter, puts the caret back, queues a warning box and then passes the
 * change on.
 */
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

// Letter by letter, as whole characters: on Windows a wxString holds UTF-16, where a letter
// beyond the first plane (an emoji) is two code units that neither fit on their own.
wxString StorablePart(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string_view all(utf8.data(), utf8.length());
    std::string kept;
    for (std::size_t at = 0; at < all.size();) {
        const auto lead = static_cast<unsigned char>(all[at]);
        // The lead byte gives the sequence length: 0xF0 and up starts four bytes, 0xE0 three, 0xC0
        // two, anything lower one. For example "é", C3 A9, is tested as one two-byte letter.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view letter = all.substr(at, length);
        if (text::FitsCp1252(letter))
            kept += letter;
        // Steps by the substring's size, which substr cuts at the end, so a sequence cut short
        // still ends the loop.
        at += letter.size();
    }
    return wxString::FromUTF8(kept);
}

void BindStorableTextChange(wxWindow* field, wxTextEntry* entry, std::function<void()> onChange) {
    field->Bind(wxEVT_TEXT, [field, entry, onChange](wxCommandEvent&) {
        const wxString value = entry->GetValue();
        if (!FitsCodePage(value)) {
            const long caret = entry->GetInsertionPoint();
            const wxString kept = StorablePart(value);
            // The caret steps back by the number of units dropped. Typing two unfit units ahead of
            // caret 5 puts it at 3, clamped into the kept text.
            const long dropped = static_cast<long>(value.length() - kept.length());
            entry->ChangeValue(kept);
            entry->SetInsertionPoint(
                std::clamp(caret - dropped, 0L, static_cast<long>(kept.length())));
            // Deferred with CallAfter, so the box opens only after this text event has been
            // handled.
            field->CallAfter([] {
                WxMessageSink().ShowMessage(UnstorableTextMessage(), MessageIcon::Exclamation);
            });
        }
        // Runs on every change, after any unfit letters have been removed.
        onChange();
    });
}

} // namespace ovl::gui
