#pragma once

namespace ovl {

// Whether the workstation runs a server edition of Windows, version 5.0 or later: a domain
// controller or a server rather than a workstation. Never elsewhere.
bool IsServerEdition();

} // namespace ovl
