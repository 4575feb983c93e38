// Measures each action over a wide-area link: the central server is reached through a
// DelayProxy that holds every chunk for a one-way delay. For each link it prints the wall time
// of each action, the central statements the server counted (its Questions counter, read on a
// direct connection) and the round trips the proxy counted. Run by scripts/bench-link.sh on
// the central database and the local demo database it prepared.
//   link_bench CENTRAL_CONNECT_WITHOUT_PORT SERVER_PORT
#include "BenchSupport.h"
#include "DelayProxy.h"

#include "app/AppActions.h"
#include "app/OvlNutriImportApp.h"
#include "core/Progress.h"
#include "platform/Connection.h"
#include "platform/IniSettingsStore.h"
#include "platform/RegistryFile.h"
#include "platform/Statement.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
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

// The server's count of statements from every client, read past the proxy.
class QuestionCounter {
public:
    explicit QuestionCounter(const std::string& connect) { m_db.Open(connect); }
    long Read() {
        db::Statement statement(m_db);
        statement.ExecDirect("SHOW GLOBAL STATUS LIKE 'Questions'");
        std::string text;
        if (!statement.Fetch() || !statement.GetText(2, text))
            throw std::runtime_error("the server does not count its statements");
        return std::stol(text) - m_nOwn++; // each reading counts itself
    }

private:
    db::Connection m_db;
    long m_nOwn = 0;
};

struct Setting {
    const char* name;
    bench::DelayProxy::Link link;
};

struct Row {
    std::string action;
    std::vector<Figures> figures; // one per setting
};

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

} // namespace

int main(int argc, char** argv) try {
    if (argc != 3)
        throw std::invalid_argument("usage: link_bench CENTRAL_CONNECT SERVER_PORT");
    const std::string connect = argv[1];
    const int serverPort = std::stoi(argv[2]);
    const std::string direct = connect + "PORT=" + std::to_string(serverPort) + ";";
    const std::vector<std::int32_t> products = SupplierProducts(direct, 24);
    QuestionCounter questions(direct);

    const Setting settings[] = {{"0 ms", {0ms, 0}},
                                {"10 ms", {10ms, 0}},
                                {"25 ms", {25ms, 0}},
                                {"50 ms", {50ms, 0}},
                                {"25 ms, 10 Mbit/s", {25ms, 10'000'000 / 8}}};
    std::vector<Row> rows;
    auto figure = [&](size_t index, const std::string& action) -> Figures& {
        if (rows.size() <= index)
            rows.push_back({action, {}});
        rows[index].figures.emplace_back();
        return rows[index].figures.back();
    };

    int run = 0;
    for (const Setting& setting : settings) {
        ++run;
        bench::DelayProxy proxy(serverPort, setting.link);
        setenv("OVLNUTRI_CENTRAL", (connect + "PORT=" + std::to_string(proxy.Port()) + ";").c_str(),
               1);
        size_t index = 0;
        auto measure = [&](const std::string& action, const std::function<void()>& work) {
            Figures& f = figure(index++, action);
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
        measure("start-up to the window shown", [&] {
            app = std::make_unique<CovlnutriimportApp>(env);
            if (app->Start({}, accept) != CovlnutriimportApp::StartResult::Ready)
                throw std::runtime_error("the start-up failed");
            actions = std::make_unique<AppActions>(*app);
            actions->Categories();
        });
        ReferenceSearchInputs search;
        search.name = "lai";
        measure("first search (product list read)", [&] { actions->Search(search, false, 0); });
        actions->ShowProduct(products[0]); // the label caches of the first click
        measure("product click", [&] { actions->ShowProduct(products[1]); });
        const std::int32_t ingredient = 1;
        actions->Import(products[2], ingredient); // the label caches of the first import
        measure("import", [&] { actions->Import(products[3], ingredient); });
        std::vector<BatchPair> pairs;
        for (int i = 0; i < 20; ++i)
            pairs.push_back({i + 1, products[static_cast<size_t>(4 + i)], 1 + i});
        NoProgress progress;
        measure("batch of 20 imports", [&] { actions->Batch(pairs, progress); });
        measure("clearing", [&] { actions->Clear(ingredient); });
        AppActions::NameChoices names;
        for (size_t language = 0; language < names.size(); ++language)
            names[language] = "Link bench " + std::to_string(run) + "." + std::to_string(language);
        measure("creation", [&] { actions->CreateFromProduct(products[3], names); });
        actions.reset();
        app->ShutDown();
    }

    std::printf("\nwall time (ms) / central statements / round trips, per one-way delay\n\n");
    std::printf("| %-34s |", "action");
    for (const Setting& setting : settings)
        std::printf(" %-18s |", setting.name);
    std::printf("\n|%s|", std::string(36, '-').c_str());
    for (size_t i = 0; i < std::size(settings); ++i)
        std::printf("%s|", std::string(20, '-').c_str());
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("| %-34s |", row.action.c_str());
        for (const Figures& f : row.figures) {
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.0f / %ld / %ld", f.millis, f.statements, f.turns);
            std::printf(" %-18s |", cell);
        }
        std::printf("\n");
    }

    auto at25 = [&](size_t action) { return rows[action].figures[2]; };
    constexpr size_t kStartup = 0, kClick = 2, kImport = 3;
    std::printf("\n| %-44s | %14s | %14s | %-7s |\n", "goal at 25 ms one way", "measured", "goal",
                "");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(16, '-').c_str(),
                std::string(16, '-').c_str(), std::string(9, '-').c_str());
    auto goal = [](const char* name, double measured, double limit, int decimals) {
        std::printf(
            "| %-44s | %14s | %14s | %-7s |\n", name, bench::Fixed(measured, decimals).c_str(),
            ("<= " + bench::Fixed(limit, decimals)).c_str(), measured <= limit ? "met" : "not met");
    };
    goal("product click (ms)", at25(kClick).millis, 250, 0);
    goal("import (ms)", at25(kImport).millis, 350, 0);
    goal("start-up to the window shown (s)", at25(kStartup).millis / 1000, 1.0, 2);
    goal("product click, central statements", static_cast<double>(at25(kClick).statements), 4, 0);
    goal("import, central statements", static_cast<double>(at25(kImport).statements), 6, 0);
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "link_bench: %s\n", e.what());
    return 1;
}
