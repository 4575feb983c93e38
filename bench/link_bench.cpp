// Measures each action over a wide-area link: the central server is reached through a
// DelayProxy that holds every chunk for a one-way delay. For each link it prints the wall time
// of each action, the central statements the server counted (its Questions counter, read on a
// direct connection) and the round trips the proxy counted. The program connects with the
// driver options of its own built-in endpoints. Run by scripts/bench-link.sh on the central
// database and the local demo database it prepared, once for the program as it is and once
// for the program before the round-trip work, one link after the other:
//   link_bench CENTRAL_CONNECT SERVER_PORT               every link, its table and its goals
//   link_bench CENTRAL_CONNECT SERVER_PORT LABEL LINK    one link (0..4), tab-separated rows
//   link_bench --table BEFORE_ROWS AFTER_ROWS            both runs' rows as one table and goals
// CENTRAL_CONNECT names the driver, the server, the account and the database, ending with ';'.
#include "BenchSupport.h"
#include "DelayProxy.h"
#include "LinkSupport.h"

#include "app/AppActions.h"
#include "app/OvlNutriImportApp.h"
#include "core/Progress.h"
#include "platform/Connection.h"
#include "platform/IniSettingsStore.h"
#include "platform/RegistryFile.h"
#include "platform/Statement.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ovl;
using namespace std::chrono_literals;

