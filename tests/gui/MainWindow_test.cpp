// The real window under a display server, driven with simulated mouse and keys on the demo
// databases.

#include "app/AppActions.h"
#include "core/Language.h"
#include "core/SettingsKeys.h"
#include "core/TextCodec.h"
#include "gui/AboutDialog.h"
#include "gui/ErrorReportDialog.h"
#include "gui/InfoTip.h"
#include "gui/MainDialogView.h"
#include "gui/SupplierNoticeDialog.h"
#include "gui/SupplierSelectionDialog.h"
#include "gui/TermsDialog.h"
#include "gui/WxControls.h"
#include "gui/WxListCtrlEx.h"
#include "gui/WxMessageSink.h"
#include "gui/WxText.h"
#include "panes/ProductDetail.h"
#include "platform/IniSettingsStore.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RegistryFile.h"
#include "platform/TextConvert.h"
#include "presenters/ConditionsDlg.h"
#include "presenters/MainDialogLayout.h"
#include "search/ListSorting.h"
#include "search/ReferenceSearch.h"
#include "tests/support/CliFixture.h"
#include "tests/support/DatabaseTest.h"
#include "tests/support/ProcessEnvironment.h"
#include "tests/support/StartedApp.h"
#include "tests/support/SuiteServer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace ovl {
namespace {

using test::Backend;
namespace ids = ui::main_ids;

constexpr int kChocolateIngredient = 8;

// Lets the window handle its events until `done` holds, for at most twenty seconds.
bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void Pause(int milliseconds) {
    WaitFor([until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)] {
        return std::chrono::steady_clock::now() > until;
    });
}

std::string ClipboardText() {
    std::string text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = gui::FromWx(data.GetText());
        wxTheClipboard->Close();
    }
    return text;
}

// The pane as the terminal shows it: line feeds only, no final line end.
std::string PaneAsPrinted(const wxTextCtrl* pane) {
    std::string text = text::Cp1252ToUtf8(gui::FromWx(pane->GetValue()));
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Saves what the screen shows of a window, for the README.
void ScreenshotOfWindow(wxWindow* window, const char* path) {
    const wxRect r = window->GetScreenRect();
    const std::string crop = std::to_string(r.width) + "x" + std::to_string(r.height) + "+" +
                             std::to_string(r.x) + "+" + std::to_string(r.y);
#ifdef _WIN32
    // Under wine the host's display is the screen: its screenshot tool is started through
    // wine's launcher for host programs, which does not wait for it.
    std::filesystem::remove(path);
    const std::string command =
        std::string("start /unix /usr/bin/import -window root -crop ") + crop + " " + path;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(WaitFor([path] {
        std::error_code error;
        return std::filesystem::file_size(path, error) > 0 && !error;
    })) << command;
    Pause(500);
#else
    const std::string command = "import -window root -crop " + crop + " '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
#endif
}

#ifdef __WXGTK__
// The dark pixels of a rectangle of a window's client area as the screen shows it: the text
// drawn there. GTK's list may know its rows and still paint none of them.
int DarkPixelsShown(wxWindow* window, const wxRect& rect) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "ovl-window-test-shot.png").string();
    ScreenshotOfWindow(window, path.c_str());
    wxImage shot;
    if (!shot.LoadFile(path, wxBITMAP_TYPE_PNG)) {
        ADD_FAILURE() << "cannot read " << path;
        return 0;
    }
    const wxPoint origin =
        window->ClientToScreen(rect.GetPosition()) - window->GetScreenRect().GetPosition();
    int dark = 0;
    for (int y = origin.y; y < origin.y + rect.height && y < shot.GetHeight(); ++y)
        for (int x = origin.x; x < origin.x + rect.width && x < shot.GetWidth(); ++x)
            if (shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 3 * 100)
                ++dark;
    return dark;
}
#endif

// The language a screenshot run asks for (OVL_SCREENSHOT_LANGUE), French otherwise.
int ScreenshotLanguage() {
    const char* langue = std::getenv("OVL_SCREENSHOT_LANGUE");
    return langue ? LanguageIndexFromLangue(std::atoi(langue)) : kFrenchLanguage;
}

// A popup shown anywhere under `window`: the tooltip of a pane.
wxPopupWindow* ShownPopupUnder(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* popup = dynamic_cast<wxPopupWindow*>(child); popup && popup->IsShown())
            return popup;
        if (wxPopupWindow* found = ShownPopupUnder(child))
            return found;
    }
    return nullptr;
}

// The X11 primary selection, which a middle click pastes into any program.
std::string PrimarySelectionText() {
    wxTheClipboard->UsePrimarySelection(true);
    std::string text = ClipboardText();
    wxTheClipboard->UsePrimarySelection(false);
    return text;
}

// Relative luminance of a colour, 0 (black) to 1 (white).
double Luminance(const wxColour& colour) {
    return (0.2126 * colour.Red() + 0.7152 * colour.Green() + 0.0722 * colour.Blue()) / 255.0;
}

