#include "cli/Main.h"
#include "cli/WindowsConsole.h"
#include "gui/WindowApp.h"
#include "platform/ProgramArguments.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args = ovl::ProgramArguments(argc, argv);
    // No command: the window, when there is a display to show it on.
    if (ovl::gui::WantsWindow(args) && ovl::gui::HasDisplay())
        return ovl::gui::RunWindow(argc, argv);
    ovl::cli::AttachParentConsole();
    return ovl::cli::Main(args);
}
