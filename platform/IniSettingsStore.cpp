/*
 * Keeps an INI file as the list of its lines exactly as read, each value line tagged with its
 * name, so a rewrite changes only the lines written and keeps comments, blanks and order. Load
 * reads the file through Take and ParseDocument into m_document. A write edits a copy with
 * SetValue, and Save replaces the file with its text before the copy becomes current. Names and
 * values are code page 1252 in the program and UTF-8 in the file.
 */
#include "platform/IniSettingsStore.h"
#include "platform/UserFolders.h"

#include "platform/TextConvert.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace ovl {
namespace {

#ifdef _WIN32
// The C runtime of Windows under the POSIX names used below; no handle is inherited by a
// program started meanwhile.
constexpr int kNoInherit = _O_NOINHERIT | _O_BINARY;

int OpenForReading(const std::filesystem::path& path) {
    return ::_wopen(path.c_str(), _O_RDONLY | kNoInherit);
}

// _mktemp_s wants the buffer size with its terminator and fills in the X's in place; _O_EXCL makes
// the open fail rather than take a file created between the two calls.
int MakeTemporary(std::string& pattern) {
    if (::_mktemp_s(pattern.data(), pattern.size() + 1) != 0)
        return -1;
    return ::_open(pattern.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | kNoInherit,
                   _S_IREAD | _S_IWRITE);
}

int FlushToDisk(int fd) {
    return ::_commit(fd);
}

// Unlike rename() there, this replaces an existing target.
int ReplaceWith(const std::string& from, const std::filesystem::path& to) {
    // The Win32 call sets no errno, so EACCES is set for the caller's strerror.
    if (MoveFileExA(from.c_str(), to.string().c_str(), MOVEFILE_REPLACE_EXISTING))
        return 0;
    errno = EACCES;
    return -1;
}
#else
int OpenForReading(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int MakeTemporary(std::string& pattern) {
    // Replaces the X's in pattern, so pattern then names the file that ReplaceFile renames or
    // removes.
    return ::mkostemp(pattern.data(), O_CLOEXEC);
}

int FlushToDisk(int fd) {
    return ::fsync(fd);
}

int ReplaceWith(const std::string& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str());
}
#endif

// Quotes are needed only when bare text would read back differently: blanks at either end would be
// trimmed, a leading quote could be taken for quoting, and a control character such as a line
// break would split the line. An empty value stays bare.
bool NeedsQuotes(std::string_view value) {
    if (value.empty())
        return false;
    if (value.front() == '"' || text::TrimBlanks(value).size() != value.size())
        return true;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

// Example: a tab becomes \t, a quote \", byte 0x01 becomes \x01; bytes from 0x80 up pass
// unchanged, so UTF-8 text survives.
std::string Quote(std::string_view value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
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
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0x0F];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// The inner text of a quoted value with its escapes resolved; an unknown escape is kept as
// written.
std::string Unquote(std::string_view inner) {
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (inner[i] != '\\' || i + 1 == inner.size()) {
            out += inner[i];
            continue;
        }
        const char next = inner[++i];
        switch (next) {
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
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
        case 'x':
            // Needs two hex digits; otherwise, as with \x4 at the end of the text, the backslash
            // and x are kept and the digits read as plain text.
            if (i + 2 < inner.size() && text::HexDigitValue(inner[i + 1]) >= 0 &&
                text::HexDigitValue(inner[i + 2]) >= 0) {
                out += static_cast<char>(text::HexDigitValue(inner[i + 1]) * 16 +
                                         text::HexDigitValue(inner[i + 2]));
                i += 2;
                break;
            }
            [[fallthrough]];
        default:
            out += '\\';
            out += next;
        }
    }
    return out;
}

// The value of a "Name=value" line as the program sees it (UTF-8).
std::string ValueOfLine(std::string_view line) {
    // Called only on lines the parser tagged as values, which contain '='. A value is unquoted
    // only with a quote at both ends and at least two characters, so a lone quote stays as it is.
    const std::string_view raw = text::TrimBlanks(line.substr(line.find('=') + 1));
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
        return Unquote(raw.substr(1, raw.size() - 2));
    return std::string(raw);
}

std::string ValueLine(const std::string& name, const std::string& value) {
    // The program's text is code page 1252 and the file's UTF-8, so quoting is decided on the
    // converted value.
    const std::string utf8 = ovl::text::Cp1252ToUtf8(value);
    return ovl::text::Cp1252ToUtf8(name) + "=" + (NeedsQuotes(utf8) ? Quote(utf8) : utf8);
}

// Reads a whole file; false with errno set on failure.
bool ReadWholeFile(const std::filesystem::path& path, std::string& content) {
    const int fd = OpenForReading(path);
    if (fd < 0)
        return false;
    char buffer[8192];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<std::size_t>(count));
    // read answers 0 at end of file and -1 on an error; errno is kept across close, which may
    // change it, so the caller's message names the read failure.
    const int readError = errno;
    ::close(fd);
    errno = readError;
    return count == 0;
}

