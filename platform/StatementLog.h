#pragma once

#include "platform/Connection.h"
#include "platform/LocalDialect.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovl::db {

// One statement as the log keeps it: the text as sent, and how its connection wrote it.
struct LoggedStatement {
    ConnectionRole role = ConnectionRole::Local;
    StatementSource source = StatementSource::Program;
    SqlQuoting quoting;
    std::string text;
};

// The statements sent on the program's local and central connections, kept when the
// environment variable OVL_STATEMENT_LOG names a folder: the test command checks the local
// ones against the SQL every local database accepts. Each process appends to a file of its
// own, one statement a line, so that programs running side by side never mix their lines.
// Without the variable nothing is written and a statement pays one test of a flag.
class StatementLog {
public:
    static constexpr const char* kFolderVariable = "OVL_STATEMENT_LOG";

    static bool IsOn();
    static void Write(const LoggedStatement& statement);

    // One line of the log, and back; nullopt for a line that is not one.
    static std::string FormatLine(const LoggedStatement& statement);
    static std::optional<LoggedStatement> ParseLine(std::string_view line);
    // Every statement logged in `folder`; throws std::runtime_error naming a line that is
    // not one. A missing folder holds none.
    static std::vector<LoggedStatement> ReadFolder(const std::filesystem::path& folder);
};

} // namespace ovl::db
