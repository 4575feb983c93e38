/*
 * Runs one parsed command. Offline commands run directly; the others run inside a started Session,
 * with terminal progress attached only while the command runs. Database exceptions and other
 * standard exceptions are caught and printed on stderr as an error line, giving the failing exit
 * code.
 */
#include "cli/RunCommand.h"

#include "cli/ExitCode.h"
#include "cli/Session.h"
#include "cli/TerminalProgress.h"
#include "core/DatabaseErrorText.h"

#include <exception>

namespace ovl::cli {

namespace {

int RunStarted(Command& command, Console& console, const std::vector<std::string>& startupArgs) {
    TerminalProgress progress(console);
    Session session(console, command.AnswersYes());
    // A start-up failure returns its own code, and the command never runs.
    if (const int code = session.Start(startupArgs, command.Terms()); code != kExitDone)
        return code;
    session.App().SetProgressObserver(&progress);
    const int code = command.Run(console, session);
    // The observer is detached after the run because the progress object lives on this function's
    // stack.
    session.App().SetProgressObserver(nullptr);
    return code;
}

} // namespace

int RunCommand(Command& command, Console& console, const std::vector<std::string>& startupArgs) {
    try {
        if (!command.NeedsDatabases())
            return command.RunOffline(console);
        return RunStarted(command, console, startupArgs);
    } catch (const db::DbException& e) {
        console.ErrorLine("error: " + DatabaseErrorText(e));
        return kExitFailed;
    } catch (const std::exception& e) {
        // A database error carries the driver's text, as the window's error box shows it.
        console.ErrorLine(std::string("error: ") + e.what());
        return kExitFailed;
    }
}

} // namespace ovl::cli