namespace {

struct Accept : TermsGate {
    bool AcceptTerms(int) override { return true; }
};

// Unattended: messages are dropped, questions answered No.
class QuietMessages : public MessageSink {
public:
    void ShowMessage(const std::string&, MessageIcon) override {}
    bool AskYesNo(const std::string&) override { return false; }
};

class NoProgress : public ProgressObserver {
public:
    void Update(std::size_t, std::size_t, const std::string&) override {}
};

struct Figures {
    double millis = 0;
    long statements = 0;
    long turns = 0;
};

struct Setting {
    const char* name;
    bench::DelayProxy::Link link;
};

const Setting kSettings[] = {{"0 ms", {0ms, 0}},
                             {"10 ms", {10ms, 0}},
                             {"25 ms", {25ms, 0}},
                             {"50 ms", {50ms, 0}},
                             {"25 ms, 10 Mbit/s", {25ms, 10'000'000 / 8}}};
constexpr size_t kSettingCount = std::size(kSettings);
constexpr size_t kAt25 = 2;

const char* const kActions[] = {"start-up to the window shown",
                                "first search (product list read)",
                                "product click",
                                "import",
                                "batch of 20 imports",
                                "clearing",
                                "creation"};
constexpr size_t kActionCount = std::size(kActions);
constexpr size_t kStartup = 0, kClick = 2, kImport = 3;

// One link's figures, one per action.
using LinkFigures = std::vector<Figures>;

std::vector<std::int32_t> SupplierProducts(const std::string& connect, int count) {
    db::Connection central;
    central.Open(connect);
    db::Statement statement(central);
    statement.ExecDirect("SELECT ID FROM OVLNUTRIPROD WHERE CIQID IS NULL ORDER BY ID LIMIT " +
                         std::to_string(count));
    std::vector<std::int32_t> ids;
    std::string text;
    while (statement.Fetch() && statement.GetText(1, text))
        ids.push_back(std::stoi(text));
    if (static_cast<int>(ids.size()) < count)
        throw std::runtime_error("too few supplier products in the central database");
    return ids;
}

// Runs every action once over `setting`'s link. `tag` makes the created ingredient's names
// new in each run.
LinkFigures MeasureLink(const Setting& setting, const std::string& connect, int serverPort,
                        const std::vector<std::int32_t>& products,
                        bench::QuestionCounter& questions, const std::string& tag) {
    bench::DelayProxy proxy(serverPort, setting.link);
    setenv("OVLNUTRI_CENTRAL", bench::ProgramConnectString(connect, proxy.Port()).c_str(), 1);
    LinkFigures figures;
    auto measure = [&](const std::function<void()>& work) {
        Figures& f = figures.emplace_back();
        const long before = questions.Read();
        proxy.ResetTurns();
        f.millis = bench::SecondsOf(work) * 1000.0;
        f.turns = proxy.Turns();
        f.statements = questions.Read() - before;
    };

    QuietMessages messages;
    IniSettingsStore store;
    RegistryFile registry;
    AppEnvironment env;
    env.settings = &store;
    env.registry = &registry;
    env.messages = &messages;
    Accept accept;
    std::unique_ptr<CovlnutriimportApp> app;
    std::unique_ptr<AppActions> actions;
    // Start-up to the window shown: connections, checks, the caches of the start and the
    // category box the window fills.
    measure([&] {
        app = std::make_unique<CovlnutriimportApp>(env);
        if (app->Start({}, accept) != CovlnutriimportApp::StartResult::Ready)
            throw std::runtime_error("the start-up failed");
        actions = std::make_unique<AppActions>(*app);
        actions->Categories();
    });
    ReferenceSearchInputs search;
    search.name = "lai";
    measure([&] { actions->Search(search, false, 0); });
    actions->ShowProduct(products[0]); // the label caches of the first click
    measure([&] { actions->ShowProduct(products[1]); });
    const std::int32_t ingredient = 1;
    actions->Import(products[2], ingredient); // the label caches of the first import
    measure([&] { actions->Import(products[3], ingredient); });
    std::vector<BatchPair> pairs;
    for (int i = 0; i < 20; ++i)
        pairs.push_back({i + 1, products[static_cast<size_t>(4 + i)], 1 + i});
    NoProgress progress;
    measure([&] { actions->Batch(pairs, progress); });
    measure([&] { actions->Clear(ingredient); });
    AppActions::NameChoices names;
    for (size_t language = 0; language < names.size(); ++language)
        names[language] = "Link bench " + tag + "." + std::to_string(language);
    measure([&] { actions->CreateFromProduct(products[3], names); });
    actions.reset();
    app->ShutDown();
    return figures;
}

std::string Cell(const Figures& f) {
    char cell[64];
    std::snprintf(cell, sizeof cell, "%.0f / %ld / %ld", f.millis, f.statements, f.turns);
    return cell;
}

// The rows one run printed in its one-link mode, by link and action; the links it did not
// run stay empty.
std::vector<LinkFigures> ReadRows(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<LinkFigures> links(kSettingCount, LinkFigures(kActionCount));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        size_t link = 0, action = 0;
        Figures f;
        if (!(fields >> link >> action >> f.millis >> f.statements >> f.turns) ||
            link >= kSettingCount || action >= kActionCount)
            throw std::runtime_error("not a row of link_bench: " + line);
        links[link][action] = f;
    }
    return links;
}

void PrintGoal(const char* name, const std::vector<std::string>& measured, double value,
               double limit, int decimals) {
    std::printf("| %-44s |", name);
    for (const std::string& m : measured)
        std::printf(" %8s |", m.c_str());
    std::printf(" %8s | %-7s |\n", ("<= " + bench::Fixed(limit, decimals)).c_str(),
                value <= limit ? "met" : "not met");
}

// The goals at 25 ms one way, judged on the last column given.
void PrintGoals(const std::vector<std::string>& columns, const std::vector<LinkFigures>& at25) {
    std::printf("\n| %-44s |", "goal at 25 ms one way");
    for (const std::string& column : columns)
        std::printf(" %8s |", column.c_str());
    std::printf(" %8s | %-7s |\n|%s|", "goal", "", std::string(46, '-').c_str());
    for (size_t i = 0; i <= columns.size(); ++i)
        std::printf("%s|", std::string(10, '-').c_str());
    std::printf("%s|\n", std::string(9, '-').c_str());
    struct Goal {
        const char* name;
        size_t action;
        bool statements;
        double limit;
        double scale;
        int decimals;
    };
    const Goal goals[] = {{"product click (ms)", kClick, false, 250, 1, 0},
                          {"import (ms)", kImport, false, 350, 1, 0},
                          {"start-up to the window shown (s)", kStartup, false, 1.0, 0.001, 2},
                          {"product click, central statements", kClick, true, 4, 1, 0},
                          {"import, central statements", kImport, true, 6, 1, 0}};
    for (const Goal& goal : goals) {
        std::vector<std::string> measured;
        double value = 0;
        for (const LinkFigures& figures : at25) {
            const Figures& f = figures[goal.action];
            value = goal.statements ? static_cast<double>(f.statements) : f.millis * goal.scale;
            measured.push_back(bench::Fixed(value, goal.statements ? 0 : goal.decimals));
        }
        PrintGoal(goal.name, measured, value, goal.limit, goal.statements ? 0 : goal.decimals);
    }
}

