/*
 * Parses a REGEDIT-format text into an in-memory, read-only key table and answers the Registry
 * calls from it. Keys live in m_keys, whose index is the handle, and m_handles maps each root and
 * upper-case path to that index, so OpenKey is one lookup and QueryValue one index. The
 * constructor loads the file at once, while FromText skips the file and hands the text to Take.
 * When Parse fails, Take empties both tables and sets m_bUnreadable, so OpenKey answers
 * OpenFailed; a faulty value line only marks its Entry or Key broken, which QueryValue turns into
 * ReadFailed.
 */
#include "platform/RegistryFile.h"
#include "platform/UserFolders.h"

#include "platform/TextConvert.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace ovl {
namespace {

// An out-of-range enum value that RootNamed returns as a marker for hives whose key lines are
// accepted but whose values are skipped.
constexpr RegistryRoot kIgnoredRoot = static_cast<RegistryRoot>(-1);

// Upper case, without empty parts: "Software\\Varnel\\" and "SOFTWARE\\VARNEL" are one key.
std::string NormalizedPath(std::string_view path) {
    std::string out;
    while (!path.empty()) {
        const std::size_t end = path.find('\\');
        const std::string_view part = path.substr(0, end);
        path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
        if (part.empty())
            continue;
        if (!out.empty())
            out += '\\';
        out += part;
    }
    return ovl::text::UpperCp1252(out);
}

// The root named by a key line's first part; kIgnoredRoot for the hives this program never
// reads; nothing for an unknown name.
std::optional<RegistryRoot> RootNamed(const std::string& name) {
    const std::string upper = ovl::text::UpperCp1252(name);
    if (upper == "HKEY_LOCAL_MACHINE")
        return RegistryRoot::LocalMachine;
    if (upper == "HKEY_CURRENT_USER")
        return RegistryRoot::CurrentUser;
    if (upper == "HKEY_CLASSES_ROOT" || upper == "HKEY_USERS" || upper == "HKEY_CURRENT_CONFIG")
        return kIgnoredRoot;
    return std::nullopt;
}

// Reads a quoted text with \" and \\ escapes at the start of text; advances past it.
bool ReadQuoted(std::string_view& text, std::string& out) {
    if (text.empty() || text.front() != '"')
        return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"') {
            text.remove_prefix(i + 1);
            return true;
        }
        if (text[i] == '\\') {
            if (i + 1 == text.size() || (text[i + 1] != '"' && text[i + 1] != '\\'))
                return false;
            ++i;
        }
        out += text[i];
    }
    return false;
}

bool ReadDword(std::string_view text, std::string& bytes) {
    text = text::TrimBlanks(text);
    // Eight hex digits fill 32 bits, so the shifts below never drop a digit.
    if (text.empty() || text.size() > 8)
        return false;
    std::uint32_t number = 0;
    for (const char c : text) {
        if (text::HexDigitValue(c) < 0)
            return false;
        number = number << 4 | static_cast<std::uint32_t>(text::HexDigitValue(c));
    }
    // Least significant byte first: 1f gives the bytes 1F 00 00 00.
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(number >> (8 * i) & 0xFF);
    return true;
}

// "00,1f,ab": bytes of one or two hex digits separated by commas; may be empty.
bool ReadHexBytes(std::string_view text, std::string& bytes) {
    text = text::TrimBlanks(text);
    // Empty text succeeds with no bytes; "0,1f" gives 00 1F.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text::TrimBlanks(text.substr(0, comma));
        if (part.empty() || part.size() > 2 || text::HexDigitValue(part[0]) < 0 ||
            (part.size() == 2 && text::HexDigitValue(part[1]) < 0))
            return false;
        int byte = 0;
        for (const char c : part)
            byte = byte * 16 + text::HexDigitValue(c);
        bytes += static_cast<char>(byte);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        // A comma must be followed by another byte, so "00," fails instead of ending the data.
        if (text::TrimBlanks(text).empty())
            return false;
    }
    return true;
}

