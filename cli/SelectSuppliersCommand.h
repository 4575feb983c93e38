#pragma once

#include "cli/Command.h"

#include <cstdint>
#include <vector>

namespace ovl {
class SupplierActions;
}

namespace ovl::cli {

// The OK of the supplier selection with exactly the given suppliers ticked: the stored
// selection replaced, the strict filter setting written, the first selection marked done.
class SelectSuppliersCommand : public Command {
public:
    SelectSuppliersCommand();
    void DeclareArguments(CLI::App& command) override;
    int Run(Console& console, Session& session) override;

private:
    // The strict filter to store: the switch given, otherwise the stored setting.
    bool StrictFilter(const SupplierActions& suppliers) const;

    std::vector<std::int32_t> m_ids;
    bool m_bStrict = false;
    bool m_bNoStrict = false;
};

} // namespace ovl::cli
