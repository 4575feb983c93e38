#include "central/StatusChecks.h"

#include "central/OvlStatusSet.h"
#include "core/Language.h"
#include "platform/Statement.h"
#include "platform/VersionResource.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace ovl {

namespace {

constexpr int kAccessFlag0 = 0;
constexpr int kAccessFlag1 = 1;
constexpr int kAccessFlag4 = 4;
constexpr int kSchemaVersionId = 5;
constexpr int kDataVersionId = 6;
constexpr int kServerNameId = 13;
constexpr int kDataReleaseId = 15;
constexpr int kAccessOpen = 2;

constexpr const char* kSchemaVersion = "1.0.0.0";
constexpr const char* kDataVersion11 = "1.1.0.0";
constexpr const char* kDataVersion12 = "1.2.0.0";
constexpr const char* kMinimumLocalVersion = "2.6.0.571";
constexpr int kLocalVersionItemId = 263;

// Fixed French texts, code page 1252.
constexpr const char* kCentralVersionMessage = "Version de la base de donn\xE9"
                                               "es centrale incompatible !";
constexpr const char* kCentralLockedMessage = "Acc\xE8s \xE0 la base de donn\xE9"
                                              "es centrale v\xE9rouill\xE9 !";
constexpr const char* kLocalVersionMessage =
    "La version de votre base de donn\xE9"
    "es Ovalane n'est pas compatible avec cette application !";

using Version = std::array<int, 4>;

// Reads one "%d" at `pos`: blanks, an optional sign, digits. A number too large for an int
// is refused rather than wrapped.
bool ReadNumber(const std::string& text, size_t& pos, int& value) {
    // Blanks before the number are skipped, so "2. 6.0.571" parses as well.
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    // from_chars takes a minus sign but not a plus sign.
    if (pos + 1 < text.size() && text[pos] == '+' &&
        std::isdigit(static_cast<unsigned char>(text[pos + 1])))
        ++pos;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    // from_chars reports result_out_of_range for a number beyond int, so 99999999999 fails instead
    // of wrapping; pos moves only on success.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first)
        return false;
    pos = static_cast<size_t>(end - text.data());
    return true;
}

// Four numbers separated by points ("%d.%d.%d.%d"); anything after the fourth is ignored.
bool ParseVersion(const std::string& text, Version& version) {
    size_t pos = 0;
    for (size_t i = 0; i < version.size(); ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return false;
            ++pos;
        }
        if (!ReadNumber(text, pos, version[i]))
            return false;
    }
    return true;
}

std::string EntryFilter(int id) {
    return "[VARID]=" + std::to_string(id);
}

// One status entry as read; NULL reads as 0 or as an empty text.
struct StatusEntry {
    int m_nVarId = 0;
    std::int32_t m_nIntValue = 0;
    std::string m_strStrValue;
};

// Every entry the start-up looks at, in one statement: each is a round trip to a server that
// may be far away.
std::vector<StatusEntry> ReadStartEntries(db::Connection& central) {
    COvlStatusSet set(&central);
    std::string ids;
    // With the seven identifiers the filter reads "[VARID] IN (0,1,4,5,6,13,15)"; a comma goes
    // before every identifier but the first.
    for (int id : {kAccessFlag0, kAccessFlag1, kAccessFlag4, kSchemaVersionId, kDataVersionId,
                   kServerNameId, kDataReleaseId})
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    set.m_strFilter = "[VARID] IN (" + ids + ")";
    set.Open();
    std::vector<StatusEntry> entries;
    for (; !set.IsEOF(); set.MoveNext())
        entries.push_back({set.m_VARID, set.m_VARINTVALUE, set.m_VARSTRVALUE.Value()});
    set.Close();
    return entries;
}

// The first entry read under this identifier, or null.
const StatusEntry* FindEntry(const std::vector<StatusEntry>& entries, int id) {
    for (const StatusEntry& entry : entries)
        if (entry.m_nVarId == id)
            return &entry;
    return nullptr;
}

