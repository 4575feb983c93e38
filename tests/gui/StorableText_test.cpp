// Fields whose text goes into the databases, given letters that code page 1252 lacks.

#include "gui/StorableText.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <chrono>
#include <thread>

namespace ovl {
namespace {

void Settle() {
    for (int i = 0; i < 20; ++i) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A search field, a multi-line report and a combo box, as the window and dialogs have them.
class StorableTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pDialog = new wxDialog(nullptr, wxID_ANY, "Champs");
        m_pField = new wxTextCtrl(m_pDialog, wxID_ANY);
        m_pReport = new wxTextCtrl(m_pDialog, wxID_ANY, "", wxDefaultPosition, wxSize(200, 80),
                                   wxTE_MULTILINE);
        m_pCombo = new wxComboBox(m_pDialog, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (wxWindow* control :
             {static_cast<wxWindow*>(m_pField), static_cast<wxWindow*>(m_pReport),
              static_cast<wxWindow*>(m_pCombo)})
            sizer->Add(control, 0, wxEXPAND | wxALL, 4);
        m_pDialog->SetSizerAndFit(sizer);
        gui::BindStorableTextChange(m_pField, m_pField, [this] { ++m_nChanges; });
        gui::BindStorableTextChange(m_pReport, m_pReport, [this] { ++m_nChanges; });
        gui::BindStorableTextChange(m_pCombo, m_pCombo, [this] { ++m_nChanges; });
        m_pDialog->Show();
        Settle();
    }
    void TearDown() override { m_pDialog->Destroy(); }

    wxDialog* m_pDialog = nullptr;
    wxTextCtrl* m_pField = nullptr;
    wxTextCtrl* m_pReport = nullptr;
    wxComboBox* m_pCombo = nullptr;
    int m_nChanges = 0;
};

TEST_F(StorableTextTest, LettersTheDatabasesLackAreDroppedWithAMessage) {
    const struct {
        wxTextEntry* entry;
        wxString typed;
        wxString kept;
    } cases[] = {
        {m_pField, wxString::FromUTF8("Sel \xE6\x97\xA5\xE6\x9C\xAC fin"), "Sel  fin"},
        {m_pReport, wxString::FromUTF8("Sucre \xF0\x9F\x8D\xAC\nligne"), "Sucre \nligne"},
        {m_pCombo, wxString::FromUTF8("\xE2\x82\xAC \xE3\x81\x82"),
         wxString::FromUTF8("\xE2\x82\xAC ")},
    };
    for (const auto& c : cases) {
        m_nChanges = 0;
        wxTEST_DIALOG(
            {
                c.entry->SetValue(c.typed);
                Settle();
            },
            wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the dropped letters' message"));
        EXPECT_EQ(c.entry->GetValue(), c.kept) << c.typed;
#ifdef _WIN32
        // The native controls report the field's rewrite as a change of its own too: the
        // window then restarts its search timer once more, and nothing else happens.
        EXPECT_GE(m_nChanges, 1) << c.typed;
#else
        EXPECT_EQ(m_nChanges, 1) << c.typed; // the change, without the dropped letters
#endif
    }
}

TEST_F(StorableTextTest, TextTheCodePageHoldsPassesUntouched) {
    const wxString typed =
        wxString::FromUTF8("Cr\xC3\xA8me \xE2\x80\xB0 \xE2\x82\xAC 'a' \"b\" 100%");
    m_pField->SetValue(typed);
    Settle(); // a message box here would fail the run: none is expected
    EXPECT_EQ(m_pField->GetValue(), typed);
    EXPECT_EQ(m_nChanges, 1);
}

} // namespace
} // namespace ovl