class MainWindowTest : public test::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        test::LoadDemoData(*m_pDatabases, GetParam());
        // Screenshots in another language: the texts checked stay French, so such a run
        // is for looking only.
        if (const char* langue = std::getenv("OVL_SCREENSHOT_LANGUE"))
            m_pDatabases->Local().RunStatements("UPDATE Utilisateurs SET LANGUE=" +
                                                std::to_string(std::atoi(langue)) +
                                                " WHERE USER_ID=0;\n");
        WriteSettings(SettingsText());
        test::SetEnv("OVLNUTRI_CENTRAL", m_strCentralConnect);
        m_pSettings = std::make_unique<IniSettingsStore>(m_settingsPath);
        m_pRegistry = std::make_unique<RegistryFile>(Folder() / "config" / "Varnel" / "Ovalane" /
                                                     "registry.reg");
        // The command line run beside the window takes the usual lock.
        const auto lockFolder = Folder() / "window-lock";
        std::filesystem::create_directories(lockFolder);
        m_pApp = test::StartApplication(*m_pSettings, *m_pRegistry, m_messages, lockFolder);
        ASSERT_TRUE(m_pApp) << "the start-up did not reach the window";
        m_pActions = std::make_unique<AppActions>(*m_pApp);
        if (OpensWindowAtSetUp())
            OpenWindow();
    }
    virtual bool OpensWindowAtSetUp() const { return true; }
    // The settings file the run starts with.
    virtual std::string SettingsText() const {
        return "[Config]\nConditions Accepted=1\nAccount Id=1\nProv. Selection Done=1\n"
               "[Providers list info]\nLast Prov Update=01/01/2099\n";
    }
    void OpenWindow() {
        m_pWindow = new gui::MainDialogView(nullptr, *m_pActions);
        m_pWindow->Show();
        m_pWindow->InitDialog();
        wxYield();
    }
    void CloseWindow() {
        m_pWindow->Destroy();
        m_pWindow = nullptr;
        wxYield();
    }
    void TearDown() override {
        if (m_pWindow)
            m_pWindow->Destroy();
        m_pWindow = nullptr;
        wxYield();
        m_pActions.reset();
        if (m_pApp)
            m_pApp->ShutDown();
        test::UnsetEnv("OVLNUTRI_CENTRAL");
        SetLanguage(0);
    }

    // Opens a modal dialog with `open` and drives it with `drive` once it is shown. A dialog
    // still open after `drive` and thirty seconds is ended, and the test fails.
    template <class Dialog>
    Dialog* DriveModal(const std::function<void()>& open,
                       const std::function<void(Dialog&)>& drive) {
        Dialog* seen = nullptr;
        wxTimer poll;
        const auto started = std::chrono::steady_clock::now();
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            Dialog* dialog = OpenModal<Dialog>();
            if (dialog && !seen) {
                seen = dialog;
                poll.Stop();
                drive(*dialog);
                if (dialog->IsModal())
                    poll.Start(200);
            } else if (dialog && std::chrono::steady_clock::now() - started >
                                     std::chrono::seconds(30)) {
                ADD_FAILURE() << "the dialog did not end";
                dialog->EndModal(wxID_ABORT);
            }
        });
        poll.Start(100);
        open();
        poll.Stop();
        return seen;
    }
    template <class Dialog> static Dialog* OpenModal() {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal())
                return dialog;
        return nullptr;
    }
    void ClickCheckBox(wxListCtrl* list, long row) {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        // The check box stands at the start of the row.
        ClickAt(list->ClientToScreen(rect.GetPosition() + wxPoint(10, rect.height / 2)));
    }

    template <class T> T* Control(int id) { return static_cast<T*>(m_pWindow->Control(id)); }

    void ClickAt(const wxPoint& screen) {
        m_sim.MouseMove(screen);
        wxYield();
        m_sim.MouseClick();
        wxYield();
    }
    void ClickOn(wxWindow* window) {
        ClickAt(window->GetScreenRect().GetPosition() + wxPoint(8, window->GetSize().y / 2));
    }
    void TypeInto(int id, const char* text) {
        wxWindow* field = m_pWindow->Control(id);
        ClickOn(field);
        // With no window manager a click does not always move the keyboard focus.
        field->SetFocus();
        wxYield();
        m_sim.Text(text);
        wxYield();
    }
    // Types a text over what a field holds.
    void TypeOver(int id, const char* text) {
        auto* field = Control<wxTextCtrl>(id);
        ClickOn(field);
        field->SetFocus();
        field->SelectAll();
        wxYield();
        m_sim.Text(text);
        wxYield();
    }
    void ClickRow(wxListCtrl* list, long row) {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        // The item rectangle is in the list's client coordinates.
        ClickAt(list->ClientToScreen(rect.GetPosition() + wxPoint(20, rect.height / 2)));
    }
    // A click on a column heading, which stands above the rows.
    void ClickHeader(wxListCtrl* list, int column) {
        int x = 0;
        for (int i = 0; i < column; ++i)
            x += list->GetColumnWidth(i);
        ClickAt(list->GetScreenRect().GetPosition() + wxPoint(x + 12, 10));
        // Two clicks on one spot within the double-click time would make a double click.
        Pause(std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 500) + 100);
    }
    // The row of a list that shows an item, -1 when none does.
    long RowOfProduct(std::int32_t productId) {
        auto* list = Control<wxListCtrl>(ids::kRefList);
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (m_pWindow->Logic().RefItemData(static_cast<int>(row)) == productId)
                return row;
        return -1;
    }
    long RowOfIngredient(std::int32_t ingredientId) {
        auto* list = Control<wxListCtrl>(ids::kLocalList);
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (m_pWindow->Logic().LocalItemData(static_cast<int>(row)) == ingredientId)
                return row;
        return -1;
    }
    // What the command line prints for a command, without its final line ends.
    std::string Printed(const std::string& args) {
        const test::RunResult printed = Run(args);
        EXPECT_EQ(printed.exitCode, 0) << args << ": " << printed.err;
        std::string text = printed.out;
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

#ifdef _WIN32
    // On Windows the program would read the real registry and settings, not this test's
    // stand-in files, so the window is compared with the same action run in this process:
    // what the command line would print from it.
    std::string ProductAsPrinted(std::int32_t productId) {
        const auto pane = m_pActions->ShowProduct(productId);
        if (!pane) {
            ADD_FAILURE() << "no product " << productId;
            return {};
        }
        std::string text =
            pane->obsolete ? pane->detail.m_strText : MarkMissingValues(pane->detail.m_strText);
        text = text::Cp1252ToUtf8(text);
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }
    std::string ComparisonMark(std::int32_t productId, std::int32_t ingredientId) {
        const auto comparison = m_pActions->Compare(productId, ingredientId);
        if (!comparison) {
            ADD_FAILURE() << comparison.Missing().Text();
            return {};
        }
        return comparison->mark.m_strMark;
    }
    std::vector<std::int32_t> SearchedProducts(const std::string& name) {
        ReferenceSearchInputs inputs;
        inputs.name = name;
        const int sortKey = m_pSettings->GetInt(keys::kMainColumnsSection, keys::kReferenceSortKey,
                                                kDefaultRefSortKey);
        std::vector<std::int32_t> ids;
        for (const ReferenceRow& row :
             m_pActions->Search(inputs, m_pActions->Suppliers().StoredStrictFilter(), sortKey))
            ids.push_back(row.productId);
        return ids;
    }
#else
    // What the command line prints for the product.
    std::string ProductAsPrinted(std::int32_t productId) {
        return Printed("product " + std::to_string(productId));
    }
    // The first line the command line prints for a comparison: the mark.
    std::string ComparisonMark(std::int32_t productId, std::int32_t ingredientId) {
        const std::string compared =
            Printed("compare " + std::to_string(productId) + " " + std::to_string(ingredientId));
        EXPECT_NE(compared.find('\n'), std::string::npos) << compared;
        return compared.substr(0, compared.find('\n'));
    }
    // The products the command line's search finds, in its order.
    std::vector<std::int32_t> SearchedProducts(const std::string& name) {
        const test::RunResult printed = Run("search --name " + test::ShellWord(name));
        EXPECT_EQ(printed.exitCode, 0) << printed.err;
        std::vector<std::int32_t> searched;
        for (size_t start = 0, tab; (tab = printed.out.find('\t', start)) != std::string::npos;
             start = printed.out.find('\n', tab) + 1)
            searched.push_back(std::stoi(printed.out.substr(start, tab - start)));
        return searched;
    }
#endif

    // Saves what the screen shows of the window, for the README.
    void Screenshot(const char* path) { ScreenshotOf(m_pWindow, path); }
    void ScreenshotOf(wxWindow* window, const char* path) { ScreenshotOfWindow(window, path); }
    // Photographs a real box over the window (no test stand-in answers it), then clicks its
    // No or OK button.
    void ScreenshotOfBox(const std::function<void()>& ask, const char* path) {
        wxTimer shoot;
        shoot.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            auto* box = OpenModal<wxDialog>();
            if (!box || box == m_pWindow) {
                ADD_FAILURE() << "no box";
                return;
            }
            Screenshot(path);
            wxWindow* button = box->FindWindow(wxID_NO);
            ClickOn(button ? button : box->FindWindow(wxID_OK));
            if (box->IsModal())
                box->EndModal(wxID_NO);
        });
        shoot.StartOnce(1500);
        ask();
    }
    // Answers the box that `open` shows with a key, the pointer over the box: without a window
    // manager the keys go to the window under the pointer. A box shown after the answer (the
    // legal-names update tells its end in one) is closed and fails the test. False when the
    // box did not show or did not end.
    bool AnswerWithKey(const std::function<void()>& open, int key, int modifiers,
                       const char* screenshot = nullptr) {
        bool ended = false;
        wxTimer stray;
        stray.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (auto* box = OpenModal<wxDialog>()) {
                ADD_FAILURE() << "a box after the answer: " << gui::FromWx(box->GetTitle());
                box->EndModal(wxID_OK);
            }
        });
        auto* shown = DriveModal<wxDialog>(open, [&](wxDialog& box) {
            m_sim.MouseMove(box.GetScreenRect().GetPosition() + wxPoint(30, 30));
            Pause(200);
            if (screenshot) {
                // GTK underlines the access keys while Alt is held.
                m_sim.KeyDown(WXK_ALT);
                Pause(1000);
                Screenshot(screenshot);
                m_sim.KeyUp(WXK_ALT);
                wxYield();
            }
            m_sim.Char(key, modifiers);
            wxYield();
            ended = WaitFor([&] { return !box.IsModal(); });
            stray.Start(200);
        });
        stray.Stop();
        return shown && ended;
    }
    void ClickHeading(wxListCtrl* list, int column) {
        int x = 0;
        for (int c = 0; c < column; ++c)
            x += list->GetColumnWidth(c);
        ClickAt(list->GetScreenPosition() + wxPoint(x + 20, 10));
        Pause(200);
    }
    // A dark chocolate product and the chocolate ingredient shown, in the user's language.
    void ShowChocolateProductAndIngredient() {
        static const char* const kSearched[kLanguageCount] = {
            "chocolat noir", "dark chocolate", "zartbitterschokolade", "chocolate negro",
            "cioccolato fondente"};
        static const char* const kFiltered[kLanguageCount] = {"choc", "choc", "zart", "choc",
                                                              "ciocc"};
        const int language = CurrentLanguageIndex();
        auto* refList = Control<wxListCtrl>(ids::kRefList);
        auto* localList = Control<wxListCtrl>(ids::kLocalList);
        TypeInto(ids::kName, kSearched[language]);
        ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 0; }));
        ClickRow(refList, 0);
        ASSERT_TRUE(
            WaitFor([&] { return !Control<wxTextCtrl>(ids::kRefPane)->GetValue().empty(); }));
        TypeInto(ids::kLocalFilter, kFiltered[language]);
        long ingredientRow = -1;
        ASSERT_TRUE(WaitFor([&] {
            for (long row = 0; row < localList->GetItemCount(); ++row)
                if (m_pWindow->Logic().LocalItemData(static_cast<int>(row)) ==
                    kChocolateIngredient)
                    ingredientRow = row;
            return ingredientRow >= 0;
        }));
        ClickRow(localList, ingredientRow);
        ASSERT_TRUE(
            WaitFor([&] { return !Control<wxTextCtrl>(ids::kIngPane)->GetValue().empty(); }));
    }

    wxUIActionSimulator m_sim;
    gui::WxMessageSink m_messages;
    std::unique_ptr<IniSettingsStore> m_pSettings;
    std::unique_ptr<RegistryFile> m_pRegistry;
    std::unique_ptr<CovlnutriimportApp> m_pApp;
    std::unique_ptr<AppActions> m_pActions;
    gui::MainDialogView* m_pWindow = nullptr;
};

