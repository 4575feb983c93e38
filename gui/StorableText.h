#pragma once

// wxTextEntry needs the event classes first on Windows.
#include <wx/event.h>
#include <wx/string.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include <functional>
#include <string>

namespace ovl::gui {

// The databases hold code page 1252: a letter outside it would be stored as "?". A field
// bound here drops such letters from a change (typed or pasted), says why in a box once the
// toolkit is done with the change, and then passes the change on to `onChange`.
void BindStorableTextChange(wxWindow* field, wxTextEntry* entry, std::function<void()> onChange);

// Whether the code page holds every character of the text.
bool FitsCodePage(const wxString& text);

// The text without the characters the code page lacks.
wxString StorablePart(const wxString& text);

// Why letters were dropped, in the user's language.
std::string UnstorableTextMessage();

} // namespace ovl::gui
