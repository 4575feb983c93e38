#pragma once

// The driver manager's C interface: unixODBC on Linux, odbc32 on Windows, where its headers
// need the Windows types first. The calls used are the plain (ANSI) ones: text stays code
// page 1252 bytes down to the driver.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>
