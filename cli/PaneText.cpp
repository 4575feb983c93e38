/*
 * Prints pane texts on stdout with missing values marked and trailing line breaks trimmed. For an
 * ingredient lookup it prints either that text with the done code or an error line with the
 * failing code.
 */
#include "cli/PaneText.h"

#include "cli/ExitCode.h"
#include "panes/ProductDetail.h"

namespace ovl::cli {

void PrintPaneText(Console& console, const std::string& text) {
    std::string shown = MarkMissingValues(text);
    // PrintLine adds its own line feed, so any line ends left at the text's end would print as
    // blank lines.
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
        shown.pop_back();
    console.PrintLine(shown);
}

int PrintValuesOrMissing(Console& console, const ActionResult<IngredientValues>& values) {
    if (!values) {
        console.ErrorLine("error: " + values.Missing().Text());
        return kExitFailed;
    }
    PrintPaneText(console, values->m_strText);
    return kExitDone;
}

} // namespace ovl::cli
