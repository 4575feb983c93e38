#pragma once

#include <string>
#include <vector>

namespace ovl {

// The text of an RTF document as plain code page 1252 bytes, for output where no rich-text
// control is at hand. Paragraph and line breaks become line feeds, tabs stay tabs; fonts,
// colours, styles, document information, pictures and other destinations are dropped.
// Malformed input (unbalanced braces, a truncated escape) gives what could be read.
std::string RtfToPlainText(const std::string& rtf);

// A stretch of that text in one weight.
struct RtfRun {
    std::string text;
    bool bold = false;

    bool operator==(const RtfRun&) const = default;
};

// The same text cut where bold (\b, \b0, \plain, group ends) switches on or off, for a
// control that shows the document's stress. Adjacent runs differ in weight; their texts
// joined are RtfToPlainText.
std::vector<RtfRun> RtfToRuns(const std::string& rtf);

} // namespace ovl
