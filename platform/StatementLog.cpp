/*
 * Records each statement sent as one line in a per-process file inside the folder named by an
 * environment variable, and reads such folders back. Write checks IsOn, which reads the variable
 * only once, then creates a single LogFile on first use; the LogFile opens its file on the first
 * Append, under a mutex. FormatLine and ParseLine convert between a LoggedStatement and five
 * tab-separated fields. The text field is escaped so that tabs and line breaks in a statement
 * never split its line. ReadFolder parses every line of every file in the folder.
 */
#include "platform/StatementLog.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace ovl::db {

namespace {

// Other, and any unlisted value, is written as "other", which ParseLine does not accept, so such a
// line fails to read back.
const char* RoleName(ConnectionRole role) {
    switch (role) {
    case ConnectionRole::Local:
        return "local";
    case ConnectionRole::Central:
        return "central";
    case ConnectionRole::Other:
        break;
    }
    return "other";
}

// Used in the file name, so that each process writes a file of its own.
long ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<long>(getpid());
#endif
}

// An unset variable gives an empty path, which IsOn reads as off.
std::filesystem::path LogFolder() {
    const char* folder = std::getenv(StatementLog::kFolderVariable);
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

// This process's file in the log folder, opened on the first statement and closed by the
// process's end. Lines are written whole and flushed, so that a process ending abruptly
// loses none of those before.
class LogFile {
public:
    explicit LogFile(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // The file is opened at most once. After a failed open, every later line is dropped without
    // notice.
    void Append(const std::string& line) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_pFile && !m_bFailed)
            OpenFile();
        if (!m_pFile)
            return;
        std::fputs(line.c_str(), m_pFile);
        std::fputc('\n', m_pFile);
        std::fflush(m_pFile);
    }

private:
    void OpenFile() {
        // For example, process 4242 writes to statements-4242.log.
        const auto path = m_folder / ("statements-" + std::to_string(ProcessId()) + ".log");
        std::error_code error;
        // An error here is ignored, because the fopen that follows reports the failure.
        std::filesystem::create_directories(m_folder, error);
        // Binary append mode adds no line-ending translation, and a later process with the same id
        // adds to the end of the existing file.
        m_pFile = std::fopen(path.string().c_str(), "ab");
        if (!m_pFile) {
            // The check at the end finds the statements missing; say why once, here.
            m_bFailed = true;
            std::fprintf(stderr, "Cannot write the statement log %s\n", path.string().c_str());
        }
    }

    std::filesystem::path m_folder;
    std::mutex m_mutex;
    std::FILE* m_pFile = nullptr;
    bool m_bFailed = false;
};

// Turns backslash, newline, carriage return and tab into two-character escapes, so the text field
// never holds a raw tab or line break. For example, a<TAB>b is written as a\tb.
std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The exact inverse of EscapeText. A backslash at the end of the text, or followed by any other
// character, makes the line invalid.
std::optional<std::string> UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// The fields of a line: role, source, name quote, literal escapes, text.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (int i = 0; i < 4; ++i) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return {};
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    return fields;
}

} // namespace

bool StatementLog::IsOn() {
    // Read once per process, so a change to the variable after the first call has no effect.
    static const bool on = !LogFolder().empty();
    return on;
}

void StatementLog::Write(const LoggedStatement& statement) {
    if (!IsOn())
        return;
    // Never destroyed: a connection closed by another static object's destructor at exit
    // still writes its last statements.
    static LogFile* const file = new LogFile(LogFolder());
    file->Append(FormatLine(statement));
}

std::string StatementLog::FormatLine(const LoggedStatement& statement) {
    const char quote = statement.quoting.nameQuote;
    std::string line = RoleName(statement.role);
    line += statement.source == StatementSource::Driver ? "\tdriver\t" : "\tprogram\t";
    // A quote character outside these three is written as "none".
    line += (quote == '[' || quote == '`' || quote == '"') ? std::string(1, quote) : "none";
    line += statement.quoting.backslashEscapes ? "\tbackslash\t" : "\tplain\t";
    line += EscapeText(statement.text);
    return line;
}

std::optional<LoggedStatement> StatementLog::ParseLine(std::string_view line) {
    const auto fields = SplitFields(line);
    if (fields.empty())
        return std::nullopt;
    LoggedStatement statement;
    if (fields[0] == "local")
        statement.role = ConnectionRole::Local;
    else if (fields[0] == "central")
        statement.role = ConnectionRole::Central;
    else
        return std::nullopt;
    if (fields[1] != "program" && fields[1] != "driver")
        return std::nullopt;
    statement.source = fields[1] == "driver" ? StatementSource::Driver : StatementSource::Program;
    // "none" reads back as a space, and any other single character is accepted as the quote.
    if (fields[2] == "none")
        statement.quoting.nameQuote = ' ';
    else if (fields[2].size() == 1)
        statement.quoting.nameQuote = fields[2][0];
    else
        return std::nullopt;
    if (fields[3] != "backslash" && fields[3] != "plain")
        return std::nullopt;
    statement.quoting.backslashEscapes = fields[3] == "backslash";
    auto text = UnescapeText(fields[4]);
    if (!text)
        return std::nullopt;
    statement.text = std::move(*text);
    return statement;
}

std::vector<LoggedStatement> StatementLog::ReadFolder(const std::filesystem::path& folder) {
    std::vector<LoggedStatement> statements;
    if (!std::filesystem::exists(folder))
        return statements;
    // Every entry in the folder is read as a log file, in directory iteration order. Line numbers
    // in the error message start at 1.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            auto statement = ParseLine(line);
            if (!statement)
                throw std::runtime_error(entry.path().string() + ":" + std::to_string(number) +
                                         ": not a logged statement");
            statements.push_back(std::move(*statement));
        }
    }
    return statements;
}

} // namespace ovl::db