// The data after "name=": "text", dword:, hex: or hex(n):.
bool ReadData(std::string_view text, RegistryValue& value) {
    text = text::TrimBlanks(text);
    // The quoted text must be the whole data; anything after the closing quote fails the value.
    if (!text.empty() && text.front() == '"') {
        value.type = RegistryValueType::String;
        return ReadQuoted(text, value.data) && text::TrimBlanks(text).empty();
    }
    if (text.starts_with("dword:")) {
        value.type = RegistryValueType::Dword;
        return ReadDword(text.substr(6), value.data);
    }
    if (text.starts_with("hex:")) {
        value.type = RegistryValueType::Binary;
        return ReadHexBytes(text.substr(4), value.data);
    }
    // The remaining form is hex(n): with at least one digit in n; close == 4 is the empty
    // "hex():".
    const std::size_t close = text.find("):");
    if (!text.starts_with("hex(") || close == std::string_view::npos || close == 4)
        return false;
    int type = 0;
    for (const char c : text.substr(4, close - 4)) {
        // The limit is checked before the next digit is shifted in, so type stays within int
        // range.
        if (text::HexDigitValue(c) < 0 || type > 0xFFFFFF)
            return false;
        type = type * 16 + text::HexDigitValue(c);
    }
    // hex(4) counts as a DWORD and hex(3) as binary; hex(2):41,00 keeps its two bytes with type
    // Other.
    value.type = type == 4   ? RegistryValueType::Dword
                 : type == 3 ? RegistryValueType::Binary
                             : RegistryValueType::Other;
    return ReadHexBytes(text.substr(close + 2), value.data);
}

// Takes the next logical line off rest, trimmed and in code page 1252; a line ending in a
// backslash goes on in the next one (long hex data). Advances the line counter.
std::string TakeLine(std::string_view& rest, std::size_t& lineNumber) {
    std::string line;
    for (;;) {
        // Physical lines join while the trimmed text ends in a backslash: "01,\" then "02" gives
        // "01,02". lineNumber grows per physical line, so Parse, which notes the number before the
        // call, reports a joined group's first line.
        const std::size_t end = rest.find('\n');
        std::string_view part = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++lineNumber;
        if (part.ends_with('\r'))
            part.remove_suffix(1);
        line += text::TrimBlanks(part);
        // On the last line of the input a trailing backslash stays, since nothing follows to join.
        if (line.empty() || line.back() != '\\' || rest.empty())
            break;
        line.pop_back();
    }
    return ovl::text::Utf8ToCp1252(line);
}

} // namespace

// The file is read only here, so later changes to it are not seen.
RegistryFile::RegistryFile(std::filesystem::path path) : m_path(std::move(path)) {
    Load();
}

std::filesystem::path RegistryFile::DefaultPath() {
    return UserConfigFolder() / "Varnel" / "Ovalane" / "registry.reg";
}

// The InText constructor leaves m_path empty and skips Load, so a problem text starts with a blank
// instead of a file name.
RegistryFile RegistryFile::FromText(const std::string& content) {
    RegistryFile registry{InText{}};
    registry.Take(content);
    return registry;
}

RegistryStatus RegistryFile::OpenKey(RegistryRoot root, const std::string& path,
                                     KeyHandle& handle) const {
    handle = kNoKey;
    if (m_bUnreadable)
        return RegistryStatus::OpenFailed;
    // Normalized like key lines, so letter case and stray backslashes in path do not matter.
    const auto found = m_handles.find({root, NormalizedPath(path)});
    if (found == m_handles.end())
        return RegistryStatus::KeyMissing;
    handle = found->second;
    return RegistryStatus::Ok;
}

RegistryStatus RegistryFile::QueryValue(KeyHandle handle, const std::string& name,
                                        RegistryValue& value) const {
    // Rejects kNoKey, any handle not in range, and a key that had a value line with an unreadable
    // name.
    if (handle >= m_keys.size() || m_keys[handle].broken)
        return RegistryStatus::ReadFailed;
    const auto& values = m_keys[handle].values;
    // Names are stored upper-cased, so "Foo" and "FOO" find one value; the empty name is the @
    // value.
    const auto found = values.find(ovl::text::UpperCp1252(name));
    if (found == values.end())
        return RegistryStatus::ValueMissing;
    if (found->second.broken)
        return RegistryStatus::ReadFailed;
    value = found->second.value;
    return RegistryStatus::Ok;
}

// No state is held per handle, so closing only checks the range.
RegistryStatus RegistryFile::CloseKey(KeyHandle handle) const {
    return handle < m_keys.size() ? RegistryStatus::Ok : RegistryStatus::ReadFailed;
}

void RegistryFile::Load() {
    std::error_code error;
    // A file that does not exist leaves the table empty but not unreadable: OpenKey then answers
    // KeyMissing for every key, roots included.
    if (!std::filesystem::exists(m_path, error) && !error)
        return;
    std::ifstream file(m_path, std::ios::binary);
    std::ostringstream content;
    if (file)
        content << file.rdbuf();
    // A failed existence check, open or read, or a path that is a folder, counts as unreadable.
    if (error || !file || std::filesystem::is_directory(m_path, error)) {
        NoteProblem(0, "cannot be read");
        m_bUnreadable = true;
        return;
    }
    Take(content.str());
}

