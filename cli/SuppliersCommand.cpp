/*
 * Lists the suppliers that the selection offers for the optional name filter, one tab-separated
 * line each. Each line holds the id, 1 or 0 for selected, the name and the day of the last update.
 * The command only reads the choice and writes nothing.
 */
#include "cli/SuppliersCommand.h"

#include "cli/ExitCode.h"
#include "cli/Session.h"
#include "suppliers/SupplierChoice.h"
#include "suppliers/SupplierUpdates.h"

#include <CLI/CLI.hpp>

namespace ovl::cli {

SuppliersCommand::SuppliersCommand()
    : Command("suppliers", "[FILTER]",
              "The supplier selection's list: ID, selected (1 or 0), name and last update of each "
              "enabled supplier whose name contains the filter.") {}

void SuppliersCommand::DeclareArguments(CLI::App& command) {
    command.add_option("FILTER", m_strFilter,
                       "Part of the supplier's name (accents and case "
                       "ignored); every enabled supplier without it");
}

int SuppliersCommand::Run(Console& console, Session& session) {
    SupplierChoice choice = session.Actions().Suppliers().Choice();
    const CProvCache& suppliers = choice.Suppliers();
    // OfferedRows gives row indexes into the cache, so each record and name is fetched by row
    // rather than by id.
    for (const int row : choice.OfferedRows(m_strFilter)) {
        const PROVCACHE& record = suppliers.GetRecord(row);
        // The selected column is a single character, '1' or '0', placed between tabs.
        console.PrintLine(std::to_string(record.m_nID) + '\t' + (record.m_bSelected ? '1' : '0') +
                          '\t' + suppliers.GetNameByRow(row) + '\t' +
                          SupplierUpdates::FormatDay(record.m_tDATEMAJ));
    }
    return kExitDone;
}

} // namespace ovl::cli