TEST_P(MainWindowTest, SearchShowImportAndQuit) {
    auto* refList = Control<wxListCtrl>(ids::kRefList);
    auto* localList = Control<wxListCtrl>(ids::kLocalList);
    auto* refPane = Control<wxTextCtrl>(ids::kRefPane);
    auto* mark = Control<wxStaticText>(ids::kMark);

    // 1. A name typed: timer 1 runs the search once the typing pauses.
    TypeInto(ids::kName, "chocolat noir");
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 0; }))
        << "typed: " << gui::FromWx(Control<wxTextCtrl>(ids::kName)->GetValue());
    EXPECT_EQ(gui::FromWx(Control<wxStaticText>(ids::kRefCount)->GetLabelText()),
              std::to_string(refList->GetItemCount()) + " produits trouv\xE9s.");

    // 2. A click on a product: its detail in the left pane, its name on the clipboard.
    ClickRow(refList, 0);
    ASSERT_TRUE(WaitFor([&] { return !refPane->GetValue().empty(); }));
    const std::int32_t productId = m_pWindow->Logic().RefItemData(0);
    EXPECT_EQ(ClipboardText(), gui::FromWx(refList->GetItemText(0, 1)));
    EXPECT_EQ(PaneAsPrinted(refPane), ProductAsPrinted(productId));

    // 3. The local list filtered, an ingredient clicked, "Importer": the panes are equal.
    TypeInto(ids::kLocalFilter, "choc");
    ASSERT_TRUE(WaitFor([&] { return localList->GetItemCount() > 0; }));
    long ingredientRow = -1;
    for (long row = 0; row < localList->GetItemCount(); ++row)
        if (m_pWindow->Logic().LocalItemData(static_cast<int>(row)) == kChocolateIngredient)
            ingredientRow = row;
    ASSERT_GE(ingredientRow, 0);
    ClickRow(localList, ingredientRow);
    ASSERT_TRUE(WaitFor([&] { return mark->GetLabelText() == "<>"; }))
        << gui::FromWx(mark->GetLabelText());
    ClickOn(m_pWindow->Control(ids::kImport));
    ASSERT_TRUE(WaitFor([&] { return mark->GetLabelText() == "="; }))
        << gui::FromWx(mark->GetLabelText());
    if (const char* path = std::getenv("OVL_SCREENSHOT")) {
        Pause(300);
        Screenshot(path);
    }

    // 4. Escape asks whether to quit; No keeps the window.
    wxTEST_DIALOG(
        {
            m_sim.Char(WXK_ESCAPE);
            wxYield();
        },
        wxExpectModal<wxMessageDialog>(wxID_NO).Describe("the quit question"));
    EXPECT_TRUE(m_pWindow->IsShown());
    EXPECT_EQ(mark->GetLabelText(), "=");
}

TEST_P(MainWindowTest, SortedListsKeepTheMarkedRowsAndTheImportWritesThem) {
#ifdef _WIN32
    GTEST_SKIP() << "in the 32-bit build under wine a simulated click on a list's heading, or a "
                    "drag in a pane, does not arrive";
#endif
    auto* refList = Control<gui::WxVirtualList>(ids::kRefList);
    auto* localList = Control<gui::WxVirtualList>(ids::kLocalList);
    auto* mark = Control<wxStaticText>(ids::kMark);
    TypeInto(ids::kName, "chocolat");
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 3; }));
    ClickRow(refList, 2);
    ASSERT_TRUE(WaitFor([&] { return !Control<wxTextCtrl>(ids::kRefPane)->GetValue().empty(); }));
    const std::int32_t productId = m_pWindow->Logic().RefItemData(2);
    TypeInto(ids::kLocalFilter, "choc");
    ASSERT_TRUE(WaitFor([&] { return RowOfIngredient(kChocolateIngredient) >= 0; }));
    ClickRow(localList, RowOfIngredient(kChocolateIngredient));
    ASSERT_TRUE(WaitFor([&] { return mark->GetLabelText() == "<>"; }));

    // Both headings clicked: each list is sorted again, its marked row follows its item.
    const int refKey = m_pWindow->Logic().m_nRefSortKey;
    const int localKey = m_pWindow->Logic().m_nLocalSortKey;
    ClickHeader(refList, 1);
    ClickHeader(localList, 0);
    ASSERT_NE(m_pWindow->Logic().m_nRefSortKey, refKey) << "the heading click did not arrive";
    ASSERT_NE(m_pWindow->Logic().m_nLocalSortKey, localKey) << "the heading click did not arrive";
    EXPECT_EQ(m_pWindow->Logic().RefItemData(refList->GetSelectionMark()), productId);
    EXPECT_EQ(m_pWindow->Logic().LocalItemData(localList->GetSelectionMark()),
              kChocolateIngredient);
    if (const char* path = std::getenv("OVL_SORT_SCREENSHOT")) {
        Pause(300);
        Screenshot(path);
    }

    ClickOn(m_pWindow->Control(ids::kImport));
    ASSERT_TRUE(WaitFor([&] { return mark->GetLabelText() == "="; }))
        << gui::FromWx(mark->GetLabelText());
    // Written: the command line compares the product and the ingredient as equal.
    EXPECT_EQ(ComparisonMark(productId, kChocolateIngredient), "=");
}

TEST_P(MainWindowTest, ACreatedIngredientIsFoundMarkedAndImported) {
    auto* localList = Control<gui::WxVirtualList>(ids::kLocalList);
    auto* mark = Control<wxStaticText>(ids::kMark);
    TypeInto(ids::kName, "chocolat noir");
    auto* refList = Control<gui::WxVirtualList>(ids::kRefList);
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 0; }));
    ClickRow(refList, 0);
    const std::int32_t productId = m_pWindow->Logic().RefItemData(0);
    TypeInto(ids::kLocalFilter, "choc");
    wxWindow* create = m_pWindow->Control(ids::kCreate);
    ASSERT_TRUE(WaitFor([&] { return create->IsEnabled(); }));

    const char* names[5] = {"Chocolat d'essai", "Test chocolate", "Testschokolade",
                            "Chocolate de prueba", "Cioccolato di prova"};
    const int nameIds[5] = {1056, 1057, 1059, 1058, 1060};
    auto* shown = DriveModal<wxDialog>(
        [&] { ClickOn(create); },
        [&](wxDialog& dialog) {
            for (int language = 0; language < 5; ++language) {
                auto* field = static_cast<wxTextCtrl*>(dialog.FindWindow(nameIds[language]));
                ASSERT_NE(field, nullptr);
                field->SetFocus();
                field->SelectAll();
                wxYield();
                m_sim.Text(names[language]);
                wxYield();
            }
            ASSERT_TRUE(WaitFor([&] { return dialog.FindWindow(wxID_OK)->IsEnabled(); }));
            ClickOn(dialog.FindWindow(wxID_OK));
            WaitFor([&] { return !dialog.IsModal(); });
        });
    ASSERT_NE(shown, nullptr) << "the creation dialog did not open";
    ASSERT_TRUE(WaitFor([&] { return mark->GetLabelText() == "="; }))
        << gui::FromWx(mark->GetLabelText());
    EXPECT_EQ(gui::FromWx(Control<wxTextCtrl>(ids::kLocalFilter)->GetValue()), names[0]);
    const long marked = localList->GetSelectionMark();
    ASSERT_GE(marked, 0);
    EXPECT_EQ(gui::FromWx(localList->GetItemText(marked, 0)), names[0]);
    const std::int32_t created = m_pWindow->Logic().LocalItemData(static_cast<int>(marked));
    EXPECT_EQ(ComparisonMark(productId, created), "=");
}

