/*
 * Replaces the stored supplier selection with exactly the ids given. Each id is first checked
 * against the supplier cache; then the choice's ticks are cleared and set, and StoreChoice writes
 * the selection and the strict filter. The first selection is marked done only after the selection
 * is stored. A refused id stops the command before anything is written.
 */
#include "cli/SelectSuppliersCommand.h"

#include "cli/ExitCode.h"
#include "cli/Session.h"
#include "core/Identifier.h"
#include "suppliers/SupplierChoice.h"

#include <CLI/CLI.hpp>

namespace ovl::cli {

namespace {

// Why a supplier cannot be ticked, or empty when it can.
std::string Refusal(const CProvCache& suppliers, std::int32_t supplierId) {
    // A missing record and a disabled supplier are both refused; an enabled supplier gives an
    // empty string.
    const PROVCACHE* record = suppliers.FindRecord(supplierId);
    if (!record)
        return "no supplier has the identifier " + std::to_string(supplierId);
    if (!record->m_bEnabled)
        return "the supplier " + std::to_string(supplierId) + " (" + suppliers.GetName(supplierId) +
               ") is not available to select";
    return {};
}

std::string FirstRefusal(const CProvCache& suppliers, const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids)
        if (std::string refusal = Refusal(suppliers, id); !refusal.empty())
            return refusal;
    return {};
}

std::string SummaryLine(const CProvCache& suppliers, bool strict) {
    int selected = 0;
    for (int row = 0; row < suppliers.GetCount(); ++row)
        selected += suppliers.GetRecord(row).m_bSelected ? 1 : 0;
    // The plural is used only above one: 0 gives "0 supplier selected", and 2 gives "2 suppliers
    // selected".
    return std::to_string(selected) + (selected > 1 ? " suppliers" : " supplier") +
           " selected; search " +
           (strict ? "only in the selected suppliers" : "in every enabled supplier");
}

} // namespace

SelectSuppliersCommand::SelectSuppliersCommand()
    : Command("select-suppliers", "[--strict | --no-strict] [ID...]",
              "Replaces the installation's supplier selection by exactly these suppliers, as the "
              "selection dialog's OK does; no ID selects none.",
              " (whole numbers)") {}

void SelectSuppliersCommand::DeclareArguments(CLI::App& command) {
    // Each ID text is parsed as it arrives and appended to m_ids; a text that is not a whole
    // number raises a ValidationError, which stops parsing.
    auto store = [this](const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            const auto id = ParseId(text);
            if (!id)
                throw CLI::ValidationError("ID", "not a whole number: " + text);
            m_ids.push_back(*id);
        }
    };
    command
        .add_option_function<std::vector<std::string>>("ID", store, "Enabled suppliers to select")
        ->type_name("ID")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    CLI::Option* strict = command.add_flag(
        "--strict", m_bStrict, "Search only the selected suppliers (default: the stored setting)");
    CLI::Option* noStrict =
        command.add_flag("--no-strict", m_bNoStrict, "Search every enabled supplier");
    strict->excludes(noStrict);
}

bool SelectSuppliersCommand::StrictFilter(const SupplierActions& suppliers) const {
    // excludes() prevents both flags from being set, so this returns the one that was given; with
    // neither, the stored setting is kept.
    if (m_bStrict || m_bNoStrict)
        return m_bStrict;
    return suppliers.StoredStrictFilter();
}

int SelectSuppliersCommand::Run(Console& console, Session& session) {
    const SupplierActions& suppliers = session.Actions().Suppliers();
    SupplierChoice choice = suppliers.Choice();
    if (!choice.HasAccount()) {
        console.ErrorLine("error: " + SupplierChoice::NoAccountMessage());
        return kExitFailed;
    }
    // All ids are checked before any tick changes, so one bad id leaves the stored selection
    // untouched.
    if (const std::string refusal = FirstRefusal(choice.Suppliers(), m_ids); !refusal.empty()) {
        console.ErrorLine("error: " + refusal + "; nothing is stored");
        return kExitFailed;
    }
    // Clearing first makes the result exactly the given ids rather than the given ids added to the
    // old ticks.
    choice.ClearTicks();
    for (const std::int32_t id : m_ids)
        choice.SetTicked(id, true);
    // A failed deletion of the old rows has been shown. The strict filter is written all the
    // same, but the first selection is not done: the dialog would stay open.
    const bool strict = StrictFilter(suppliers);
    const SupplierActions::StoredChoice result =
        suppliers.StoreChoice(choice, strict, session.Messages());
    // When the selection is not stored, the done mark is skipped and no summary is printed.
    if (!result.stored)
        return kExitFailed;
    // The selection is marked done even if the strict filter failed to write; both results decide
    // the exit code below.
    const bool doneWritten = suppliers.MarkSelectionDone();
    console.PrintLine(SummaryLine(choice.Suppliers(), strict));
    // The summary is printed either way; the code is failing if the strict filter or the done mark
    // was not written.
    return result.strictWritten && doneWritten ? kExitDone : kExitFailed;
}

} // namespace ovl::cli
