// The read-only registry file, on any bytes: as a whole file, then as one key with two values
// written out and read back.
#include "FuzzCheck.h"

#include "platform/RegistryFile.h"
#include "platform/TextConvert.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using ovl::RegistryFile;
using ovl::RegistryRoot;
using ovl::RegistryStatus;
using ovl::RegistryValue;

// Every key line and value name of the text, each looked up: answers stay consistent.
void QueryEverythingNamed(const std::string& content) {
    // The raw bytes are parsed as a whole file. The loop below then walks the same text line by
    // line to collect the key paths and value names it mentions.
    const RegistryFile registry = RegistryFile::FromText(content);
    std::string key;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        // Each line is converted from UTF-8 to code page 1252, the form the lookups take, as the
        // written key below also shows.
        const std::string line = ovl::text::Utf8ToCp1252(content.substr(start, end - start));
        start = end + 1;
        if (line.starts_with('[')) {
            // A bracketed line sets the current key to the part after its first backslash, so
            // "[HKEY_CURRENT_USER\A\B]" gives "A\B". A line with no backslash gives the empty key.
            const std::size_t slash = line.find('\\');
            key = slash == std::string::npos ? std::string() : line.substr(slash + 1);
            if (key.ends_with(']'))
                key.pop_back();
            continue;
        }
        // A line that starts with a quote and has a second one yields the text between them, so
        // "\"Name\"=x" gives "Name". Any other line is used whole as the name.
        const std::size_t quote = line.find('"', 1);
        const std::string name = line.starts_with('"') && quote != std::string::npos
                                     ? line.substr(1, quote - 1)
                                     : line;
        // Each name is tried under both roots, whichever root the bracket named, so lookups that
        // must fail are exercised too.
        for (const RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
            RegistryFile::KeyHandle handle = 0;
            const RegistryStatus opened = registry.OpenKey(root, key, handle);
            // Opening succeeds exactly when the handle was set to something other than kNoKey.
            FUZZ_CHECK((opened == RegistryStatus::Ok) == (handle != RegistryFile::kNoKey));
            if (opened != RegistryStatus::Ok)
                continue;
            RegistryValue value;
            const RegistryStatus read = registry.QueryValue(handle, name, value);
            // Once the key is open, a value may be missing, but the key may not.
            FUZZ_CHECK(read != RegistryStatus::KeyMissing && read != RegistryStatus::OpenFailed);
            FUZZ_CHECK(registry.CloseKey(handle) == RegistryStatus::Ok);
        }
    }
}

// A text of the file, in quotes with its escapes, as UTF-8.
std::string Quoted(const std::string& cp1252) {
    std::string out = "\"";
    for (const char c : ovl::text::Cp1252ToUtf8(cp1252)) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    return text;
}

// A key with a text and a number, written as a file would hold them, reads back whole.
void ReadBackWrittenKey(FuzzedDataProvider& provider) {
    // Line feeds become spaces so each piece stays on its own line of the written file.
    const std::string path = OneLine(provider.ConsumeRandomLengthString(64));
    const std::string name = OneLine(provider.ConsumeRandomLengthString(32));
    const std::string text = OneLine(provider.ConsumeRandomLengthString(64));
    const auto number = provider.ConsumeIntegral<std::uint32_t>();
    // A name equal to "Number" in any letter case would collide with the dword value written after
    // it, so such inputs are skipped.
    if (ovl::text::UpperCp1252(name) == "NUMBER")
        return;
    char dword[16];
    // Eight hex digits, so 255 is written as "000000ff".
    std::snprintf(dword, sizeof dword, "%08x", number);
    const std::string content = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" +
                                ovl::text::Cp1252ToUtf8(path) + "]\r\n" + Quoted(name) + "=" +
                                Quoted(text) + "\r\n\"Number\"=dword:" + dword + "\r\n";
    const RegistryFile registry = RegistryFile::FromText(content);
    RegistryFile::KeyHandle handle = RegistryFile::kNoKey;
    FUZZ_CHECK(registry.OpenKey(RegistryRoot::CurrentUser, path, handle) == RegistryStatus::Ok);
    RegistryValue value;
    FUZZ_CHECK(registry.QueryValue(handle, name, value) == RegistryStatus::Ok);
    FUZZ_CHECK(value.type == ovl::RegistryValueType::String && value.data == text);
    // Asked for in lower case, so the lookup must ignore letter case.
    FUZZ_CHECK(registry.QueryValue(handle, "number", value) == RegistryStatus::Ok);
    FUZZ_CHECK(value.type == ovl::RegistryValueType::Dword && value.data.size() == 4);
    // The four data bytes are read least significant first: ff 00 00 00 gives 255.
    std::uint32_t read = 0;
    for (int i = 3; i >= 0; --i)
        read = read << 8 | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
    FUZZ_CHECK(read == number);
}

} // namespace

// Both checks read the same bytes: first as file text, then split into pieces by the provider.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QueryEverythingNamed(ovl::fuzz::Bytes(data, size));
    FuzzedDataProvider provider(data, size);
    ReadBackWrittenKey(provider);
    return 0;
}