// The terms of use at first use: Accept only once both boxes are ticked, then recorded.
TEST(TermsDialogTest, AcceptNeedsBothBoxes) {
    MemorySettingsStore settings;
    gui::TermsDialog dialog(nullptr, settings, 1, false);
    wxUIActionSimulator sim;
    bool enabledAtFirst = true, enabledWithOne = true, enabledWithBoth = false;
    const auto click = [&](int id) {
        wxWindow* window = dialog.FindWindow(id);
        sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(6, window->GetSize().y / 2));
        wxYield();
        sim.MouseClick();
        WaitFor([] { return true; });
        Pause(100);
    };
    // A run that goes wrong still ends the dialog.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_ABORT); });
    guard.StartOnce(30000);
    dialog.CallAfter([&] {
        wxWindow* accept = dialog.FindWindow(wxID_OK);
        enabledAtFirst = accept->IsEnabled();
        click(1040);
        enabledWithOne = accept->IsEnabled();
        click(1039);
        enabledWithBoth = accept->IsEnabled();
        click(wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_FALSE(enabledAtFirst);
    EXPECT_FALSE(enabledWithOne);
    EXPECT_TRUE(enabledWithBoth);
    EXPECT_EQ(settings.GetInt("Config", "Conditions Accepted", -1), 1);
}

// Refusing the terms in review, by each way that ends the dialog without Accept, records 0.
TEST(TermsDialogTest, EscapeEnterAndTheCloseBoxRefuse) {
    const struct {
        const char* way;
        std::function<void(wxDialog&, wxUIActionSimulator&)> end;
    } cases[] = {
        {"Escape", [](wxDialog&, wxUIActionSimulator& sim) { sim.Char(WXK_ESCAPE); }},
        {"Enter", [](wxDialog&, wxUIActionSimulator& sim) { sim.Char(WXK_RETURN); }},
        {"the close box", [](wxDialog& dialog, wxUIActionSimulator&) { dialog.Close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        MemorySettingsStore settings;
        settings.WriteInt("Config", "Conditions Accepted", 1);
        gui::TermsDialog dialog(nullptr, settings, 0, true);
        wxUIActionSimulator sim;
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_ABORT); });
        guard.StartOnce(30000);
        dialog.CallAfter([&] {
            Pause(200);
            dialog.FindWindow(wxID_CANCEL)->SetFocus();
            wxYield();
            c.end(dialog, sim);
            wxYield();
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(settings.GetInt("Config", "Conditions Accepted", -1), 0);
    }
}

// Each language has a document of its own.
TEST(TermsDialogTest, EachLanguageShowsItsOwnDocument) {
    std::vector<std::string> shown;
    for (int language = 0; language < 5; ++language) {
        MemorySettingsStore settings;
        gui::TermsDialog dialog(nullptr, settings, language, true);
        auto* pane = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1038));
        ASSERT_NE(pane, nullptr);
        const std::string text = gui::FromWx(pane->GetValue());
        const std::string document = ui::CConditionsDlg::DocumentText(language);
        const std::string firstLine = document.substr(0, document.find_first_of("\r\n"));
        EXPECT_FALSE(firstLine.empty()) << language;
        EXPECT_EQ(text.rfind(firstLine, 0), 0u) << language << ": " << text.substr(0, 80);
        for (const std::string& other : shown)
            EXPECT_NE(text, other) << language;
        shown.push_back(text);
    }
}

TEST_P(MainWindowTest, ArrowKeysMoveTheSelectionButNeitherThePaneNorTheClipboard) {
    auto* refList = Control<gui::WxVirtualList>(ids::kRefList);
    auto* refPane = Control<wxTextCtrl>(ids::kRefPane);
    TypeInto(ids::kName, "chocolat");
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 3; }));
    ClickRow(refList, 1);
    ASSERT_TRUE(WaitFor([&] { return !refPane->GetValue().empty(); }));
    const wxString pane = refPane->GetValue();
    const std::string clipboard = ClipboardText();
    ASSERT_EQ(clipboard, gui::FromWx(refList->GetItemText(1, 1)));
    refList->SetFocus();
    wxYield();
    for (int key : {WXK_DOWN, WXK_DOWN, WXK_UP, WXK_END}) {
        m_sim.Char(key);
        wxYield();
    }
    Pause(300);
    EXPECT_NE(refList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 1)
        << "the keys did not reach the list";
    EXPECT_EQ(refPane->GetValue(), pane);
    EXPECT_EQ(ClipboardText(), clipboard);
}

// Picking an item sends the box's event; under GTK the drop-down is a popup that cannot be
// driven without a window manager, so the test sends the same event the box sends.
TEST_P(MainWindowTest, BothBoxesAreAlphabeticalAndPickingAnItemStartsASearch) {
    auto* refList = Control<gui::WxVirtualList>(ids::kRefList);
    auto* category = Control<wxChoice>(ids::kCategory);
    auto* supplier = Control<wxComboBox>(ids::kSupplier);
    const auto isAlphabetical = [](const wxItemContainerImmutable& box) {
        std::vector<std::string> items;
        for (unsigned i = 0; i < box.GetCount(); ++i)
            items.push_back(gui::FromWx(box.GetString(i)));
        return std::is_sorted(items.begin(), items.end(),
                              [](const std::string& a, const std::string& b) {
                                  return CompareBytes(SearchKey(a), SearchKey(b)) < 0;
                              });
    };
    ASSERT_GT(category->GetCount(), 1u);
    ASSERT_GT(supplier->GetCount(), 0u);
    EXPECT_TRUE(isAlphabetical(*category));
    EXPECT_TRUE(isAlphabetical(*supplier));

    const auto pick = [&](wxControl* box, wxItemContainerImmutable& items, wxEventType type) {
        items.SetSelection(0);
        wxCommandEvent picked(type, box->GetId());
        picked.SetEventObject(box);
        picked.SetInt(0);
        box->GetEventHandler()->ProcessEvent(picked);
    };
    EXPECT_EQ(refList->GetItemCount(), 0);
    pick(category, *category, wxEVT_CHOICE);
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 0; })) << "no search ran";
    category->SetSelection(wxNOT_FOUND);
    pick(supplier, *supplier, wxEVT_COMBOBOX);
    const wxString name = supplier->GetString(0);
    const auto onlyTheSupplier = [&] {
        for (long row = 0; row < refList->GetItemCount(); ++row)
            if (refList->GetItemText(row, 0) != name)
                return false;
        return refList->GetItemCount() > 0;
    };
    ASSERT_TRUE(WaitFor(onlyTheSupplier)) << "no search ran";
    EXPECT_EQ(gui::FromWx(Control<wxStaticText>(ids::kRefCount)->GetLabelText()),
              ReferenceCountText(refList->GetItemCount()));
}

TEST_P(MainWindowTest, TheCreationDialogHidesTheReferenceLimitsTheNamesAndNeedsAllFive) {
    auto* refList = Control<gui::WxVirtualList>(ids::kRefList);
    TypeInto(ids::kName, "chocolat noir");
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 0; }));
    ClickRow(refList, 0);
    TypeInto(ids::kLocalFilter, "choc");
    wxWindow* create = m_pWindow->Control(ids::kCreate);
    ASSERT_TRUE(WaitFor([&] { return create->IsEnabled(); }));

    // The name edits by language: French, English, German, Spanish, Italian.
    const int fr = 1056, en = 1057, de = 1059, sp = 1058, it = 1060;
    auto* shown = DriveModal<wxDialog>(
        [&] { ClickOn(create); },
        [&](wxDialog& dialog) {
            if (const char* path = std::getenv("OVL_CREATE_SCREENSHOT")) {
                Pause(300);
                Screenshot(path);
            }
            const auto field = [&](int id) {
                return static_cast<wxTextCtrl*>(dialog.FindWindow(id));
            };
            for (int id : {1055, 1063}) {
                ASSERT_NE(dialog.FindWindow(id), nullptr) << id;
                EXPECT_FALSE(dialog.FindWindow(id)->IsShown()) << id;
            }
            // The tab order is the order of the children: Spanish comes before German.
            const std::vector<int> names{fr, en, de, sp, it};
            std::vector<int> order;
            for (wxWindow* child : dialog.GetChildren())
                if (std::find(names.begin(), names.end(), child->GetId()) != names.end())
                    order.push_back(child->GetId());
            EXPECT_EQ(order, (std::vector<int>{fr, en, sp, de, it}));
            field(en)->SetFocus();
            wxYield();
            m_sim.Char(WXK_TAB);
            wxYield();
            EXPECT_EQ(wxWindow::FindFocus(), field(sp));

            // Every name emptied: OK is disabled until the fifth is typed again.
            wxWindow* ok = dialog.FindWindow(wxID_OK);
            for (int id : names) {
                field(id)->SetFocus();
                field(id)->SelectAll();
                wxYield();
                m_sim.Char(WXK_DELETE);
                wxYield();
                EXPECT_EQ(field(id)->GetValue(), "") << id;
            }
            EXPECT_FALSE(ok->IsEnabled());
            const int typedOrder[5] = {fr, en, sp, de, it};
            for (int i = 0; i < 5; ++i) {
                field(typedOrder[i])->SetFocus();
                wxYield();
                m_sim.Text(i == 4 ? std::string(130, 'x').c_str() : "Essai");
                wxYield();
                Pause(50);
                EXPECT_EQ(ok->IsEnabled(), i == 4) << "after " << i + 1 << " names";
            }
            // Typing stops at 128 characters.
            EXPECT_EQ(field(it)->GetValue().length(), 128u);
            ClickOn(dialog.FindWindow(wxID_CANCEL));
            WaitFor([&] { return !dialog.IsModal(); });
        });
    ASSERT_NE(shown, nullptr) << "the creation dialog did not open";
}

