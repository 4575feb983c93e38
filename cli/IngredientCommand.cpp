/*
 * Looks up one ingredient by the whole-number id given on the command line and prints its values
 * text. It prints an error instead when no ingredient has that id. DeclareArguments binds the id
 * to m_nIngredientId before Run reads it.
 */
#include "cli/IngredientCommand.h"

#include "cli/Arguments.h"
#include "cli/PaneText.h"
#include "cli/Session.h"

#include <CLI/CLI.hpp>

namespace ovl::cli {

IngredientCommand::IngredientCommand()
    : Command("ingredient", "INGRED_ID",
              "The values text of one ingredient, as the window's right pane holds it.",
              " (a whole number)") {}

void IngredientCommand::DeclareArguments(CLI::App& command) {
    AddIdArgument(command, "INGRED_ID", m_nIngredientId, "The ingredient")->required();
}

int IngredientCommand::Run(Console& console, Session& session) {
    return PrintValuesOrMissing(console, session.Actions().ShowIngredient(m_nIngredientId));
}

} // namespace ovl::cli
