/*
 * Answers whether Windows is a server edition through two version checks against one filled-in
 * structure and its condition mask; other platforms always answer false.
 */
#include "platform/ServerEdition.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace ovl {

#ifdef _WIN32

bool IsServerEdition() {
    OSVERSIONINFOEXW wanted{};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = 5;
    wanted.dwMinorVersion = 0;
    wanted.wServicePackMajor = 0;
    wanted.wServicePackMinor = 0;
    wanted.wProductType = VER_NT_WORKSTATION;
    DWORDLONG condition = 0;
    condition = VerSetConditionMask(condition, VER_MAJORVERSION, VER_GREATER_EQUAL);
    condition = VerSetConditionMask(condition, VER_MINORVERSION, VER_GREATER_EQUAL);
    condition = VerSetConditionMask(condition, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    condition = VerSetConditionMask(condition, VER_SERVICEPACKMINOR, VER_GREATER_EQUAL);
    condition = VerSetConditionMask(condition, VER_PRODUCT_TYPE, VER_EQUAL);
    const DWORD fields = VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR |
                         VER_SERVICEPACKMINOR;
    // The version must reach 5.0; the product type must then be anything but a workstation.
    if (!VerifyVersionInfoW(&wanted, fields, condition))
        return false;
    // This check compares only the product type, which the first call left out, and fails when the
    // product type is not a workstation.
    return !VerifyVersionInfoW(&wanted, VER_PRODUCT_TYPE, condition);
}

#else

bool IsServerEdition() {
    return false;
}

#endif

} // namespace ovl
