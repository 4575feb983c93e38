/*
 * Holds the terms dialog's state and text handling, without any window code. The static helpers
 * turn a stored terms document into plain text or runs, treating it as RTF only when its opening
 * bytes say so. The event handlers keep the two check boxes and the Accept button in step, and the
 * Accept and Refuse handlers record the outcome in the settings. MakeAboutLines builds the about
 * box's texts.
 */
#include "presenters/ConditionsDlg.h"

#include "core/RtfText.h"
#include "core/SettingsKeys.h"
#include "core/TermsDocuments.h"
#include "platform/SettingsStore.h"

#include <cctype>

namespace ovl::ui {

bool CConditionsDlg::IsRichText(const std::string& bytes) {
    static const char kRtf[] = "{\\rtf";
    // A buffer of exactly "{\rtf" and nothing more is not rich text.
    if (bytes.size() <= 5)
        return false;
    for (std::size_t i = 0; i < 5; ++i)
        if (std::tolower(static_cast<unsigned char>(bytes[i])) != kRtf[i])
            return false;
    return true;
}

std::string CConditionsDlg::ShownText(const std::string& bytes) {
    return IsRichText(bytes) ? RtfToPlainText(bytes) : bytes;
}

std::string CConditionsDlg::DocumentText(int languageIndex) {
    return ShownText(TermsRtf(languageIndex));
}

std::vector<RtfRun> CConditionsDlg::ShownRuns(const std::string& bytes) {
    if (IsRichText(bytes))
        return RtfToRuns(bytes);
    // An empty non-RTF buffer gives no runs rather than one empty run.
    if (bytes.empty())
        return {};
    return {RtfRun{bytes, false}};
}

std::vector<RtfRun> CConditionsDlg::DocumentRuns(int languageIndex) {
    return ShownRuns(TermsRtf(languageIndex));
}

void CConditionsDlg::OnInitDialog() {
    if (m_bAlreadyAccepted) {
        // In review mode both boxes come checked, so Accept is enabled from the start.
        m_bCommitment = m_bAcceptance = true;
        m_bAcceptEnabled = true;
    }
}

void CConditionsDlg::OnCheckBoxClicked(bool commitmentChecked, bool acceptanceChecked) {
    m_bCommitment = commitmentChecked;
    m_bAcceptance = acceptanceChecked;
    m_bAcceptEnabled = m_bCommitment && m_bAcceptance;
}

void CConditionsDlg::OnAccept() {
    m_settings.WriteInt(keys::kConfigSection, keys::kConditionsAccepted, 1);
}

void CConditionsDlg::OnRefuse() {
    m_settings.WriteInt(keys::kConfigSection, keys::kConditionsAccepted, 0);
}

AboutLines MakeAboutLines(const std::string& productVersion, const std::string& fileVersion,
                          const std::string& serverName, bool remoteDesktop, int databaseType) {
    AboutLines lines;
    // The space before the version is a no-break space.
    lines.productLine = "OVLNutriImport, version\xA0" + productVersion + " release";
    lines.buildLine = "Build, version " + fileVersion;
    lines.serverLine = "Serveur : " + serverName;
    // Remote desktop with type 0 gives "RDS on SQL Server"; without remote desktop, type 0 gives "
    // on SQL Server" with its leading space; any other type without remote desktop gives an empty
    // line.
    lines.databaseLine = std::string(remoteDesktop ? "RDS" : "") +
                         (databaseType == 0 ? " on SQL Server" : "");
    return lines;
}

} // namespace ovl::ui
