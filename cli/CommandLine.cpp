/*
 * Parses the program's arguments into one command and its start-up switches, then runs that
 * command. Arguments are first converted from UTF-8 to code page 1252 and then parsed by CLI11,
 * with one subcommand per registered command, each declaring its own arguments. Parse returns
 * either a command to run with its switches, or only an exit code after printing help, usage or an
 * error. Run turns any exception into an error line and a failure code.
 */
#include "cli/CommandLine.h"

#include "cli/AcceptTermsCommand.h"
#include "cli/BatchCommand.h"
#include "cli/ClearCommand.h"
#include "cli/CompareCommand.h"
#include "cli/CreateCommand.h"
#include "cli/ExitCode.h"
#include "cli/ImportCommand.h"
#include "cli/IngredientCommand.h"
#include "cli/IngredientsCommand.h"
#include "cli/MessagesCommand.h"
#include "cli/ProductCommand.h"
#include "cli/ReportCommand.h"
#include "cli/RunCommand.h"
#include "cli/SearchCommand.h"
#include "cli/SelectSuppliersCommand.h"
#include "cli/StatusCommand.h"
#include "cli/SupplierUpdatesCommand.h"
#include "cli/SuppliersCommand.h"
#include "cli/UpdateLegalNamesCommand.h"
#include "platform/TextConvert.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <ostream>
#include <utility>

namespace ovl::cli {

namespace {

// A start-up switch as the window takes them, "/DB:name" among them.
bool IsSwitch(const std::string& arg) {
    // A switch is a slash followed by at least one more character; a lone "/" is not a switch.
    return arg.size() > 1 && arg[0] == '/';
}

// Nothing to run: the exit code of what was printed.
ParsedCommandLine Finished(int exitCode) {
    ParsedCommandLine parsed;
    parsed.exitCode = exitCode;
    return parsed;
}

} // namespace

// The order of registration is both the order of the usage list and the order in which Find
// searches.
CommandLine::CommandLine() {
    Add(std::make_unique<AcceptTermsCommand>());
    Add(std::make_unique<MessagesCommand>());
    Add(std::make_unique<StatusCommand>());
    Add(std::make_unique<SearchCommand>());
    Add(std::make_unique<ProductCommand>());
    Add(std::make_unique<IngredientsCommand>());
    Add(std::make_unique<IngredientCommand>());
    Add(std::make_unique<CompareCommand>());
    Add(std::make_unique<ImportCommand>());
    Add(std::make_unique<ClearCommand>());
    Add(std::make_unique<CreateCommand>());
    Add(std::make_unique<UpdateLegalNamesCommand>());
    Add(std::make_unique<BatchCommand>());
    Add(std::make_unique<SuppliersCommand>());
    Add(std::make_unique<SelectSuppliersCommand>());
    Add(std::make_unique<SupplierUpdatesCommand>());
    Add(std::make_unique<ReportCommand>());
}

void CommandLine::Add(std::unique_ptr<Command> command) {
    m_commands.push_back(std::move(command));
}

Command* CommandLine::Find(const std::string& name) const {
    for (const auto& command : m_commands)
        if (name == command->Name())
            return command.get();
    return nullptr;
}

Command* CommandLine::Selected(const CLI::App& app) const {
    for (const CLI::App* sub : app.get_subcommands())
        if (Command* command = Find(sub->get_name()))
            return command;
    return nullptr;
}

void CommandLine::PrintUsage(Console& console) const {
    std::ostream& err = console.Err();
    err << "usage: ovlnutriimport [/DB:name | --db NAME] COMMAND [ARGS]\n\ncommands:\n";
    for (const auto& command : m_commands) {
        err << "  " << command->Name();
        // Synopsis is a C string; an empty one adds no space after the name.
        if (*command->Synopsis())
            err << ' ' << command->Synopsis();
        err << '\n';
    }
}

int CommandLine::Run(Console& console, const std::vector<std::string>& args) {
    try {
        ParsedCommandLine parsed = Parse(console, args);
        if (!parsed.command)
            return parsed.exitCode;
        return RunCommand(*parsed.command, console, parsed.switches);
    } catch (const std::exception& e) {
        console.ErrorLine(std::string("error: ") + e.what());
    } catch (...) {
        console.ErrorLine("error: an exception of an unknown type");
    }
    return kExitFailed;
}

ParsedCommandLine CommandLine::Parse(Console& console, const std::vector<std::string>& utf8Args) {
    std::vector<std::string> args;
    for (const std::string& arg : utf8Args) {
        // Stored as "?" such letters would be lost: nothing runs.
        if (!text::FitsCp1252(arg)) {
            console.ErrorLine("error: argument " + std::to_string(args.size() + 1) +
                              " holds letters that the databases cannot store (code page "
                              "1252 has no such characters); nothing was done");
            // args holds the arguments already converted, so its size plus one is the 1-based
            // position of the refused one; for example, a bad third argument is reported as
            // argument 3.
            return Finished(kExitUsage);
        }
        args.push_back(text::Utf8ToCp1252(arg));
    }

    CLI::App app("Imports reference nutrition products into Ovalane ingredients.",
                 "ovlnutriimport");
    // Called with no arguments, this removes CLI11's own help flag, so -h and --help are handled
    // by the flag below and print the full command list.
    app.set_help_flag();
    bool help = false;
    app.add_flag("-h,--help", help, "Lists the commands");
    std::vector<std::string> subnames;
    app.add_option("--db", subnames, "Selects the data source OVLSRV followed by NAME")
        ->type_name("NAME");
    std::vector<std::string> switches;
    // Positional words that are not subcommand names land here and are checked below for the slash
    // form.
    app.add_option("switches", switches, "Start-up switches such as /DB:name");
    // At most one command may be given; giving none is let through here and reported as a usage
    // error later.
    app.require_subcommand(0, 1);
    // An empty group keeps the help subcommand out of CLI11's listings.
    app.add_subcommand("help")->group("");
    // A repeated option keeps its last value, as the window's switch does.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    for (const auto& command : m_commands) {
        CLI::App* sub = app.add_subcommand(command->Name(), command->Summary());
        sub->set_help_flag("-h,--help", "Shows this help");
        command->DeclareArguments(*sub);
    }