bool CheckCentralVersions(const std::vector<StatusEntry>& entries, CentralStatus& values,
                          MessageSink& sink) {
    const StatusEntry* schema = FindEntry(entries, kSchemaVersionId);
    // A missing schema entry fails just like a wrong one, and the whole text must match.
    if (!schema || schema->m_strStrValue != kSchemaVersion) {
        sink.ShowMessage(kCentralVersionMessage, MessageIcon::Exclamation);
        return false;
    }
    const StatusEntry* data = FindEntry(entries, kDataVersionId);
    const bool v12 = data && data->m_strStrValue == kDataVersion12;
    const bool v11 = data && data->m_strStrValue == kDataVersion11;
    if (!v12 && !v11) {
        sink.ShowMessage(kCentralVersionMessage, MessageIcon::Exclamation);
        return false;
    }
    if (v12)
        values.m_bCentralV12 = 1;
    return true;
}

// True when every access flag row read holds "open"; no rows at all count as open.
bool AllFlagsOpen(COvlStatusSet& status) {
    bool open = true;
    for (; !status.IsEOF(); status.MoveNext())
        if (status.m_VARINTVALUE != kAccessOpen) // NULL reads as 0
            open = false;
    return open;
}

bool CheckAccessFlagsAtStart(const std::vector<StatusEntry>& entries, MessageSink& sink) {
    bool open = true;
    // Every row of flags 0, 1 and 4 must hold kAccessOpen, duplicates included. Flags with no row
    // count as open, and other entries are skipped.
    for (const StatusEntry& entry : entries)
        if ((entry.m_nVarId == kAccessFlag0 || entry.m_nVarId == kAccessFlag1 ||
             entry.m_nVarId == kAccessFlag4) &&
            entry.m_nIntValue != kAccessOpen)
            open = false;
    if (open)
        return true;
    sink.ShowMessage(kCentralLockedMessage, MessageIcon::Exclamation);
    return false;
}

void ReadServerName(const std::vector<StatusEntry>& entries, CentralStatus& values) {
    const StatusEntry* name = FindEntry(entries, kServerNameId);
    values.m_strServerName = name ? name->m_strStrValue : std::string("Error");
}

void ReadCentralRelease(const std::vector<StatusEntry>& entries, CentralStatus& values) {
    // Without an entry the release stays as it was, which is -1 in a fresh CentralStatus.
    if (const StatusEntry* release = FindEntry(entries, kDataReleaseId))
        values.m_nCentralRelease = release->m_nIntValue;
}

// The first column of the first row as a signed 32-bit integer; -1 for no row, NULL or a
// value that is not an integer.
int ReadFirstInteger(db::Connection& connection, const std::string& sql, db::CursorType cursor) {
    db::Statement statement(connection);
    statement.SetCursorType(cursor);
    statement.ExecDirect(connection.TranslateBrackets(sql));
    std::string text;
    if (!statement.Fetch() || !statement.GetText(1, text))
        return -1;
    std::int32_t value = 0;
    const char* last = text.data() + text.size();
    // The whole text must be the number: "12 " or "12.5" leaves end short of last and gives -1,
    // and an empty text is refused as well.
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || text.empty())
        return -1;
    return value;
}

// The version text of Langue_System; false when there is no row or the column is NULL.
bool ReadLocalVersionRow(db::Connection& local, std::string& text) {
    db::Statement statement(local);
    statement.ExecDirect(local.TranslateBrackets("SELECT [Langue_1] FROM [Langue_System] WHERE "
                                                 "[Item_Id]=" +
                                                 std::to_string(kLocalVersionItemId)));
    return statement.Fetch() && statement.GetText(1, text, 255);
}

bool ReadLocalVersion(db::Connection& local, Version& version) {
    std::string text;
    return ReadLocalVersionRow(local, text) && ParseVersion(text, version);
}

std::string FormatVersion(unsigned major, unsigned minor, unsigned patch, unsigned tweak) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + "." +
           std::to_string(tweak);
}

} // namespace

