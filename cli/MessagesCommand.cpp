#include "cli/MessagesCommand.h"

#include "cli/ExitCode.h"
#include "core/Language.h"
#include "core/MessageCatalogue.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

namespace ovl::cli {

namespace {

// The French block of the numbered catalogue; the other languages sit 1000 apart above it.
constexpr int kFirstFrenchId = 2000;
constexpr int kLastFrenchId = 2999;

// Line feeds and carriage returns written as \n and \r, so each text stays on one line.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

} // namespace

MessagesCommand::MessagesCommand()
    : Command("messages", "[--lang N]",
              "Prints the catalogue texts of one language, one line each.", ", N from 0 to 4") {}

void MessagesCommand::DeclareArguments(CLI::App& command) {
    command.add_option("--lang", m_strLanguage, "The language index: 0 French ... 4 Italian")
        ->type_name("N")
        ->check(CLI::IsMember({"0", "1", "2", "3", "4"}));
}

int MessagesCommand::RunOffline(Console& console) {
    const MessageCatalogue& catalogue = MessageCatalogue::Instance();
    const int offset = LanguageOffsetOf(m_strLanguage[0] - '0');
    // Listed by French id: the numbered texts only, without the registry texts.
    for (int id : catalogue.Ids()) {
        if (id < kFirstFrenchId || id > kLastFrenchId)
            continue;
        const std::string* text = catalogue.Find(id + offset);
        console.Out() << id << '\t' << ToTerminal(Escaped(text ? *text : std::string())) << '\n';
    }
    return kExitDone;
}

} // namespace ovl::cli
