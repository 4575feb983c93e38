#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/TextId.h"

namespace ovl {

// The interface texts in five languages, converted once to code page 1252. A numbered text of
// French id n is held under n, and under n + 1000, n + 2000, n + 3000 and n + 4000 for
// English, German, Spanish and Italian; ids 1000 and 1001 stand alone. The program's own
// texts (TextId from kFirstUnnumberedText on) are held apart and have no number.
class MessageCatalogue {
public:
    static const MessageCatalogue& Instance();

    // The text of a name in a language (an index outside 0..4 counts as French), or an empty
    // text when the catalogue has none.
    const std::string& Text(TextId id, int languageIndex) const;

    // The numbered text of an absolute id, or null when the catalogue has none.
    const std::string* Find(int id) const;

    // Every numbered id held, ascending.
    std::vector<int> Ids() const;

private:
    // One text in all five languages, UTF-8, in language index order.
    struct Entry {
        TextId id;
        std::array<const char*, kLanguageCount> texts;
    };
    // A text outside the language scheme, UTF-8.
    struct FixedText {
        TextId id;
        const char* text;
    };

    MessageCatalogue();

    static std::span<const Entry> Entries();
    static std::span<const Entry> UnnumberedEntries();
    static std::span<const FixedText> FixedTexts();

    std::map<int, std::string> m_texts;
    std::map<TextId, std::array<std::string, kLanguageCount>> m_unnumbered;
};

} // namespace ovl
