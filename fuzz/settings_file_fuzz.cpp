// The settings file, on any bytes: read as a file, then one value written into it and the
// file read again.
#include "FuzzCheck.h"

#include "platform/IniSettingsStore.h"
#include "platform/TextConvert.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using ovl::IniSettingsStore;

const std::string kMissing = "\x01missing";

bool SameName(const std::string& a, const std::string& b) {
    return ovl::text::UpperCp1252(a) == ovl::text::UpperCp1252(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string section = provider.ConsumeRandomLengthString(16);
    const std::string name = provider.ConsumeRandomLengthString(16);
    const std::string value = provider.ConsumeRandomLengthString(32);
    const std::string otherSection = provider.ConsumeRandomLengthString(16);
    const std::string otherName = provider.ConsumeRandomLengthString(16);
    const auto number = provider.ConsumeIntegral<int>();
    const std::string content = provider.ConsumeRemainingBytesAsString();

    IniSettingsStore store = IniSettingsStore::FromText(content);
    const std::string other = store.GetString(otherSection, otherName, kMissing);
    // The text it would write holds the same values.
    FUZZ_CHECK(IniSettingsStore::FromText(store.Text()).GetString(otherSection, otherName,
                                                                  kMissing) == other);

    if (!store.WriteString(section, name, value))
        return 0;
    FUZZ_CHECK(store.GetString(section, name, kMissing) == value);
    // A value written is read back from the file, and no other value changed.
    IniSettingsStore reread = IniSettingsStore::FromText(store.Text());
    FUZZ_CHECK(reread.GetString(section, name, kMissing) == value);
    if (!SameName(section, otherSection) || !SameName(name, otherName))
        FUZZ_CHECK(reread.GetString(otherSection, otherName, kMissing) == other);

    FUZZ_CHECK(reread.WriteInt(section, name, number));
    FUZZ_CHECK(IniSettingsStore::FromText(reread.Text()).GetInt(section, name, 0) == number);
    return 0;
}
