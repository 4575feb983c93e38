// Measures product clicks in the real window with the central server behind a DelayProxy,
// and photographs the window after the last one. The window shows a search's products and an
// ingredient beside them, as a user compares them; a click runs through the window logic, as
// the window benchmark does: the row takes the mark, the logic shows the product (and the
// comparison mark), and the window paints. Run by
// scripts/bench-link.sh under a virtual display on the databases it prepared:
//   click_bench CENTRAL_CONNECT SERVER_PORT ONE_WAY_MS SCREENSHOT.png
// CENTRAL_CONNECT names the driver, the server, the account and the database, ending with ';'.

#include "BenchSupport.h"
#include "DelayProxy.h"
#include "LinkSupport.h"

#include "app/AppActions.h"
#include "app/OvlNutriImportApp.h"
#include "gui/MainDialogView.h"
#include "gui/WxControls.h"
#include "gui/WxMessageSink.h"
#include "platform/IniSettingsStore.h"
#include "platform/RegistryFile.h"
#include "presenters/MainDialogLayout.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ovl;
namespace ids = ui::main_ids;

namespace {

struct Accept : TermsGate {
    bool AcceptTerms(int) override { return true; }
};

struct Click {
    double millis = 0;
    long statements = 0;
    long turns = 0;
};

// Lets the toolkit run its events until `done` holds.
void YieldUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            throw std::runtime_error("the window did not answer within 30 s");
        wxYield();
        wxMilliSleep(1);
    }
}

// Lets the lists lay out and paint their new rows, which they do when the toolkit is idle.
void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    YieldUntil([&] { return std::chrono::steady_clock::now() > until; });
}

// Saves what the screen shows of the window.
void Photograph(wxWindow* window, const std::string& path) {
    const wxRect r = window->GetScreenRect();
    const std::string command = "import -window root -crop " + std::to_string(r.width) + "x" +
                                std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                                std::to_string(r.y) + " '" + path + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the screenshot failed: " + command);
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 5)
        throw std::invalid_argument(
            "usage: click_bench CENTRAL_CONNECT SERVER_PORT ONE_WAY_MS SCREENSHOT.png");
    const std::string connect = argv[1];
    const int serverPort = std::stoi(argv[2]);
    const int oneWayMs = std::stoi(argv[3]);
    const std::string screenshot = argv[4];

    wxApp::SetInstance(new wxApp);
    int toolkitArgc = 1; // the toolkit takes no argument of ours
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit())
        throw std::runtime_error("cannot start the toolkit (is there a display?)");

    bench::QuestionCounter questions(connect + "PORT=" + std::to_string(serverPort) + ";");
    bench::DelayProxy proxy(serverPort, {std::chrono::milliseconds(oneWayMs), 0});
    setenv("OVLNUTRI_CENTRAL", bench::ProgramConnectString(connect, proxy.Port()).c_str(), 1);

    gui::WxMessageSink messages;
    IniSettingsStore settings;
    RegistryFile registry;
    AppEnvironment env;
    env.settings = &settings;
    env.registry = &registry;
    env.messages = &messages;
    std::unique_ptr<CovlnutriimportApp> app;
    std::unique_ptr<AppActions> actions;
    gui::MainDialogView* window = nullptr;
    Accept accept;
    const double startup = bench::SecondsOf([&] {
        app = std::make_unique<CovlnutriimportApp>(env);
        if (app->Start({}, accept) != CovlnutriimportApp::StartResult::Ready)
            throw std::runtime_error("the start-up failed");
        actions = std::make_unique<AppActions>(*app);
        window = new gui::MainDialogView(nullptr, *actions);
        window->Show();
        window->InitDialog();
        window->Update();
    });
    YieldUntil([&] { return app->ProdCacheLoad() == nullptr; });

    auto* name = static_cast<wxTextCtrl*>(window->Control(ids::kName));
    auto* list = static_cast<wxListCtrl*>(window->Control(ids::kRefList));
    auto* pane = static_cast<wxTextCtrl*>(window->Control(ids::kRefPane));
    gui::WxVirtualList& marks = *static_cast<gui::WxVirtualList*>(list);
    window->Logic().m_bStrictSupplierFilter = false;
    name->ChangeValue("lait demi");
    window->Logic().OnSearchTimer();
    // An ingredient shown beside the products, as a user compares them with it.
    static_cast<wxTextCtrl*>(window->Control(ids::kLocalFilter))->ChangeValue("lait");
    window->Logic().OnLocalFilterChanged();
    window->Logic().OnLocalListTimer();
    auto& ingredients = *static_cast<gui::WxVirtualList*>(window->Control(ids::kLocalList));
    if (ingredients.GetItemCount() > 0) {
        ingredients.SelectRow(0);
        window->Logic().OnIngredientClick(0);
    }
    Settle();
    constexpr int kClicks = 21;
    if (list->GetItemCount() < kClicks)
        throw std::runtime_error("the search found too few products");

    std::vector<Click> clicks;
    for (int row = 0; row < kClicks; ++row) {
        Click& click = clicks.emplace_back();
        const long before = questions.Read();
        proxy.ResetTurns();
        click.millis = bench::SecondsOf([&] {
                           // As the mouse's press: the row takes the mark, then the window
                           // shows its product and paints.
                           marks.SelectRow(row);
                           window->Logic().OnProductClick(row);
                           window->Update();
                       }) *
                       1000.0;
        click.turns = proxy.Turns();
        click.statements = questions.Read() - before;
    }
    if (pane->GetValue().empty())
        throw std::runtime_error("the product pane stayed empty");
    Settle();
    Photograph(window, screenshot);

    std::vector<Click> later(clicks.begin() + 1, clicks.end());
    std::sort(later.begin(), later.end(),
              [](const Click& a, const Click& b) { return a.millis < b.millis; });
    const Click& median = later[later.size() / 2];
    std::printf("one-way delay %d ms (round trip %d ms); window shown after %.2f s\n\n", oneWayMs,
                2 * oneWayMs, startup);
    std::printf("| %-40s | %10s | %10s | %11s |\n", "product click in the window", "time (ms)",
                "statements", "round trips");
    std::printf("|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str(), std::string(13, '-').c_str());
    auto row = [](const char* what, const Click& c) {
        std::printf("| %-40s | %10.0f | %10ld | %11ld |\n", what, c.millis, c.statements, c.turns);
    };
    row("first product click", clicks.front());
    row("later clicks, median of 20", median);
    row("later clicks, slowest of 20", later.back());
    std::printf("\nscreenshot after the last click: %s\n", screenshot.c_str());

    window->Destroy();
    wxYield();
    actions.reset();
    app->ShutDown();
    wxEntryCleanup();
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "click_bench: %s\n", e.what());
    return 1;
}
