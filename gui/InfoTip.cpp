/*
 * Draws a custom tooltip popup. ShowAtPointer stores the title and wraps the text into lines in
 * the tip's font. It then sizes the window through ContentSize, places it under the mouse, shows
 * it and starts a one-shot timer. OnPaint draws the frame, icon, bold title and lines with the
 * same padding and gaps ContentSize measured, so the two must change together. Timer expiry and a
 * left click both call Dismiss, which stops the timer and hides the window.
 */
#include "gui/InfoTip.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>

namespace ovl::gui {

namespace {

// Pixel sizes shared by ContentSize and OnPaint. Changing one changes both the window's size and
// what is drawn in it.
constexpr int kPadding = 6, kIconSize = 16, kIconGap = 5, kTitleGap = 6;

wxBitmap InformationIcon() {
    return wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER,
                                    wxSize(kIconSize, kIconSize));
}

} // namespace

InfoTip::InfoTip(wxWindow* parent)
    : wxPopupWindow(parent, wxBORDER_NONE), m_timeout(this) {
    // The theme's tooltip pair: readable on a dark theme as on a light one.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    // With this style, OnPaint must clear the background itself, which it does before drawing.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(parent->GetFont());
    // The title font is taken after SetFont, so it is the bold form of the parent's font.
    m_titleFont = GetFont().Bold();
    Bind(wxEVT_PAINT, &InfoTip::OnPaint, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Dismiss(); });
    // A click on the tip only puts it away; it never holds the mouse.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Dismiss(); });
}

void InfoTip::ShowAtPointer(const wxString& title, const wxString& text, int maxWidth,
                            int milliseconds) {
    m_title = title;
    wxString lines = text;
    // CRLF becomes LF, so the split on '\n' leaves no '\r' at the ends of lines.
    lines.Replace("\r\n", "\n");
    // The wrap width excludes the padding on both sides. For example, a maxWidth of 300 wraps at
    // 288 pixels.
    m_lines = Wrapped(lines, maxWidth - 2 * kPadding);
    // The size must be computed after m_title and m_lines are set, since ContentSize measures
    // them.
    SetSize(ContentSize());
    // Below the pointer's tip, as the system's tooltips stand; moved back onto the screen.
    Position(wxGetMousePosition(), wxSize(0, 20));
    Show();
    Refresh();
    // StartOnce restarts a running timer, so each new tip gets its full display time.
    m_timeout.StartOnce(milliseconds);
}

void InfoTip::Dismiss() {
    m_timeout.Stop();
    if (IsShown())
        Hide();
}

wxArrayString InfoTip::Wrapped(const wxString& text, int maxWidth) const {
    wxArrayString result;
    // Every paragraph adds at least one line, even an empty one, so blank lines in the text are
    // kept.
    for (const wxString& paragraph : wxSplit(text, '\n', 0)) {
        wxString line;
        for (const wxString& word : wxSplit(paragraph, ' ', 0)) {
            const wxString longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && GetTextExtent(longer).GetWidth() > maxWidth) {
                result.Add(line);
                line = word;
            } else {
                line = longer;
            }
        }
        result.Add(line);
    }
    return result;
}

wxSize InfoTip::ContentSize() const {
    // const_cast is needed because wxClientDC takes a non-const window, even though measuring
    // changes nothing.
    wxClientDC dc(const_cast<InfoTip*>(this));
    dc.SetFont(m_titleFont);
    const wxSize titleSize = dc.GetTextExtent(m_title);
    int width = kIconSize + kIconGap + titleSize.GetWidth();
    // The title row is as tall as the taller of the icon and the title, plus the gap. For example,
    // a 15-pixel title gives 16 + 6 = 22 pixels.
    int height = std::max(kIconSize, titleSize.GetHeight()) + kTitleGap;
    dc.SetFont(GetFont());
    for (const wxString& line : m_lines) {
        // An empty line is measured as a space, so it still takes a line's height. OnPaint
        // advances the same way.
        const wxSize size = dc.GetTextExtent(line.empty() ? wxString(" ") : line);
        width = std::max(width, size.GetWidth());
        height += size.GetHeight();
    }
    return wxSize(width + 2 * kPadding, height + 2 * kPadding);
}

void InfoTip::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(GetForegroundColour()));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(GetClientSize());
    dc.SetTextForeground(GetForegroundColour());

    dc.SetFont(m_titleFont);
    const wxSize titleSize = dc.GetTextExtent(m_title);
    const int titleHeight = std::max(kIconSize, titleSize.GetHeight());
    const wxBitmap icon = InformationIcon();
    if (icon.IsOk())
        dc.DrawBitmap(icon, kPadding, kPadding + (titleHeight - kIconSize) / 2, true);
    dc.DrawText(m_title, kPadding + kIconSize + kIconGap,
                kPadding + (titleHeight - titleSize.GetHeight()) / 2);

    dc.SetFont(GetFont());
    int y = kPadding + titleHeight + kTitleGap;
    for (const wxString& line : m_lines) {
        dc.DrawText(line, kPadding, y);
        y += dc.GetTextExtent(line.empty() ? wxString(" ") : line).GetHeight();
    }
}

} // namespace ovl::gui
