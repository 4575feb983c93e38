/*
 * Runs the legal names update with a message sink that sends the update's closing message to
 * stdout. Every other message and every question goes on to the session's sink. The closing text
 * is loaded once, when the sink is made, and recognised by exact comparison.
 */
#include "cli/UpdateLegalNamesCommand.h"

#include "cli/ExitCode.h"
#include "cli/Session.h"
#include "core/Language.h"

#include <CLI/CLI.hpp>

namespace ovl::cli {

namespace {

// The update's closing message is this command's output; its error messages go to stderr
// as usual.
class ClosingMessageOnStdout : public MessageSink {
public:
    ClosingMessageOnStdout(Console& console, MessageSink& errors)
        : m_console(console), m_errors(errors),
          m_strClosing(LoadLangString(TextId::LegalNamesUpdated)) {}
    void ShowMessage(const std::string& text, MessageIcon icon) override {
        // Only a text equal to the loaded closing message goes to stdout; any other text goes on
        // to the session's sink with its icon.
        if (text == m_strClosing)
            m_console.PrintLine(text);
        else
            m_errors.ShowMessage(text, icon);
    }
    // Questions are not intercepted; their answer comes from the session's sink.
    bool AskYesNo(const std::string& text) override { return m_errors.AskYesNo(text); }

private:
    Console& m_console;
    MessageSink& m_errors;
    std::string m_strClosing;
};

} // namespace

UpdateLegalNamesCommand::UpdateLegalNamesCommand()
    : Command("update-legal-names", "",
              "Brings the local legal sales names up to date with the central ones.") {}

void UpdateLegalNamesCommand::DeclareArguments(CLI::App&) {}

int UpdateLegalNamesCommand::Run(Console& console, Session& session) {
    ClosingMessageOnStdout messages(console, session.Messages());
    session.Actions().UpdateLegalNames(messages);
    // The exit code is done whatever the update did; problems show only through the messages.
    return kExitDone;
}

} // namespace ovl::cli