// The terms keep their document's stress: the title and the headings in bold, the rest not.
TEST(TermsDialogTest, TheTitleAndTheHeadingsAreBold) {
    MemorySettingsStore settings;
    const int language = ScreenshotLanguage();
    SetLanguage(language);
    gui::TermsDialog dialog(nullptr, settings, language, true);
    auto* pane = static_cast<wxTextCtrl*>(dialog.FindWindow(1038));
    ASSERT_NE(pane, nullptr);
    long position = 0;
    int boldSeen = 0;
    for (const RtfRun& run : ui::CConditionsDlg::DocumentRuns(language)) {
        const long length = static_cast<long>(gui::ToWx(run.text).length());
        if (length >= 3) {
            wxTextAttr attr;
            ASSERT_TRUE(pane->GetStyle(position + length / 2, attr));
            EXPECT_EQ(attr.GetFontWeight() == wxFONTWEIGHT_BOLD, run.bold)
                << text::Cp1252ToUtf8(run.text);
            boldSeen += run.bold ? 1 : 0;
        }
        position += length;
    }
    EXPECT_GE(boldSeen, 5);
    if (const char* path = std::getenv("OVL_TERMS_SCREENSHOT")) {
        dialog.Show();
        Pause(500);
        ScreenshotOfWindow(&dialog, path);
        dialog.Hide();
    }
    SetLanguage(0);
}

// The first start without a supplier selection: the window opens the selection by itself.
class FirstStartWindowTest : public MainWindowTest {
protected:
    // The test opens the window itself, to drive the dialog it opens.
    bool OpensWindowAtSetUp() const override { return false; }
    // Account 3 has selected no supplier yet.
    std::string SettingsText() const override {
        return "[Config]\nConditions Accepted=1\nAccount Id=3\n"
               "[Providers list info]\nLast Prov Update=01/01/2099\n";
    }
};

TEST_P(FirstStartWindowTest, TheSelectionOpensOnceAndTheComboFollowsIt) {
#ifdef _WIN32
    GTEST_SKIP() << "under wine the simulated input does not yet reach a dialog opened from "
                    "another modal dialog's handler";
#endif
    ASSERT_EQ(m_pSettings->GetInt("Config", "Prov. Selection Done", 0), 0);
    std::vector<std::string> ticked;
    auto* opened = DriveModal<gui::SupplierSelectionDialog>(
        [&] { OpenWindow(); },
        [&](gui::SupplierSelectionDialog& dialog) {
            auto* list = static_cast<wxListCtrl*>(dialog.FindWindow(1033));
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->GetItemCount(), 3);
            Pause(200);
            for (long row : {0L, 2L}) {
                ClickCheckBox(list, row);
                Pause(100);
                ticked.push_back(gui::FromWx(list->GetItemText(row, 1)));
            }
            EXPECT_TRUE(dialog.List().GetCheck(0));
            EXPECT_FALSE(dialog.List().GetCheck(1));
            EXPECT_TRUE(dialog.List().GetCheck(2));
            if (const char* path = std::getenv("OVL_SUPPLIERS_SCREENSHOT"))
                ScreenshotOf(&dialog, path);
            ClickOn(dialog.FindWindow(wxID_OK));
            WaitFor([&] { return !dialog.IsModal(); });
        });
    ASSERT_NE(opened, nullptr) << "the first start did not open the supplier selection";
    EXPECT_EQ(m_pSettings->GetInt("Config", "Prov. Selection Done", 0), 1);
    auto* supplierBox = Control<wxComboBox>(ids::kSupplier);
    std::vector<std::string> inCombo;
    for (unsigned i = 0; i < supplierBox->GetCount(); ++i)
        inCombo.push_back(gui::FromWx(supplierBox->GetString(i)));
    std::sort(ticked.begin(), ticked.end());
    std::sort(inCombo.begin(), inCombo.end());
    EXPECT_EQ(inCombo, ticked);

    // The next start opens it no more.
    CloseWindow();
    auto* again = DriveModal<gui::SupplierSelectionDialog>(
        [&] { OpenWindow(); }, [](gui::SupplierSelectionDialog& dialog) {
            dialog.EndModal(wxID_CANCEL);
        });
    EXPECT_EQ(again, nullptr);
}

// A start after suppliers changed: the notice lists them, OK acknowledges today.
class NoticeWindowTest : public FirstStartWindowTest {
protected:
    std::string SettingsText() const override {
        return "[Config]\nConditions Accepted=1\nAccount Id=1\nProv. Selection Done=1\n"
               "[Providers list info]\nLast Prov Update=01/01/2025\n";
    }
};

TEST_P(NoticeWindowTest, TheNoticeListsTheUpdatedSuppliersAndOkAcknowledges) {
    std::vector<std::string> names;
    auto* shown = DriveModal<gui::SupplierNoticeDialog>(
        [&] { OpenWindow(); },
        [&](gui::SupplierNoticeDialog& dialog) {
            auto* list = static_cast<wxListCtrl*>(dialog.FindWindow(1033));
            for (long row = 0; row < list->GetItemCount(); ++row)
                names.push_back(gui::FromWx(list->GetItemText(row, 0)));
            EXPECT_EQ(gui::FromWx(static_cast<wxStaticText*>(dialog.FindWindow(1042))->GetLabelText()),
                      "Les fournisseurs suivants ont \xE9t\xE9 mis \xE0 jour depuis le 01/01/2025");
            if (const char* path = std::getenv("OVL_NOTICE_SCREENSHOT")) {
                Pause(300);
                ScreenshotOf(&dialog, path);
            }
            ClickOn(dialog.FindWindow(wxID_OK));
            WaitFor([&] { return !dialog.IsModal(); });
        });
    ASSERT_NE(shown, nullptr) << "the notice did not open";
    // Updated in 2025: 4, 7 and 9; supplier 7 is not selected, so it is drawn in blue.
    EXPECT_EQ(names, (std::vector<std::string>{"S\xFC\xDFwaren M\xFCller GmbH",
                                               "Pastificio Bellini S.p.A.",
                                               "\xC9picerie fine Lemoine & Fils"}));
    EXPECT_NE(m_pSettings->GetString("Providers list info", "Last Prov Update", ""),
              "01/01/2025");
}

TEST_P(MainWindowTest, AReportIsSentOnceThenShownReadOnly) {
#ifdef _WIN32
    GTEST_SKIP() << "under wine the simulated input does not yet reach a dialog opened from "
                    "another modal dialog's handler";
#endif
    auto* refList = Control<wxListCtrl>(ids::kRefList);
    wxWindow* reportButton = m_pWindow->Control(ids::kReport);
    TypeInto(ids::kName, "chocolat noir");
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 0; }));
    ClickRow(refList, 0);
    ASSERT_TRUE(WaitFor([&] { return reportButton->IsEnabled(); }));

    const std::string typed = "Teneur en sucres \"50%\" fausse";
    auto* sent = DriveModal<gui::ErrorReportDialog>(
        [&] { ClickOn(reportButton); },
        [&](gui::ErrorReportDialog& dialog) {
            EXPECT_FALSE(dialog.HasExistingReport());
            auto* report = static_cast<wxTextCtrl*>(dialog.FindWindow(1050));
            report->SetFocus();
            wxYield();
            m_sim.Text(typed.c_str());
            wxYield();
            ASSERT_TRUE(WaitFor([&] { return dialog.FindWindow(wxID_OK)->IsEnabled(); }))
                << gui::FromWx(report->GetValue());
            if (const char* path = std::getenv("OVL_REPORT_SCREENSHOT")) {
                Pause(300);
                ScreenshotOf(&dialog, path);
            }
            ClickOn(dialog.FindWindow(wxID_OK));
            WaitFor([&] { return !dialog.IsModal(); });
        });
    ASSERT_NE(sent, nullptr) << "the report did not open";
    EXPECT_FALSE(reportButton->IsEnabled());

    ClickRow(refList, 0);
    ASSERT_TRUE(WaitFor([&] { return reportButton->IsEnabled(); }));
    std::string shown;
    bool readOnly = false, okEnabled = true;
    DriveModal<gui::ErrorReportDialog>(
        [&] { ClickOn(reportButton); },
        [&](gui::ErrorReportDialog& dialog) {
            auto* report = static_cast<wxTextCtrl*>(dialog.FindWindow(1050));
            shown = gui::FromWx(report->GetValue());
            readOnly = !report->IsEditable();
            okEnabled = dialog.FindWindow(wxID_OK)->IsEnabled();
            ClickOn(dialog.FindWindow(wxID_CANCEL));
            WaitFor([&] { return !dialog.IsModal(); });
        });
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(shown.find("Erreur d\xE9j\xE0 signal\xE9" "e le "), 0u) << shown;
    EXPECT_NE(shown.find(":\n\n" + typed), std::string::npos) << shown;
}

