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

#ifdef _WIN32

// The system's own box: wx shows it as the task dialog of common controls 6, which the
// program's manifest asks for, with the buttons' texts given here.
using MessageDialog = wxMessageDialog;

#else

// GTK's own message box shows no icon since GTK 3.10. The box keeps its class and settings
// (what a test or a hook sees) and is drawn as the toolkit's generic box, which shows the
// icon of its style from the icon theme beside the text.
class MessageDialog : public wxMessageDialog {
public:
    using wxMessageDialog::wxMessageDialog;

    int ShowModal() override {
        WX_HOOK_MODAL_DIALOG();
        wxGenericMessageDialog box(GetParent(), GetMessage(), GetCaption(),
                                   GetMessageDialogStyle());
        box.SetYesNoLabels(GetYesLabel(), GetNoLabel());
        box.SetOKLabel(GetOKLabel());
        return box.ShowModal();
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
    box.SetYesNoLabels(ButtonWord(TextId::YesAnswer), ButtonWord(TextId::NoAnswer));
    return box.ShowModal() == wxID_YES;
}

} // namespace ovl::gui
