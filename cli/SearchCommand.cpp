/*
 * Runs the reference search with the name, code, source, supplier and group given as options. It
 * uses the stored strict supplier filter and the stored sort key. It prints one tab-separated line
 * per row, then a count line.
 */
#include "cli/SearchCommand.h"

#include "cli/Arguments.h"
#include "cli/ExitCode.h"
#include "cli/Session.h"
#include "core/SettingsKeys.h"
#include "search/ListSorting.h"

#include <CLI/CLI.hpp>

namespace ovl::cli {

SearchCommand::SearchCommand()
    : Command("search",
              "[--name T] [--code T] [--source T] [--supplier ID] [--group ID] [--all-suppliers]",
              "The reference search of the window's left list, with the same rules and order.") {}

void SearchCommand::DeclareArguments(CLI::App& command) {
    command.add_option("--name", m_inputs.name, "Part of the product's name")->type_name("T");
    command.add_option("--code", m_inputs.code, "Part of the product's code")->type_name("T");
    command.add_option("--source", m_inputs.source, "Part of the source's name")->type_name("T");
    // The supplier and group are optional ids; when they are absent, m_inputs keeps their default
    // values.
    AddIdArgument(command, "--supplier", m_inputs.supplierId, "Only this supplier's products");
    AddIdArgument(command, "--group", m_inputs.groupId, "Only this product group");
    command.add_flag("--all-suppliers", m_bAllSuppliers,
                     "Also the suppliers that the installation did not select");
}

int SearchCommand::Run(Console& console, Session& session) {
    const AppActions& actions = session.Actions();
    // --all-suppliers overrides the stored strict filter and searches unselected suppliers too;
    // without the flag, the stored setting decides.
    const bool strict = !m_bAllSuppliers && actions.Suppliers().StoredStrictFilter();
    // The sort key comes from the settings' main columns section, or kDefaultRefSortKey when none
    // is stored, so the rows keep the window's stored column order.
    const int sortKey = session.Settings().GetInt(keys::kMainColumnsSection,
                                                  keys::kReferenceSortKey, kDefaultRefSortKey);
    const std::vector<ReferenceRow> rows = actions.Search(m_inputs, strict, sortKey);
    // The columns are, in order: product id, supplier, name, code, category, last update and
    // source, separated by tabs.
    for (const ReferenceRow& row : rows)
        console.PrintLine(std::to_string(row.productId) + '\t' + row.supplier + '\t' + row.name +
                          '\t' + row.code + '\t' + row.category + '\t' + row.lastUpdate + '\t' +
                          row.source);
    // The count line follows the rows, and it is printed even when no row matched.
    console.PrintLine(ReferenceCountText(static_cast<int>(rows.size())));
    return kExitDone;
}

} // namespace ovl::cli
