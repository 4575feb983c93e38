#pragma once

#include <wx/popupwin.h>
#include <wx/timer.h>

namespace ovl::gui {

// A tooltip with a title beside the information icon, drawn in the theme's tooltip colours.
// It is a plain popup: it never takes the keyboard focus or grabs the mouse, so the typing
// and the next click still reach the window. It hides itself after its display time.
class InfoTip : public wxPopupWindow {
public:
    explicit InfoTip(wxWindow* parent);

    // Shown below the mouse pointer, its lines wrapped at `maxWidth` pixels.
    void ShowAtPointer(const wxString& title, const wxString& text, int maxWidth,
                       int milliseconds);
    void Dismiss();

    const wxString& Title() const { return m_title; }
    const wxArrayString& Lines() const { return m_lines; }

private:
    void OnPaint(wxPaintEvent& event);
    wxArrayString Wrapped(const wxString& text, int maxWidth) const;
    wxSize ContentSize() const;

    wxTimer m_timeout;
    wxFont m_titleFont;
    wxString m_title;
    wxArrayString m_lines;
};

} // namespace ovl::gui
