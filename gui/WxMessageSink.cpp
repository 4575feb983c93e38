#include "gui/WxMessageSink.h"

#include "core/Language.h"
#include "gui/WxText.h"

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#ifndef _WIN32
// After msgdlg.h, which declares the base class.
#include <wx/generic/msgdlgg.h>
#endif

namespace ovl::gui {

namespace {

constexpr const char* kCaption = "ovlnutriimport";

long IconStyle(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Exclamation:
        return wxICON_EXCLAMATION;
    case MessageIcon::Error:
        return wxICON_ERROR;
    case MessageIcon::Question:
        return wxICON_QUESTION;
    case MessageIcon::Information:
        break;
    }
    return wxICON_INFORMATION;
}

// The toolkit's stock labels follow the process locale; the user's language decides here.
wxString ButtonWord(TextId word) {
    return ToWx(LoadLangString(word));
}

// As on the system's own boxes, Yes and No carry their first letter as access key.
wxString WithAccessKey(const wxString& word) {
    return "&" + word;
}

#ifdef _WIN32

// The system's own box: wx shows it as the task dialog of common controls 6, which the
// program's manifest asks for, with the buttons' texts given here and their access keys.
using MessageDialog = wxMessageDialog;

#else

// The generic box's keys: an access key answers alone as with Alt (GTK wants Alt), and Escape
// gives No, the answer that changes nothing (a box without Cancel would ignore it).
class KeyedMessageBox : public wxGenericMessageDialog {
public:
    KeyedMessageBox(wxWindow* parent, const wxString& message, const wxString& caption, long style)
        : wxGenericMessageDialog(parent, message, caption, style) {
        if (style & wxYES_NO)
            SetEscapeId(wxID_NO);
        Bind(wxEVT_CHAR_HOOK, &KeyedMessageBox::OnCharHook, this);
    }

private:
    void OnCharHook(wxKeyEvent& event) {
        const int modifiers = event.GetModifiers();
        if (modifiers == wxMOD_NONE || modifiers == wxMOD_ALT)
            for (int id : {wxID_YES, wxID_NO})
                if (IsAccessKeyOf(id, event.GetUnicodeKey()) && EmulateButtonClickIfPresent(id))
                    return;
        event.Skip();
    }

    bool IsAccessKeyOf(int buttonId, wxChar key) const {
        const wxWindow* button = FindWindow(buttonId);
        if (!button || key == WXK_NONE)
            return false;
        const wxString label = button->GetLabel();
        const size_t marker = label.find('&');
        return marker != wxString::npos && marker + 1 < label.length() &&
               wxToupper(label[marker + 1]) == wxToupper(key);
    }
};

// GTK's own message box shows no icon since GTK 3.10. The box keeps its class and settings
// (what a test or a hook sees) and is drawn as the toolkit's generic box, which shows the
// icon of its style from the icon theme beside the text.
class MessageDialog : public wxMessageDialog {
public:
    using wxMessageDialog::wxMessageDialog;

    int ShowModal() override {
        WX_HOOK_MODAL_DIALOG();
        KeyedMessageBox box(GetParent(), GetMessage(), GetCaption(), GetMessageDialogStyle());
        box.SetYesNoLabels(GetYesLabel(), GetNoLabel());
        box.SetOKLabel(GetOKLabel());
        return box.ShowModal();
    }

protected:
    // The labels are kept as given, "&" before the access key, for the generic box: GTK's own
    // box would have them rewritten with "_".
    void DoSetCustomLabel(wxString& label, const ButtonLabel& given) override {
        label = given.GetAsString();
    }
};

#endif

wxWindow* Parent() {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

} // namespace

void WxMessageSink::ShowMessage(const std::string& text, MessageIcon icon) {
    MessageDialog box(Parent(), ToWx(text), kCaption, wxOK | IconStyle(icon));
    box.SetOKLabel(ButtonWord(TextId::OkAnswer));
    box.ShowModal();
}

bool WxMessageSink::AskYesNo(const std::string& text) {
    MessageDialog box(Parent(), ToWx(text), kCaption, wxYES_NO | wxICON_QUESTION);
    box.SetYesNoLabels(WithAccessKey(ButtonWord(TextId::YesAnswer)),
                       WithAccessKey(ButtonWord(TextId::NoAnswer)));
    return box.ShowModal() == wxID_YES;
}

} // namespace ovl::gui