// One table: a column per (run, link), a row per action.
void PrintTable(const std::vector<std::string>& runNames,
                const std::vector<std::vector<LinkFigures>>& runs) {
    std::printf("\nwall time (ms) / central statements / round trips, per one-way delay\n\n");
    std::printf("| %-34s |", "action");
    size_t columns = 0;
    for (size_t link = 0; link < kSettingCount; ++link)
        for (size_t run = 0; run < runs.size(); ++run, ++columns)
            std::printf(" %s |", (runNames[run] + kSettings[link].name).c_str());
    std::printf("\n|%s|", std::string(36, '-').c_str());
    for (size_t i = 0; i < columns; ++i)
        std::printf("---|");
    std::printf("\n");
    for (size_t action = 0; action < kActionCount; ++action) {
        std::printf("| %-34s |", kActions[action]);
        for (size_t link = 0; link < kSettingCount; ++link)
            for (const auto& run : runs)
                std::printf(" %s |", Cell(run[link][action]).c_str());
        std::printf("\n");
    }
}

int PrintBeforeAndAfter(const std::string& beforePath, const std::string& afterPath) {
    const std::vector<std::vector<LinkFigures>> runs = {ReadRows(beforePath), ReadRows(afterPath)};
    PrintTable({"before ", "after "}, runs);
    PrintGoals({"before", "after"}, {runs[0][kAt25], runs[1][kAt25]});
    return 0;
}

} // namespace

int main(int argc, char** argv) try {
    if (argc == 4 && std::string(argv[1]) == "--table")
        return PrintBeforeAndAfter(argv[2], argv[3]);
    if (argc != 3 && argc != 5)
        throw std::invalid_argument("usage: link_bench CENTRAL_CONNECT SERVER_PORT [LABEL LINK]\n"
                                    "       link_bench --table BEFORE_ROWS AFTER_ROWS");
    const std::string connect = argv[1];
    const int serverPort = std::stoi(argv[2]);
    const std::string direct = connect + "PORT=" + std::to_string(serverPort) + ";";
    const std::vector<std::int32_t> products = SupplierProducts(direct, 24);
    bench::QuestionCounter questions(direct);

    if (argc == 5) {
        const std::string label = argv[3];
        const size_t link = std::stoul(argv[4]);
        if (link >= kSettingCount)
            throw std::invalid_argument("LINK is 0 to " + std::to_string(kSettingCount - 1));
        const LinkFigures figures = MeasureLink(kSettings[link], connect, serverPort, products,
                                                questions, label + " " + std::to_string(link));
        for (size_t action = 0; action < figures.size(); ++action)
            std::printf("%zu\t%zu\t%.1f\t%ld\t%ld\n", link, action, figures[action].millis,
                        figures[action].statements, figures[action].turns);
        return 0;
    }

    std::vector<LinkFigures> links;
    for (size_t link = 0; link < kSettingCount; ++link)
        links.push_back(MeasureLink(kSettings[link], connect, serverPort, products, questions,
                                    std::to_string(link)));
    PrintTable({""}, {links});
    PrintGoals({"measured"}, {links[kAt25]});
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "link_bench: %s\n", e.what());
    return 1;
}