// The allergen tooltip is drawn in the theme's tooltip colours and is a plain popup: the
// field that had the keyboard focus keeps it, and the next click is a click.
TEST_P(MainWindowTest, TheAllergenTipLeavesTheTypingAndTheNextClickToTheWindow) {
    ShowChocolateProductAndIngredient();
    ClickHeading(Control<wxListCtrl>(ids::kRefList), 1);
    ClickHeading(Control<wxListCtrl>(ids::kLocalList), 0);
    if (const char* path = std::getenv("OVL_SORTED_SCREENSHOT")) {
        Pause(300);
        Screenshot(path);
    }

    auto* filter = Control<wxTextCtrl>(ids::kLocalFilter);
    ClickOn(filter);
    filter->SetFocus();
    wxYield();
    wxWindow* refPane = m_pWindow->Control(ids::kRefPane);
    m_sim.MouseMove(refPane->GetScreenRect().GetPosition() + wxPoint(60, 30));
    wxPopupWindow* tip = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (tip = ShownPopupUnder(m_pWindow)) != nullptr; }))
        << "no tooltip over the pane";
    Pause(300);
    if (const char* path = std::getenv("OVL_TIP_SCREENSHOT"))
        Screenshot(path);
    EXPECT_EQ(gui::FromWx(m_pWindow->AllergenTip().Title()),
              LoadLangString(TextId::AllergensTipTitle));
    EXPECT_GT(std::abs(Luminance(tip->GetForegroundColour()) -
                       Luminance(tip->GetBackgroundColour())),
              0.5);

    // Typing while the tip shows reaches the field.
    m_sim.Text("zz");
    wxYield();
    EXPECT_TRUE(WaitFor([&] { return filter->GetValue().Contains("zz"); }))
        << gui::FromWx(filter->GetValue());
    // So does a click on the field and the typing after it.
    ClickOn(filter);
    m_sim.Text("yy");
    wxYield();
    EXPECT_TRUE(WaitFor([&] { return filter->GetValue().Contains("yy"); }))
        << gui::FromWx(filter->GetValue());
}

// Text selected in a pane is not offered to other programs as the primary selection.
TEST_P(MainWindowTest, TextSelectedInAPaneIsNotOfferedAsThePrimarySelection) {
#ifdef _WIN32
    GTEST_SKIP() << "in the 32-bit build under wine a simulated click on a list's heading, or a "
                    "drag in a pane, does not arrive";
#endif
    ShowChocolateProductAndIngredient();
    for (int id : {ids::kRefPane, ids::kIngPane}) {
        auto* pane = Control<wxTextCtrl>(id);
        const wxPoint start = pane->GetScreenRect().GetPosition() + wxPoint(8, 12);
        m_sim.MouseMove(start);
        wxYield();
        m_sim.MouseDown();
        wxYield();
        for (int x = 20; x <= 160; x += 20) {
            m_sim.MouseMove(start + wxPoint(x, 0));
            wxYield();
        }
        Pause(100);
        long from = 0, to = 0;
        pane->GetSelection(&from, &to);
        EXPECT_LT(from, to) << "the drag selected nothing in pane " << id;
        m_sim.MouseUp();
        wxYield();
        Pause(300);
        EXPECT_EQ(PrimarySelectionText(), "") << "pane " << id;
    }
}

// The boxes' buttons speak the user's language; each box shows the icon its message names.
class BoxSeen : public wxExpectModal<wxMessageDialog> {
public:
    struct Seen {
        wxString yes, no, ok;
        long style = 0;
    };
    BoxSeen(int answer, Seen& seen) : wxExpectModal<wxMessageDialog>(answer), m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override {
        m_seen = {box->GetYesLabel(), box->GetNoLabel(), box->GetOKLabel(),
                  box->GetMessageDialogStyle()};
        return m_id;
    }
    wxString GetDefaultDescription() const override { return "a message box"; }

private:
    Seen& m_seen;
};

TEST(MessageBoxTest, ButtonsSpeakTheUserLanguageWithTheirAccessKeys) {
    const struct {
        int langue;
        const char* yes;
        const char* no;
        const char* ok;
    } cases[] = {
        {0, "&Oui", "&Non", "OK"},    {1, "&Yes", "&No", "OK"}, {2, "&Ja", "&Nein", "OK"},
        {3, "&Sí", "&No", "Aceptar"}, {4, "&Sì", "&No", "OK"},
    };
    gui::WxMessageSink sink;
    for (const auto& c : cases) {
        SetLanguage(c.langue);
        BoxSeen::Seen question, message;
        bool yes = false;
        wxTEST_DIALOG(yes = sink.AskYesNo("?"), BoxSeen(wxID_YES, question));
        EXPECT_TRUE(yes);
        EXPECT_EQ(question.yes, wxString::FromUTF8(c.yes)) << c.langue;
        EXPECT_EQ(question.no, wxString::FromUTF8(c.no)) << c.langue;
        wxTEST_DIALOG(sink.ShowMessage("!", MessageIcon::Information), BoxSeen(wxID_OK, message));
        EXPECT_EQ(message.ok, wxString::FromUTF8(c.ok)) << c.langue;
    }
    SetLanguage(0);
}

TEST(MessageBoxTest, EachBoxShowsTheIconOfItsMessage) {
    const struct {
        MessageIcon icon;
        long style;
    } cases[] = {{MessageIcon::Exclamation, wxICON_WARNING},
                 {MessageIcon::Error, wxICON_ERROR},
                 {MessageIcon::Information, wxICON_INFORMATION}};
    gui::WxMessageSink sink;
    for (const auto& c : cases) {
        BoxSeen::Seen seen;
        wxTEST_DIALOG(sink.ShowMessage("!", c.icon), BoxSeen(wxID_OK, seen));
        EXPECT_EQ(seen.style & wxICON_MASK, c.style) << static_cast<int>(c.icon);
    }
    BoxSeen::Seen question;
    wxTEST_DIALOG(sink.AskYesNo("?"), BoxSeen(wxID_NO, question));
    EXPECT_EQ(question.style & wxICON_MASK, wxICON_QUESTION);
}

// The quit question as the window asks it, in the user's language; photographed on request
// with the legal sales names question, as real boxes.
TEST_P(MainWindowTest, TheQuitQuestionSpeaksTheUserLanguage) {
    BoxSeen::Seen seen;
    wxTEST_DIALOG(
        {
            m_sim.Char(WXK_ESCAPE);
            wxYield();
        },
        BoxSeen(wxID_NO, seen));
    EXPECT_EQ(gui::FromWx(seen.yes), "&" + LoadLangString(TextId::YesAnswer));
    EXPECT_EQ(gui::FromWx(seen.no), "&" + LoadLangString(TextId::NoAnswer));
    EXPECT_EQ(seen.style & wxICON_MASK, wxICON_QUESTION);
    EXPECT_TRUE(m_pWindow->IsShown());
    if (const char* path = std::getenv("OVL_QUIT_SCREENSHOT"))
        ScreenshotOfBox([&] { m_pWindow->Logic().OnCloseRequest(); }, path);
    if (const char* path = std::getenv("OVL_LEGAL_SCREENSHOT"))
        ScreenshotOfBox([&] { m_messages.AskYesNo(LoadLangString(TextId::LegalNamesQuestion)); },
                        path);
    EXPECT_TRUE(m_pWindow->IsShown());
}

