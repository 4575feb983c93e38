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
    static const char* const kTexts[kLanguageCount] = {
        "Ce texte contient des caract\xE8res que la base de donn\xE9"
        "es ne peut pas "
        "enregistrer (par exemple des id\xE9ogrammes ou des \xE9motic\xF4nes) : la saisie a "
        "\xE9t\xE9 annul\xE9"
        "e.",
        "This text holds characters that the database cannot store (such as ideograms or "
        "emoji): the change was undone.",
        "Dieser Text enth\xE4lt Zeichen, die die Datenbank nicht speichern kann (etwa "
        "Ideogramme oder Emojis): die Eingabe wurde r\xFC"
        "ckg\xE4ngig gemacht.",
        "Este texto contiene caracteres que la base de datos no puede guardar (ideogramas o "
        "emojis, por ejemplo): se ha deshecho la entrada.",
        "Questo testo contiene caratteri che il database non pu\xF2 salvare (ideogrammi o "
        "emoji, per esempio): l'inserimento \xE8 stato annullato.",
    };
    const int language = g_nLangOffset / 1000;
    return kTexts[language >= 0 && language < kLanguageCount ? language : kFrenchLanguage];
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