    // CLI11's vector overload of parse takes the arguments in reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Help asked of a command prints that command's help; otherwise the general command list
        // is printed.
        if (Selected(app))
            console.Out() << app.get_subcommands().front()->help();
        else
            PrintUsage(console);
        return Finished(kExitDone);
    } catch (const CLI::ParseError& error) {
        return Finished(ParseFailed(console, app, args, error));
    }

    if (help || app.got_subcommand("help")) {
        PrintUsage(console);
        return Finished(kExitDone);
    }
    for (const std::string& word : switches) {
        if (!IsSwitch(word)) {
            console.ErrorLine("unknown command: " + word);
            PrintUsage(console);
            return Finished(kExitUsage);
        }
    }
    Command* command = Selected(app);
    // Giving no command at all is a usage error, even when switches were given.
    if (!command) {
        PrintUsage(console);
        return Finished(kExitUsage);
    }
    // Each --db NAME becomes a "/DB:NAME" switch placed after the slash switches, so the command
    // sees only one form.
    for (const std::string& subname : subnames)
        switches.push_back("/DB:" + subname);
    ParsedCommandLine parsed;
    parsed.command = command;
    parsed.switches = std::move(switches);
    return parsed;
}

int CommandLine::ParseFailed(Console& console, const CLI::App& app,
                             const std::vector<std::string>& args,
                             const CLI::ParseError& error) const {
    // Options before the command that nobody takes, such as "-x".
    if (!app.remaining(false).empty()) {
        console.ErrorLine(error.what());
        PrintUsage(console);
        return kExitUsage;
    }
    // Once a command has been recognised, its own arguments were at fault, so only that command's
    // usage is printed.
    if (const Command* command = Selected(app)) {
        console.ErrorLine(command->Usage());
        return kExitUsage;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        // The index moves past "--db" to its value; when "--db" is the last argument, it has no
        // value.
        if (args[i] == "--db" && ++i == args.size()) {
            console.ErrorLine("--db needs a data-source sub-name");
            return kExitUsage;
        }
        // A word that is no switch, no option and no command name is reported as the cause, and
        // the scan stops at the first such word.
        if (!IsSwitch(args[i]) && args[i][0] != '-' && !Find(args[i])) {
            console.ErrorLine("unknown command: " + args[i]);
            PrintUsage(console);
            return kExitUsage;
        }
    }
    console.ErrorLine(error.what());
    PrintUsage(console);
    return kExitUsage;
}

} // namespace ovl::cli
