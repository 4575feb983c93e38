/*
 * Sends an error report on a reference product, taken from the TEXT argument or from a UTF-8 file.
 * It first checks that the product exists, that a supplier account exists and that no report was
 * sent on the product before. ReportText converts a file to code page 1252, drops its final line
 * break and turns every bare LF into CR LF, and Run checks the result's length before SendReport.
 * Any failed check prints to stderr and gives the failing exit code with nothing sent.
 */
#include "cli/ReportCommand.h"

#include "cli/Arguments.h"
#include "cli/ExitCode.h"
#include "cli/Session.h"
#include "core/NotFound.h"
#include "platform/TextConvert.h"
#include "suppliers/ErrorReports.h"
#include "suppliers/SupplierChoice.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iterator>

namespace ovl::cli {

namespace {

// The window's multi-line field holds its line breaks as CR LF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A LF already preceded by CR is kept as it is, so CR LF is never doubled: "a\nb" becomes
        // "a\r\nb", while "a\r\nb" stays the same.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// An editor ends a file with a line break that nobody typed as part of the report.
std::string WithoutFinalLineBreak(std::string text) {
    // Only one break is removed, LF and then CR: "text\r\n" and "text\n" both lose it, while
    // "text\n\n" keeps one LF.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

} // namespace

ReportCommand::ReportCommand()
    : Command("report", "PRODUCT_ID (TEXT | --file FILE)",
              "Sends an error report on a reference product (5 to 1024 characters), or shows the "
              "report this installation already sent on it.",
              " (PRODUCT_ID a whole number; TEXT or --file, not both)") {}

void ReportCommand::DeclareArguments(CLI::App& command) {
    AddIdArgument(command, "PRODUCT_ID", m_nProductId, "The reference product")->required();
    CLI::Option* text =
        command.add_option("TEXT", m_strText, "The report; line breaks are stored as CR LF");
    CLI::Option* file =
        command.add_option("--file", m_strFile, "Reads the report from a UTF-8 file")
            ->type_name("FILE");
    text->excludes(file);
    // excludes() stops both sources being given, and this callback, run after parsing, stops
    // neither being given, so exactly one of the two holds the report.
    command.callback([text, file] {
        if (text->count() == 0 && file->count() == 0)
            throw CLI::RequiredError("TEXT or --file");
    });
}

std::optional<std::string> ReportCommand::ReportText(Console& console) const {
    // With no file name the report is the TEXT argument, changed only by making its line breaks CR
    // LF.
    if (m_strFile.empty())
        return WithCrLf(m_strText);
    std::ifstream file(m_strFile, std::ios::binary);
    if (!file) {
        console.ErrorLine("error: cannot read " + m_strFile);
        return std::nullopt;
    }
    // The file is read whole in binary mode, so its bytes, CR included, reach the checks
    // unchanged.
    const std::string utf8{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!text::FitsCp1252(utf8)) {
        console.ErrorLine("error: " + m_strFile +
                          " holds letters that the databases cannot store (code page 1252 has "
                          "no such characters), or is not UTF-8; nothing is sent");
        return std::nullopt;
    }
    // The final break is cut after conversion and before CR LF is added, so a file ending in LF or
    // CR LF ends with neither.
    return WithCrLf(WithoutFinalLineBreak(text::Utf8ToCp1252(utf8)));
}

int ReportCommand::Run(Console& console, Session& session) {
    // The product, the account and any earlier report are all checked before the report text is
    // read, so a file problem is only reported when a report could be sent.
    if (!session.Actions().HasProduct(m_nProductId)) {
        console.ErrorLine("error: " + NotFound::Product(m_nProductId).Text());
        return kExitFailed;
    }
    const SupplierActions& reports = session.Actions().Suppliers();
    if (!reports.HasAccount()) {
        console.ErrorLine("error: " + SupplierChoice::NoAccountMessage());
        return kExitFailed;
    }
    // An existing report is printed on stdout yet the run fails, so a script can tell that nothing
    // new was sent.
    if (const auto existing = reports.FindReport(m_nProductId)) {
        console.PrintLine(ErrorReports::ShownText(*existing));
        console.ErrorLine("error: this installation already reported the product " +
                          std::to_string(m_nProductId) + "; nothing is sent");
        return kExitFailed;
    }
    const std::optional<std::string> report = ReportText(console);
    if (!report)
        return kExitFailed;
    // The size counted is that of the code page 1252 text with CR LF, so each line break counts as
    // two characters; the message gives kMinExclusive + 1 as the lowest accepted length.
    if (!ErrorReports::IsSendable(*report)) {
        console.ErrorLine("error: a report holds " +
                          std::to_string(ErrorReports::kMinExclusive + 1) + " to " +
                          std::to_string(ErrorReports::kMaxLength) + " characters; this one has " +
                          std::to_string(report->size()));
        return kExitFailed;
    }
    // The report is stamped with the current time.
    reports.SendReport(m_nProductId, *report, db::DateTime::Now());
    console.PrintLine("report sent on the product " + std::to_string(m_nProductId));
    return kExitDone;
}

} // namespace ovl::cli
