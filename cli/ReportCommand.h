#pragma once

#include "cli/Command.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ovl::cli {

// Sends an error report on a reference product, or shows the one this installation sent.
class ReportCommand : public Command {
public:
    ReportCommand();
    void DeclareArguments(CLI::App& command) override;
    int Run(Console& console, Session& session) override;

private:
    // The report in code page 1252 with CR LF line breaks; nothing when the file is unreadable.
    std::optional<std::string> ReportText(Console& console) const;

    std::int32_t m_nProductId = 0;
    std::string m_strText;
    std::string m_strFile;
};

} // namespace ovl::cli
