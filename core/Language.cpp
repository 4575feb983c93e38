/*
 * Keeps the current language as a catalogue offset in g_nLangOffset and maps a language index to
 * its offset, its column suffixes and its texts; an index outside 0..4 falls back to French in
 * each of them. Until SetLanguage runs, the offset is 0 and LoadLangString(id) gives French.
 */
#include "core/Language.h"

#include "core/MessageCatalogue.h"

namespace ovl {

int g_nLangOffset = 0;

namespace {

constexpr int kLanguageOffsetStep = 1000;

bool IsLanguageIndex(int languageIndex) {
    return languageIndex >= 0 && languageIndex < kLanguageCount;
}

} // namespace

int LanguageIndexFromLangue(int langue) {
    // LANGUE 2 gives German, while 7 or -1 give French.
    return IsLanguageIndex(langue) ? langue : kFrenchLanguage;
}

int LanguageOffsetOf(int languageIndex) {
    return IsLanguageIndex(languageIndex) ? languageIndex * kLanguageOffsetStep : 0;
}

int SetLanguage(int langue) {
    const int index = LanguageIndexFromLangue(langue);
    g_nLangOffset = LanguageOffsetOf(index);
    return index;
}

std::string LocalColumnSuffix(int languageIndex) {
    // An index out of range would name a column that does not exist; fall back to French.
    const int index = IsLanguageIndex(languageIndex) ? languageIndex : kFrenchLanguage;
    // Index 2 gives "_3".
    return "_" + std::to_string(index + 1);
}

const char* CentralColumnSuffix(int languageIndex) {
    static constexpr const char* kSuffixes[kLanguageCount] = {"FR", "EN", "DE", "SP", "IT"};
    return kSuffixes[IsLanguageIndex(languageIndex) ? languageIndex : kFrenchLanguage];
}

int CurrentLanguageIndex() {
    // The index comes back from the offset: 3000 / 1000 = 3, Spanish.
    const int index = g_nLangOffset / kLanguageOffsetStep;
    return IsLanguageIndex(index) ? index : kFrenchLanguage;
}

std::string LoadLangString(TextId id) {
    return LoadLangString(id, CurrentLanguageIndex());
}

std::string LoadLangString(TextId id, int languageIndex) {
    return MessageCatalogue::Instance().Text(id, languageIndex);
}

} // namespace ovl