bool RunCentralStatusChecks(db::Connection& central, MessageSink& sink, CentralStatus& status) {
    const std::vector<StatusEntry> entries = ReadStartEntries(central);
    bool passed = CheckCentralVersions(entries, status, sink);
    if (passed)
        passed = CheckAccessFlagsAtStart(entries, sink);
    ReadServerName(entries, status);
    if (status.m_bCentralV12)
        ReadCentralRelease(entries, status);
    return passed;
}

bool CheckLocalVersion(db::Connection& local, const CentralStatus& status, MessageSink& sink) {
    Version minimum{};
    // The constant parses to {2, 6, 0, 571}.
    ParseVersion(kMinimumLocalVersion, minimum);
    Version version{};
    // std::array compares part by part: {2, 6, 0, 570} is less than the minimum, while {2, 7, 0,
    // 0} is not. A version that cannot be read or parsed fails too.
    if (!ReadLocalVersion(local, version) || version < minimum) {
        sink.ShowMessage(kLocalVersionMessage, MessageIcon::Error);
        return false;
    }
    return CheckLocalDataRelease(local, status, sink);
}

bool CheckLocalDataRelease(db::Connection& local, const CentralStatus& status, MessageSink& sink) {
    if (!status.m_bCentralV12)
        return true;
    const int localRelease = ReadLocalDataRelease(local);
    // A missing local release reads as -1 and so is older than any central release that was read.
    // If the central release was never read, it is also -1 and the check passes.
    if (localRelease < status.m_nCentralRelease) {
        sink.ShowMessage(LoadLangString(TextId::LocalReleaseOlder), MessageIcon::Exclamation);
        return false;
    }
    return true;
}

std::string ReadLocalVersionText(db::Connection& local) {
    std::string text;
    ReadLocalVersionRow(local, text);
    return text;
}

int ReadLocalDataRelease(db::Connection& local) {
    return ReadFirstInteger(local, "SELECT VALNUM FROM Variables WHERE [NAME]='NUTRIDATARELEASE'",
                            db::CursorType::KeysetDriven);
}

bool CheckCentralDataRelease(db::Connection& central, const CentralStatus& status,
                             MessageSink& sink) {
    if (!status.m_bCentralV12)
        return true;
    // The release is read anew from the server rather than taken from the start-up entries, with a
    // dynamic cursor, so that a change made since start-up is seen.
    const int centralRelease = ReadFirstInteger(
        central, "SELECT VARINTVALUE FROM OVLSTATUS WHERE " + EntryFilter(kDataReleaseId),
        db::CursorType::Dynamic);
    // The check fails only when the server now holds a higher release than start-up saw; a missing
    // row reads as -1 and passes.
    if (status.m_nCentralRelease < centralRelease) {
        sink.ShowMessage(LoadLangString(TextId::DataObsolete), MessageIcon::Exclamation);
        return false;
    }
    return true;
}

bool CheckAccessFlagsDuringRun(db::Connection& central, MessageSink& sink) {
    COvlStatusSet set(&central);
    // The filter reads "([VARID]=0) OR ([VARID]=1)"; flag 4, which is checked at start-up, is not
    // re-read here.
    set.m_strFilter = "(" + EntryFilter(kAccessFlag0) + ") OR (" + EntryFilter(kAccessFlag1) + ")";
    set.Open();
    const bool open = AllFlagsOpen(set);
    set.Close();
    // Only a closed flag shows a message, and it is shown as information rather than as a warning.
    if (!open)
        sink.ShowMessage(LoadLangString(TextId::DatabaseInMaintenance), MessageIcon::Information);
    return open;
}

void GetFileVersions(std::string& product, std::string& file) {
    // The program's version resource where it has one; the build's numbers otherwise.
    if (ReadProgramVersions(product, file))
        return;
    // The build-time macros give the same text for both versions.
    product =
        FormatVersion(OVL_VERSION_MAJOR, OVL_VERSION_MINOR, OVL_VERSION_PATCH, OVL_VERSION_TWEAK);
    file = product;
}

} // namespace ovl