void RegistryFile::Take(const std::string& content) {
    if (!Parse(content)) {
        m_bUnreadable = true;
        m_keys.clear();
        m_handles.clear();
    }
}

bool RegistryFile::Parse(const std::string& content) {
    std::string_view rest = content;
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    // In a file that parses, the two roots exist with handles 0 and 1, so a root opens with an
    // empty path.
    AddKey(RegistryRoot::LocalMachine, "");
    AddKey(RegistryRoot::CurrentUser, "");
    KeyHandle current = kNoKey;
    bool inIgnoredKey = false;
    std::size_t next = 1;
    // next == 1 forces one pass even for empty content, so an empty text fails the header check.
    while (!rest.empty() || next == 1) {
        const std::size_t number = next;
        const std::string line = TakeLine(rest, next);
        if (number == 1) {
            if (line != "REGEDIT4" && line != "Windows Registry Editor Version 5.00") {
                NoteProblem(number, "does not begin with REGEDIT4");
                return false;
            }
        } else if (line.empty() || line.front() == ';') {
            continue;
        } else if (line.front() == '[') {
            if (!ParseKeyLine(line, current)) {
                NoteProblem(number, "holds a malformed key");
                return false;
            }
            inIgnoredKey = current == kNoKey;
        } else if (current != kNoKey) {
            // A bad value is noted but parsing goes on; ParseValueLine has already marked the
            // entry or key broken.
            if (!ParseValueLine(line, m_keys[current]))
                NoteProblem(number, "holds a malformed value");
        } else if (!inIgnoredKey) {
            NoteProblem(number, "holds a value outside any key");
            return false;
        }
    }
    return true;
}

bool RegistryFile::ParseKeyLine(const std::string& line, KeyHandle& current) {
    // "[]" and lines without a closing bracket fail.
    if (line.size() < 3 || line.back() != ']')
        return false;
    const std::string_view inside = std::string_view(line).substr(1, line.size() - 2);
    const std::size_t slash = inside.find('\\');
    const auto root = RootNamed(std::string(inside.substr(0, slash)));
    if (!root)
        return false;
    // [HKEY_CURRENT_USER\A\B] gives root CurrentUser and path A\B; a line naming only a root gives
    // the root's own key.
    current = *root == kIgnoredRoot ? kNoKey
                                    : AddKey(*root, slash == std::string_view::npos
                                                        ? std::string()
                                                        : std::string(inside.substr(slash + 1)));
    return true;
}

bool RegistryFile::ParseValueLine(const std::string& line, Key& key) {
    std::string_view text = line;
    std::string name;
    if (text.front() == '@')
        text.remove_prefix(1);
    else if (!ReadQuoted(text, name))
        text = {};
    text = text::TrimBlanks(text);
    if (text.empty() || text.front() != '=') {
        // Without a readable name the fault cannot be pinned to one value.
        key.broken = true;
        return false;
    }
    Entry entry;
    // Malformed data is still stored, marked broken, so QueryValue answers ReadFailed instead of
    // ValueMissing.
    entry.broken = !ReadData(text.substr(1), entry.value);
    // A repeated name replaces the earlier entry and its broken flag, so the last line wins.
    key.values[ovl::text::UpperCp1252(name)] = entry;
    return !entry.broken;
}

RegistryFile::KeyHandle RegistryFile::AddKey(RegistryRoot root, const std::string& path) {
    const std::string normalized = NormalizedPath(path);
    // A key implies its parents.
    const std::size_t slash = normalized.rfind('\\');
    // Parents are added first, so for A\B the keys "", A and A\B all exist and a parent's handle
    // is smaller than its child's.
    if (!normalized.empty())
        AddKey(root, slash == std::string::npos ? std::string() : normalized.substr(0, slash));
    // An existing key keeps its handle, so a key line repeated later adds values to the same Key.
    const auto [found, added] = m_handles.try_emplace({root, normalized}, m_keys.size());
    if (added)
        m_keys.emplace_back();
    return found->second;
}

void RegistryFile::NoteProblem(std::size_t lineNumber, const std::string& what) {
    // Only the first problem is kept, though Parse goes on after a bad value line.
    if (!m_strProblem.empty())
        return;
    m_strProblem = ovl::text::Utf8ToCp1252(m_path.string()) + " " + what;
    // A lineNumber of 0 marks a fault of the whole file and gets no line suffix.
    if (lineNumber > 0)
        m_strProblem += " at line " + std::to_string(lineNumber);
}

} // namespace ovl
