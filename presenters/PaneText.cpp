/*
 * Builds the coloured text of a read-only pane: MakeValuesPaneContent copies the text, colours
 * each case-insensitive occurrence of the not-communicated marker in red, then rewrites each "0--"
 * as "---" with its own red run. Runs are appended to content.runs in the order they are found,
 * and neither pass removes a run.
 */
#include "presenters/PaneText.h"

#include "core/Language.h"

namespace ovl::ui {

namespace {

const Colour kRed = Colour::Rgb(255, 0, 0);

// Lower case in code page 1252: ASCII, the accented letters 0xC0-0xDE (but the multiplication
// sign), and the few capitals of the 0x80 row.
unsigned char FoldCase(unsigned char c) {
    // Example: 'É' (0xC9) folds to 0xE9, while 0xD7 is left out of the range and stays as it is.
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    // The capitals of the 0x80 row sit 0x10 below their lower case (0x8A folds to 0x9A); 0x9F is
    // the one exception and maps to 0xFF.
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

// Precondition: at + marker.size() <= text.size(). The loop bound in SetTextHighlighting keeps
// this true, since no bounds check is made here.
bool MatchesAt(const std::string& text, std::size_t at, const std::string& marker) {
    for (std::size_t i = 0; i < marker.size(); ++i)
        if (FoldCase(static_cast<unsigned char>(text[at + i])) !=
            FoldCase(static_cast<unsigned char>(marker[i])))
            return false;
    return true;
}

} // namespace

void SetTextHighlighting(PaneContent& content, const std::string& marker, const Colour& colour) {
    if (marker.empty())
        return;
    const std::string& text = content.text;
    for (std::size_t at = 0; at + marker.size() <= text.size();) {
        if (MatchesAt(text, at, marker)) {
            content.runs.push_back({at, marker.size(), colour});
            // Jumping past a match keeps runs from overlapping: the marker "aa" in "aaa" gives one
            // run at 0 and none at 1.
            at += marker.size();
        } else {
            ++at;
        }
    }
}

void MarkMissingValues(PaneContent& content) {
    static const std::string kMissing = "0--";
    // Each search restarts after the replaced text. Example: "10--5" becomes "1---5" with a red
    // run at offset 1, length 3.
    for (std::size_t at = content.text.find(kMissing); at != std::string::npos;
         at = content.text.find(kMissing, at + kMissing.size())) {
        content.text.replace(at, kMissing.size(), "---");
        content.runs.push_back({at, kMissing.size(), kRed});
    }
}

PaneContent MakeValuesPaneContent(const std::string& text) {
    PaneContent content{text, {}};
    // The marker runs are recorded first; the later replacement keeps the text length, so their
    // offsets stay valid.
    SetTextHighlighting(content, LoadLangString(TextId::NotCommunicated), kRed);
    MarkMissingValues(content);
    return content;
}

} // namespace ovl::ui