// A new search shows its first rows, however far the last one was scrolled: to its end with
// the End key, or by a heading click, which keeps the marked row in view.
TEST_P(MainWindowTest, ANewSearchShowsItsFirstRows) {
#ifdef _WIN32
    GTEST_SKIP() << "in the 32-bit build under wine a simulated click on a list's heading, or a "
                    "drag in a pane, does not arrive";
#endif
    enum class Scroll { EndKey, NameHeading };
    const struct {
        const char* what;
        int field, list;
        const char* first;
        const char* again;
        Scroll scroll;
        int nameColumn;
        const char* screenshot;
    } cases[] = {
        {"products, End", ids::kName, ids::kRefList, "co", "co*", Scroll::EndKey, 1, nullptr},
        {"products, heading", ids::kName, ids::kRefList, "co", "co*", Scroll::NameHeading, 1,
         std::getenv("OVL_NEW_SEARCH_SCREENSHOT")},
        {"ingredients, End", ids::kLocalFilter, ids::kLocalList, "-0", "le", Scroll::EndKey, 0,
         nullptr},
        {"ingredients, heading", ids::kLocalFilter, ids::kLocalList, "-0", "le",
         Scroll::NameHeading, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* list = Control<gui::WxVirtualList>(c.list);
        TypeOver(c.field, c.first);
        ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() > 2 * list->GetCountPerPage(); }))
            << list->GetItemCount() << " rows";
        ClickRow(list, 0);
        if (c.scroll == Scroll::EndKey) {
            list->SetFocus();
            wxYield();
            m_sim.Char(WXK_END);
            wxYield();
        } else {
            // The first row by name becomes the last, and the view follows it.
            ClickHeader(list, c.nameColumn);
            const long marked = list->GetSelectionMark();
            EXPECT_GE(marked, list->GetTopItem());
            EXPECT_LT(marked, list->GetTopItem() + list->GetCountPerPage());
        }
        ASSERT_TRUE(WaitFor([&] { return list->GetTopItem() > 0; })) << "the list did not scroll";

        const int before = list->GetItemCount();
        TypeOver(c.field, c.again);
        ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() != before; }));
        Pause(300);
        EXPECT_GT(list->GetItemCount(), list->GetCountPerPage()) << "too few rows to scroll";
        EXPECT_EQ(list->GetTopItem(), 0);
        EXPECT_EQ(list->GetSelectionMark(), -1);
#ifdef __WXGTK__
        wxRect firstRow;
        ASSERT_TRUE(list->GetItemRect(0, firstRow));
        EXPECT_GT(DarkPixelsShown(list, firstRow), 50) << "the first row is not drawn";
#endif
        if (c.screenshot)
            Screenshot(c.screenshot);
    }
}

// Both questions answer No to the keys of their No button, its letter alone or with Alt, and
// to Escape; the window then takes the mouse and the keys again.
TEST_P(MainWindowTest, QuestionsAnswerNoToTheKeysOfTheirNoButton) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows shows the system's own box, whose Yes/No buttons take their access "
                    "keys but not Escape; the simulated keys are not yet checked there";
#endif
    // A product of legal label 3, which the local label holds with other accents: its import
    // into ingredient 6 ("SUC-001") asks to update the legal names.
    const std::string found = CentralRows("SELECT ID, REFFAB FROM OVLNUTRIPROD WHERE DENOMLEGID=3 "
                                          "AND REFFAB IS NOT NULL ORDER BY ID");
    const std::int32_t productId = std::atoi(found.c_str());
    ASSERT_GT(productId, 0) << found;
    const std::size_t codeStart = found.find('|') + 1;
    const std::string code = found.substr(codeStart, found.find('|', codeStart) - codeStart);
    const std::string labelsBefore = LocalRows("SELECT * FROM LibellesPreEmballe ORDER BY ID");

    m_pWindow->Logic().m_bStrictSupplierFilter = false;
    auto* refList = Control<wxListCtrl>(ids::kRefList);
    auto* localList = Control<wxListCtrl>(ids::kLocalList);
    TypeInto(ids::kCode, code.c_str());
    ASSERT_TRUE(WaitFor([&] { return RowOfProduct(productId) >= 0; })) << code;
    ClickRow(refList, RowOfProduct(productId));
    TypeInto(ids::kLocalFilter, "SUC-001");
    ASSERT_TRUE(WaitFor([&] { return RowOfIngredient(6) >= 0; }));
    ClickRow(localList, RowOfIngredient(6));
    wxWindow* import = m_pWindow->Control(ids::kImport);
    ASSERT_TRUE(WaitFor([&] { return import->IsEnabled(); }));

    const auto importAsking = [&] { ClickOn(import); };
    const auto quitAsking = [&] {
        // Escape goes to the window under the pointer.
        ClickOn(m_pWindow->Control(ids::kRefCount));
        m_sim.Char(WXK_ESCAPE);
        wxYield();
    };
    const struct {
        const char* what;
        std::function<void()> ask;
        int key, modifiers;
        const char* screenshot;
    } cases[] = {
        {"legal names, N", importAsking, 'N', wxMOD_NONE, nullptr},
        {"legal names, Alt+N", importAsking, 'N', wxMOD_ALT, std::getenv("OVL_KEYS_SCREENSHOT")},
        {"legal names, Escape", importAsking, WXK_ESCAPE, wxMOD_NONE, nullptr},
        {"quit, N", quitAsking, 'N', wxMOD_NONE, nullptr},
        {"quit, Alt+N", quitAsking, 'N', wxMOD_ALT, nullptr},
        {"quit, Escape", quitAsking, WXK_ESCAPE, wxMOD_NONE, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two clicks on the import button within the double-click time make a double click.
        Pause(std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 500) + 100);
        EXPECT_TRUE(AnswerWithKey(c.ask, c.key, c.modifiers, c.screenshot));
        EXPECT_TRUE(m_pWindow->IsShown());
        EXPECT_EQ(LocalRows("SELECT * FROM LibellesPreEmballe ORDER BY ID"), labelsBefore);
    }

    // The window takes the mouse and the keys: a reset, then a search typed.
    ClickOn(m_pWindow->Control(ids::kReset));
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() == 0; }));
    TypeInto(ids::kName, "chocolat");
    EXPECT_TRUE(WaitFor([&] { return refList->GetItemCount() > 0; }));
}

#ifdef __WXMSW__
// Windows: the window's four commands follow the system's own entries of its real system
// menu, and the command a click there sends opens the about box.
TEST_P(MainWindowTest, TheSystemMenuHoldsTheCommandsAndOpensTheAboutBox) {
    struct Entry {
        UINT id = 0;
        bool separator = false;
        std::string text;
        bool operator==(const Entry&) const = default;
    };
    HMENU menu = ::GetSystemMenu(m_pWindow->GetHWND(), FALSE);
    ASSERT_NE(menu, nullptr);
    std::vector<Entry> entries;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 256;
        ASSERT_TRUE(::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) << i;
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        entries.push_back({separator ? 0 : info.wID, separator,
                           separator ? std::string() : gui::FromWx(wxString(text))});
    }
    const std::vector<Entry> ours = {
        {0, true, ""},
        {32, false, LoadLangString(TextId::SupplierSelectionCommand)},
        {64, false, LoadLangString(TextId::LegalNamesCommand)},
        {0, true, ""},
        {48, false, LoadLangString(TextId::TermsCommand)},
        {16, false, LoadLangString(TextId::AboutCommand)},
    };
    ASSERT_GT(entries.size(), ours.size());
    EXPECT_TRUE(std::equal(ours.begin(), ours.end(), entries.end() - ours.size()));
    // The system's own entries come first, Close among them.
    const auto systemOwn = std::vector<Entry>(entries.begin(), entries.end() - ours.size());
    EXPECT_TRUE(std::any_of(systemOwn.begin(), systemOwn.end(),
                            [](const Entry& entry) { return entry.id == SC_CLOSE; }));

    std::string serverLine;
    auto* about = DriveModal<gui::AboutDialog>(
        [&] { ::SendMessageW(m_pWindow->GetHWND(), WM_SYSCOMMAND, 16, 0); },
        [&](gui::AboutDialog& dialog) {
            serverLine = gui::FromWx(dialog.FindWindow(1045)->GetLabel());
            ClickOn(dialog.FindWindow(wxID_OK));
            WaitFor([&] { return !dialog.IsModal(); });
        });
    ASSERT_NE(about, nullptr) << "the about box did not open";
    EXPECT_NE(serverLine.find(m_pApp->ServerName()), std::string::npos) << serverLine;
    EXPECT_TRUE(m_pWindow->IsShown());
}
#endif

// The window on the demo databases held by a MariaDB server of the test's own, which the test
// stops and starts while the window stays open. One server for the test process: the driver
// manager keeps the process's data-source entries, port and all.
class ServerRestartWindowTest : public MainWindowTest {
protected:
    static void SetUpTestSuite() { s_server.Start(); }
    static void TearDownTestSuite() { s_server.Stop(); }

    void SetUp() override {
        ASSERT_EQ(s_server.Failure(), "");
        if (!s_server.SkipReason().empty())
            GTEST_SKIP() << s_server.SkipReason();
        MainWindowTest::SetUp();
    }
    // Each test opens the window itself, so that it can hold the product cache build first.
    bool OpensWindowAtSetUp() const override { return false; }

    static test::OwnTestServer& Server() { return s_server.Server(); }

    // The row of the search list that shows `productId`, or -1.
    long RowOf(std::int32_t productId) {
        auto* refList = Control<wxListCtrl>(ids::kRefList);
        for (long row = 0; row < refList->GetItemCount(); ++row)
            if (m_pWindow->Logic().RefItemData(static_cast<int>(row)) == productId)
                return row;
        return -1;
    }

