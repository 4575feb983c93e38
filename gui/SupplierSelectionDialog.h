/*
 * Declares the supplier selection dialog, a wxDialog that is also its logic's DialogEnding. It
 * holds the builder, the list, the control wrappers, the filter timer and the CProvSelDlg logic
 * given them.
 */
#pragma once

#include "gui/DialogBuilder.h"
#include "gui/WxControls.h"
#include "presenters/ListCtrlEx.h"
#include "presenters/ProvSelDlg.h"

#include <wx/dialog.h>

#include <memory>

namespace ovl {

class MessageSink;
class SettingsStore;

namespace gui {

class WxListCtrlEx;

// The supplier selection: OK stores the ticked suppliers as the installation's selection.
class SupplierSelectionDialog : public wxDialog, private ui::DialogEnding {
public:
    SupplierSelectionDialog(wxWindow* parent, const SupplierActions& suppliers,
                            SettingsStore& settings, MessageSink& messages);
    ~SupplierSelectionDialog() override;

    // The search restriction chosen with OK.
    bool StrictFilter() const { return m_pLogic->m_bStrictFilter; }
    ui::CListCtrlEx& List() { return m_list; }

private:
    // The logic's end becomes the modal result: wxID_OK or wxID_CANCEL.
    void EndDialog(bool ok) override { EndModal(ok ? wxID_OK : wxID_CANCEL); }
    ui::DialogEnding& Ending() { return *this; }
    void BindEvents();

    DialogBuilder m_builder;
    ui::CListCtrlEx m_list;
    // Not owned: the list view is a child window, destroyed with the dialog.
    WxListCtrlEx* m_pListView = nullptr;
    std::unique_ptr<WxTextField> m_filter;
    std::unique_ptr<WxCheckBox> m_strict;
    std::unique_ptr<WxButton> m_ok;
    WxTimer m_timer;
    // Declared last, so it is destroyed before the list, wrappers and timer it holds references
    // to.
    std::unique_ptr<ui::CProvSelDlg> m_pLogic;
};

} // namespace gui
} // namespace ovl
