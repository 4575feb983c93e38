#pragma once

#include <string>

// The names of the program's own settings, each written here once. The stored names are the
// ones earlier versions wrote, so they keep their abbreviations.
namespace ovl::keys {

// Sections
constexpr const char* kConfigSection = "Config";
constexpr const char* kMainColumnsSection = "Mainframe\\Tab cols";
constexpr const char* kSupplierSelectionColumnsSection = "Providers list\\Tab cols";
constexpr const char* kSupplierUpdatesSection = "Providers list info";
constexpr const char* kSupplierUpdatesColumnsSection = "Providers list info\\Tab cols";

// Values of "Config"
constexpr const char* kTestDatabase = "Test Database"; // the central endpoint selector
constexpr const char* kConditionsAccepted = "Conditions Accepted";
constexpr const char* kAccountId = "Account Id";
constexpr const char* kStrictSupplierFilter = "Strict Prov. Filter";
constexpr const char* kSupplierSelectionDone = "Prov. Selection Done";
constexpr const char* kSelectedBackground = "Selected Item BKColor";

// Values of "Mainframe\Tab cols"
constexpr const char* kReferenceSortKey = "Ref Tab Sort";
constexpr const char* kLocalSortKey = "Ovl Tab Sort";

inline std::string ReferenceColumnWidth(int column) {
    return "Ref Col Size " + std::to_string(column);
}

inline std::string LocalColumnWidth(int column) {
    return "Ovl Col Size " + std::to_string(column);
}

// Values of the two supplier dialogs' column sections
inline std::string SupplierColumnWidth(int column) {
    return "Width " + std::to_string(column);
}

// Value of "Providers list info": the day the user last acknowledged the updated suppliers
constexpr const char* kLastSupplierUpdate = "Last Prov Update";

} // namespace ovl::keys
