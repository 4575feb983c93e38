#pragma once

#include <string>
#include <vector>

namespace ovl::test {

// Texts that break SQL written by pasting: every text field of the program must take each of
// them as plain text. Code page 1252 bytes, as the program holds text.
struct HostileText {
    const char* what;
    std::string text;
};

inline const std::vector<HostileText>& HostileTexts() {
    static const std::vector<HostileText> texts = {
        {"quote", "O'Brien l'huile"},
        {"double quote", "le \"vrai\" beurre"},
        {"percent signs", "100% pur %% %039 %d"},
        {"like wildcards", "a_b%c"},
        {"backslashes", "C:\\temp\\ fin\\"},
        {"semicolon", "a'; DELETE FROM Ingredients; --"},
        {"comment marks", "x -- y /* z */ #w"},
        {"high bytes", "cr\xE8me br\xFBl\xE9" "e \x80 \x9C \xFF"},
        {"300 characters", std::string(100, 'a') + std::string(100, '\'') + std::string(100, '%')},
    };
    return texts;
}

} // namespace ovl::test