bool WriteAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        // In pieces the size of which every C runtime's write() takes.
        const auto piece = static_cast<unsigned>(std::min<std::size_t>(content.size() - done, 1u << 20));
        const auto count = ::write(fd, content.data() + done, piece);
        // A write interrupted by a signal is retried; a write of nothing counts as a failure so
        // the loop cannot spin.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Writes the content to a temporary file beside the target, then renames it over the target,
// so the target is either the old file or the new one. Answers the reason of a failure, or
// nothing.
std::string ReplaceFile(const std::filesystem::path& path, const std::string& content) {
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return error.message();
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = MakeTemporary(temporary);
    if (fd < 0)
        return std::strerror(errno);
    std::string failure;
    // The data is flushed to disk before the rename, so the target never names a file whose
    // content is not yet stored.
    if (!WriteAll(fd, content) || FlushToDisk(fd) != 0)
        failure = std::strerror(errno);
    // A close failure is reported only when nothing failed before, so the first cause is kept.
    if (::close(fd) != 0 && failure.empty())
        failure = std::strerror(errno);
    if (failure.empty() && ReplaceWith(temporary, path) != 0)
        failure = std::strerror(errno);
    // Removes the temporary file on any failure; after a successful rename it no longer exists
    // under that name.
    if (!failure.empty())
        ::unlink(temporary.c_str());
    return failure;
}

} // namespace

IniSettingsStore::IniSettingsStore(std::filesystem::path path, ErrorCallback onError)
    : m_path(std::move(path)), m_onError(std::move(onError)) {
    Load();
}

IniSettingsStore::IniSettingsStore(InMemory, const std::string& content, ErrorCallback onError)
    : m_onError(std::move(onError)), m_bInMemory(true) {
    Take(content);
}

IniSettingsStore IniSettingsStore::FromText(const std::string& content, ErrorCallback onError) {
    return IniSettingsStore(InMemory{}, content, std::move(onError));
}

std::filesystem::path IniSettingsStore::DefaultPath() {
    return UserConfigFolder() / "Brodaine" / "Ovl VNS database Importer" / "ovlnutriimport.ini";
}

int IniSettingsStore::GetInt(const std::string& section, const std::string& name,
                             int defaultValue) const {
    const Line* line = FindValue(section, name);
    // A missing line, or a value ParseInt does not accept, gives the default.
    return line ? ParseInt(ValueOfLine(line->text)).value_or(defaultValue) : defaultValue;
}

std::string IniSettingsStore::GetString(const std::string& section, const std::string& name,
                                        const std::string& defaultValue) const {
    const Line* line = FindValue(section, name);
    return line ? ovl::text::Utf8ToCp1252(ValueOfLine(line->text)) : defaultValue;
}

bool IniSettingsStore::WriteInt(const std::string& section, const std::string& name, int value) {
    return WriteString(section, name, std::to_string(value));
}

bool IniSettingsStore::WriteString(const std::string& section, const std::string& name,
                                   const std::string& value) {
    // Checked before anything else, so a bad name neither changes the document nor reaches the
    // file.
    if (!IsValidSection(section) || !IsValidName(name))
        return false;
    if (m_bUnusable) {
        // Writing would replace a file whose other values could not be read.
        if (!m_bRefusalReported)
            Report("The settings file " + PathText() + " was not changed: it could not be read.");
        m_bRefusalReported = true;
        return false;
    }
    // Changes a copy and keeps it only after Save succeeds, so after a failed write the store
    // still matches the file on disk.
    Document changed = m_document;
    SetValue(changed, section, name, value);
    if (!Save(changed))
        return false;
    m_document = std::move(changed);
    return true;
}

void IniSettingsStore::Load() {
    std::string content;
    if (!ReadWholeFile(m_path, content)) {
        if (errno == ENOENT || errno == ENOTDIR) // no such file: nothing stored yet
            return;
        // Any other failure leaves the document empty and marks the store unusable, so the
        // existing file is not overwritten.
        m_bUnusable = true;
        Report("The settings file " + PathText() + " cannot be read (" +
               ovl::text::Utf8ToCp1252(std::strerror(errno)) + "); default settings are used.");
        return;
    }
    Take(content);
}

