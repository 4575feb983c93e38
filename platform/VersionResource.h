#pragma once

#include <string>

namespace ovl {

// The product and file versions ("1.3.0.12") of the running program, read from its version
// resource on Windows. False where there is none (elsewhere, or a program built without it).
bool ReadProgramVersions(std::string& product, std::string& file);

} // namespace ovl
