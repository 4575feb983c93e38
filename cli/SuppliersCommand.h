#pragma once

#include "cli/Command.h"

#include <string>

namespace ovl::cli {

// The list of the supplier selection: the enabled suppliers whose name holds the filter, in
// cache order, each with its stored selection and its last update.
class SuppliersCommand : public Command {
public:
    SuppliersCommand();
    void DeclareArguments(CLI::App& command) override;
    int Run(Console& console, Session& session) override;

private:
    std::string m_strFilter;
};

} // namespace ovl::cli