void IniSettingsStore::Take(const std::string& content) {
    std::size_t badLine = 0;
    if (!ParseDocument(content, m_document, badLine)) {
        // A partly parsed document is dropped, so no value from a malformed file is served.
        m_document = Document();
        m_bUnusable = true;
        Report("The settings file " + PathText() + " is malformed at line " +
               std::to_string(badLine) + "; default settings are used.");
    }
}

bool IniSettingsStore::ParseDocument(const std::string& content, Document& document,
                                     std::size_t& badLine) {
    std::string_view rest = content;
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    for (std::size_t number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Removes the carriage return of CRLF lines; TextOf writes every line back with LF alone.
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        const std::string_view trimmed = text::TrimBlanks(text);
        // Comments, blanks and values belong to the last section opened, or to the preamble before
        // the first one.
        std::vector<Line>& lines =
            document.sections.empty() ? document.preamble : document.sections.back().lines;
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
            lines.push_back({std::string(text), {}, false});
        } else if (trimmed.front() == '[' && trimmed.back() == ']' && trimmed.size() > 2) {
            const std::string name =
                ovl::text::Utf8ToCp1252(text::TrimBlanks(trimmed.substr(1, trimmed.size() - 2)));
            document.sections.push_back({name, {{std::string(text), {}, false}}});
        } else if (const std::size_t equals = trimmed.find('=');
                   equals != std::string_view::npos && equals > 0 && !document.sections.empty()) {
            // A value line needs a name before '=' and a section above it. The whole line is kept
            // as written, and the name is kept for lookups.
            const std::string name = ovl::text::Utf8ToCp1252(text::TrimBlanks(trimmed.substr(0, equals)));
            lines.push_back({std::string(text), name, true});
        } else {
            badLine = number;
            return false;
        }
    }
    return true;
}

const IniSettingsStore::Line* IniSettingsStore::FindValue(const std::string& section,
                                                          const std::string& name) const {
    // Sections and lines are searched in file order, so with duplicates the first matching section
    // holding the name, and its first matching line, win.
    for (const Section& candidate : m_document.sections) {
        if (!SameName(candidate.name, section))
            continue;
        for (const Line& line : candidate.lines) {
            if (line.isValue && SameName(line.name, name))
                return &line;
        }
    }
    return nullptr;
}

void IniSettingsStore::SetValue(Document& document, const std::string& section,
                                const std::string& name, const std::string& value) const {
    Section* first = nullptr;
    for (Section& candidate : document.sections) {
        if (!SameName(candidate.name, section))
            continue;
        for (Line& line : candidate.lines) {
            if (line.isValue && SameName(line.name, name)) {
                line.text = ValueLine(line.name, value);
                return;
            }
        }
        if (!first)
            first = &candidate;
    }
    if (!first) {
        // A new section goes at the end, after a blank line.
        std::vector<Line>& last =
            document.sections.empty() ? document.preamble : document.sections.back().lines;
        // Adds an empty Line as a separator unless the lines above already end in a blank.
        if (!last.empty() && !text::TrimBlanks(last.back().text).empty())
            last.push_back({});
        document.sections.push_back(
            {section, {{"[" + ovl::text::Cp1252ToUtf8(section) + "]", {}, false}}});
        first = &document.sections.back();
    }
    // A new value goes after the section's last non-blank line.
    auto position = first->lines.end();
    // Example: lines [S], A=1 and a blank put the new line at index 2, before the blank, which
    // stays to separate the next section.
    while (position != first->lines.begin() && text::TrimBlanks(std::prev(position)->text).empty())
        --position;
    first->lines.insert(position, {ValueLine(name, value), name, true});
}

std::string IniSettingsStore::TextOf(const Document& document) {
    std::string content;
    auto append = [&content](const std::vector<Line>& lines) {
        for (const Line& line : lines)
            content += line.text + "\n";
    };
    append(document.preamble);
    for (const Section& section : document.sections)
        append(section.lines);
    return content;
}

bool IniSettingsStore::Save(const Document& document) {
    if (m_bInMemory)
        return true;
    const std::string failure = ReplaceFile(m_path, TextOf(document));
    if (!failure.empty()) {
        Report("The settings file " + PathText() + " cannot be written (" +
               ovl::text::Utf8ToCp1252(failure) + ").");
        return false;
    }
    return true;
}

void IniSettingsStore::Report(const std::string& message) const {
    if (m_onError)
        m_onError(message);
}

std::string IniSettingsStore::PathText() const {
    return ovl::text::Utf8ToCp1252(m_path.string());
}

} // namespace ovl
