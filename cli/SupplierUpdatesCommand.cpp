/*
 * Prints the notice of suppliers updated since the stored acknowledgement date: a heading, then
 * the name and day of each updated row, separated by a tab. With --ack it then stores the current
 * time as the acknowledgement. When nothing was updated it only writes a note on stderr and
 * acknowledges nothing.
 */
#include "cli/SupplierUpdatesCommand.h"

#include "cli/ExitCode.h"
#include "cli/Session.h"
#include "suppliers/SupplierUpdates.h"

#include <CLI/CLI.hpp>

namespace ovl::cli {

SupplierUpdatesCommand::SupplierUpdatesCommand()
    : Command("supplier-updates", "[--ack]",
              "The notice of the suppliers updated since the list was last acknowledged: its "
              "heading, then the name and date of each enabled one.") {}

void SupplierUpdatesCommand::DeclareArguments(CLI::App& command) {
    command.add_flag("--ack", m_bAcknowledge,
                     "Acknowledges the notice today, when there is one to show");
}

int SupplierUpdatesCommand::Run(Console& console, Session& session) {
    const SupplierActions& actions = session.Actions().Suppliers();
    const std::int64_t acknowledged = actions.AcknowledgedDate();
    const CProvCache& suppliers = actions.Suppliers();
    if (!actions.HasUpdatesSince(acknowledged)) {
        // A zero acknowledgement date is shown as --/--/---- instead of being formatted.
        const std::string since =
            acknowledged == 0 ? "--/--/----" : SupplierUpdates::FormatDay(acknowledged);
        console.ErrorLine("note: no supplier was updated since " + since +
                          "; nothing to acknowledge");
        // Having no updates is not a failure: the exit code is done even with --ack.
        return kExitDone;
    }
    console.PrintLine(SupplierUpdates::Heading(acknowledged));
    for (const int row : SupplierUpdates::UpdatedRows(suppliers, acknowledged))
        console.PrintLine(suppliers.GetNameByRow(row) + '\t' +
                          SupplierUpdates::FormatDay(suppliers.GetRecord(row).m_tDATEMAJ));
    if (!m_bAcknowledge)
        return kExitDone;
    const db::DateTime now = db::DateTime::Now();
    // A failed acknowledgement gives the failing exit code after the notice has already been
    // printed.
    if (!actions.AcknowledgeUpdates(now))
        return kExitFailed;
    // The day shown comes from the same now that was stored.
    console.ErrorLine("note: acknowledged on " + SupplierUpdates::FormatDay(now.ToCalendarTime()));
    return kExitDone;
}

} // namespace ovl::cli