    // What the command line prints for the product, as the pane shows it.
    std::string PrintedProduct(std::int32_t productId) { return ProductAsPrinted(productId); }

    static inline test::SuiteServer s_server;
};

// The error box of a database error: answered with OK, its text and style kept.
class DatabaseErrorBox : public wxExpectModal<wxMessageDialog> {
public:
    DatabaseErrorBox(std::string& text, long& style)
        : wxExpectModal<wxMessageDialog>(wxID_OK), m_text(text), m_style(style) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override {
        m_text = gui::FromWx(box->GetMessage());
        m_style = box->GetMessageDialogStyle();
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the database error box"; }

private:
    std::string& m_text;
    long& m_style;
};

TEST_P(ServerRestartWindowTest, SearchAndClickWorkAfterARestartAndShowTheErrorWhileItIsDown) {
    OpenWindow();
    auto* refList = Control<wxListCtrl>(ids::kRefList);
    auto* refPane = Control<wxTextCtrl>(ids::kRefPane);
    auto* refCount = Control<wxStaticText>(ids::kRefCount);

    // 1. Before the restart: a search and a product click.
    TypeInto(ids::kName, "chocolat noir");
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 1; }))
        << "typed: " << gui::FromWx(Control<wxTextCtrl>(ids::kName)->GetValue());
    const std::string countBefore = gui::FromWx(refCount->GetLabelText());
    ClickRow(refList, 0);
    ASSERT_TRUE(WaitFor([&] { return !refPane->GetValue().empty(); }));
    const std::int32_t productId = m_pWindow->Logic().RefItemData(0);
    const std::string paneBefore = PaneAsPrinted(refPane);
    ASSERT_EQ(paneBefore, PrintedProduct(productId));

    // The reset button empties the search and the pane while the server runs, so that what
    // follows the restart is shown by statements run after it.
    ClickOn(m_pWindow->Control(ids::kReset));
    ASSERT_TRUE(WaitFor([&] {
        return refList->GetItemCount() == 0 && refPane->GetValue().empty() &&
               Control<wxTextCtrl>(ids::kName)->GetValue().empty();
    }));

    // 2. The server restarts under the open window: the next search and click work.
    Server().Restart();
    ASSERT_TRUE(m_pWindow->IsShown());
    TypeInto(ids::kName, "chocolat noir");
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 1; }))
        << "typed: " << gui::FromWx(Control<wxTextCtrl>(ids::kName)->GetValue());
    EXPECT_EQ(gui::FromWx(refCount->GetLabelText()), countBefore);
    const long row = RowOf(productId);
    ASSERT_GE(row, 0);
    ClickRow(refList, row);
    ASSERT_TRUE(WaitFor([&] { return !refPane->GetValue().empty(); }));
    EXPECT_EQ(PaneAsPrinted(refPane), paneBefore);
    EXPECT_EQ(ClipboardText(), gui::FromWx(refList->GetItemText(row, 1)));
    if (const char* path = std::getenv("OVL_RESTART_SCREENSHOT")) {
        Pause(300);
        Screenshot(path);
    }

    // 3. The server stopped: a click on another product shows the driver's error in a box;
    // the window stays open on what it showed.
    const long other = row == 0 ? 1 : 0;
    const std::int32_t otherId = m_pWindow->Logic().RefItemData(static_cast<int>(other));
    Server().Stop();
    std::string boxText;
    long boxStyle = 0;
    wxTEST_DIALOG(
        {
            ClickRow(refList, other);
            WaitFor([&] { return !boxText.empty(); });
        },
        DatabaseErrorBox(boxText, boxStyle));
    EXPECT_NE(boxText.find("Can't connect to server"), std::string::npos) << boxText;
    EXPECT_TRUE(boxStyle & wxICON_ERROR) << boxStyle;
    EXPECT_TRUE(m_pWindow->IsShown());
    EXPECT_EQ(PaneAsPrinted(refPane), paneBefore);

    // 4. Started again: the same click shows that product.
    Server().Start();
    // A second press on the same spot within the double-click time is a double click, which
    // the list does not take as a click; a server that starts quickly leaves no more time.
    Pause(std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 500) + 100);
    ClickRow(refList, other);
    ASSERT_TRUE(WaitFor([&] { return PaneAsPrinted(refPane) != paneBefore; }));
    EXPECT_EQ(PaneAsPrinted(refPane), PrintedProduct(otherId));
    EXPECT_TRUE(m_pWindow->IsShown());
}

// Keeps the product table locked from a connection of its own, so that the background build
// of the product cache waits; lets go when told, and after thirty seconds at the latest so
// that a run never hangs on it.
class ProductTableLock {
public:
    explicit ProductTableLock(std::unique_ptr<db::Connection> connection)
        : m_pConnection(std::move(connection)), m_thread([this] { Hold(); }) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_bLocked; });
    }
    ~ProductTableLock() {
        Release();
        m_thread.join();
    }
    ProductTableLock(const ProductTableLock&) = delete;
    ProductTableLock& operator=(const ProductTableLock&) = delete;

    void Release() {
        const std::lock_guard lock(m_mutex);
        m_bReleased = true;
        m_changed.notify_all();
    }

private:
    void Hold() {
        m_pConnection->ExecuteDirect("LOCK TABLES OVLNUTRIPROD WRITE");
        std::unique_lock lock(m_mutex);
        m_bLocked = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_bReleased; });
        m_pConnection->ExecuteDirect("UNLOCK TABLES");
    }

    std::unique_ptr<db::Connection> m_pConnection;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bLocked = false;
    bool m_bReleased = false;
    std::thread m_thread; // last: started once the rest exists
};

TEST_P(ServerRestartWindowTest, ASearchTypedDuringTheBackgroundBuildShowsItsRowsOnceItIsDone) {
    ProductTableLock held(m_pDatabases->Central().Connect());
    OpenWindow();
    auto* refList = Control<wxListCtrl>(ids::kRefList);
    auto* status = Control<wxStaticText>(ids::kStatus);

    // The window takes input while the build waits for the product table.
    TypeInto(ids::kName, "chocolat noir");
    Pause(1000); // timer 1 has long fired
    EXPECT_NE(m_pApp->ProdCacheLoad(), nullptr);
    EXPECT_EQ(refList->GetItemCount(), 0);
    EXPECT_EQ(gui::FromWx(status->GetLabelText()).rfind("Chargement des produits", 0), 0u)
        << gui::FromWx(status->GetLabelText());
    if (const char* path = std::getenv("OVL_BUILD_SCREENSHOT"))
        Screenshot(path);

    // Once the build has the table, the search typed meanwhile shows its rows.
    held.Release();
    ASSERT_TRUE(WaitFor([&] { return refList->GetItemCount() > 1; }));
    EXPECT_EQ(m_pApp->ProdCacheLoad(), nullptr);
    EXPECT_EQ(gui::FromWx(Control<wxStaticText>(ids::kRefCount)->GetLabelText()),
              std::to_string(refList->GetItemCount()) + " produits trouv\xE9s.");
    EXPECT_EQ(gui::FromWx(status->GetLabelText()), "Connect\xE9. : " + m_pApp->ServerName());
    // The rows a search on the finished cache finds, in the same order.
    std::vector<std::int32_t> shown;
    for (long row = 0; row < refList->GetItemCount(); ++row)
        shown.push_back(m_pWindow->Logic().RefItemData(static_cast<int>(row)));
    EXPECT_EQ(shown, SearchedProducts("chocolat noir"));
}

INSTANTIATE_TEST_SUITE_P(Demo, MainWindowTest, testing::Values(Backend::Sqlite),
                         test::BackendParamName);
INSTANTIATE_TEST_SUITE_P(Demo, NoticeWindowTest, testing::Values(Backend::Sqlite),
                         test::BackendParamName);
INSTANTIATE_TEST_SUITE_P(Demo, FirstStartWindowTest, testing::Values(Backend::Sqlite),
                         test::BackendParamName);
INSTANTIATE_TEST_SUITE_P(OwnServer, ServerRestartWindowTest, testing::Values(Backend::MariaDb),
                         test::BackendParamName);

// A failed toolkit assertion would open a box that blocks a run without a user.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE() << "wx assertion " << cond << " failed in " << func << " (" << file << ":"
                  << line << "): " << msg;
}

} // namespace
} // namespace ovl

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start the toolkit (is there a display?)\n");
        return 1;
    }
    wxSetAssertHandler(ovl::FailOnAssert);
    wxInitAllImageHandlers();
#ifdef __WXMSW__
    // On Windows wxYield hands the queued messages to the active event loop and drops them
    // when there is none: the tests run without the application's main loop, so one stands
    // in for it. Without it no click, key or paint reaches a window that is not modal.
    wxGUIEventLoop loop;
    wxEventLoopActivator activeLoop(&loop);
#endif
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
