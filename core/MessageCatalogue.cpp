/*
 * Builds once, on the first call to Instance, two maps of code page 1252 texts from the UTF-8
 * tables: numbered texts keyed by id plus language offset, and unnumbered ones keyed by TextId
 * with one slot per language. Text picks the map by the id's number; Find and Ids read the
 * numbered map only. A missing text yields one shared empty string, so each returned reference
 * stays valid.
 */
#include "core/MessageCatalogue.h"

#include "core/Language.h"
#include "platform/TextConvert.h"

namespace ovl {

namespace {

int NumberOf(TextId id) {
    return static_cast<int>(id);
}

// An index outside 0..4 counts as French.
size_t KnownLanguage(int languageIndex) {
    return static_cast<size_t>(
        languageIndex >= 0 && languageIndex < kLanguageCount ? languageIndex : kFrenchLanguage);
}

bool IsFixedText(TextId id) {
    return id == TextId::RegistryErrorHklm || id == TextId::RegistryErrorHkcu;
}

} // namespace

const MessageCatalogue& MessageCatalogue::Instance() {
    // A function-local static, built on the first call; C++11 makes that initialisation
    // thread-safe.
    static const MessageCatalogue catalogue;
    return catalogue;
}

MessageCatalogue::MessageCatalogue() {
    for (const Entry& entry : Entries()) {
        for (int language = 0; language < kLanguageCount; ++language) {
            // French id 7 in English lands under 1007; emplace leaves a key already held
            // untouched, so the first table to use a key keeps it.
            m_texts.emplace(NumberOf(entry.id) + LanguageOffsetOf(language),
                            text::Utf8ToCp1252(entry.texts[language]));
        }
    }
    for (const FixedText& fixed : FixedTexts())
        m_texts.emplace(NumberOf(fixed.id), text::Utf8ToCp1252(fixed.text));
    for (const Entry& entry : UnnumberedEntries()) {
        auto& texts = m_unnumbered[entry.id];
        for (int language = 0; language < kLanguageCount; ++language)
            texts[static_cast<size_t>(language)] = text::Utf8ToCp1252(entry.texts[language]);
    }
}

const std::string& MessageCatalogue::Text(TextId id, int languageIndex) const {
    static const std::string kNone;
    // Ids from kFirstUnnumberedText on never reach the numbered map.
    if (NumberOf(id) >= kFirstUnnumberedText) {
        const auto found = m_unnumbered.find(id);
        return found == m_unnumbered.end() ? kNone : found->second[KnownLanguage(languageIndex)];
    }
    // The registry texts exist once; shifting them would show another language's title.
    const int number =
        IsFixedText(id) ? NumberOf(id) : NumberOf(id) + LanguageOffsetOf(languageIndex);
    const std::string* text = Find(number);
    return text ? *text : kNone;
}

const std::string* MessageCatalogue::Find(int id) const {
    const auto found = m_texts.find(id);
    return found == m_texts.end() ? nullptr : &found->second;
}

std::vector<int> MessageCatalogue::Ids() const {
    std::vector<int> ids;
    ids.reserve(m_texts.size());
    for (const auto& [id, text] : m_texts)
        ids.push_back(id);
    return ids;
}

} // namespace ovl
