#pragma once

#include "cli/Command.h"

namespace ovl::cli {

// The notice of updated suppliers: its heading and rows when any supplier changed since the
// list was last acknowledged; --ack acknowledges it, as the notice's OK does.
class SupplierUpdatesCommand : public Command {
public:
    SupplierUpdatesCommand();
    void DeclareArguments(CLI::App& command) override;
    int Run(Console& console, Session& session) override;

private:
    bool m_bAcknowledge = false;
};

} // namespace ovl::cli
