# Cross-building for 32-bit Windows with mingw-w64 on Debian:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DwxWidgets_CONFIG_EXECUTABLE=<wxWidgets for Windows>/bin/wx-config
# 32-bit, as the kitchen software is: a 32-bit program opening SOFTWARE\Varnel\... is sent to
# the 32-bit view of the registry where that software writes its keys, and only a 32-bit
# program may open the data sources of its 32-bit drivers (Access's among them).
# The posix-thread compilers: the win32 thread model has no std::thread or std::mutex.
# Everything is linked statically, so the program needs no DLL of the compiler beside it.
# Test programs run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(OVL_MINGW_TRIPLE i686-w64-mingw32)

set(CMAKE_C_COMPILER ${OVL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OVL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OVL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OVL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Large-address-aware: on 64-bit Windows the program then has 4 GB of address space rather
# than 2, room for the product cache of a large central database.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--large-address-aware")

# wine64 is not on the PATH of Debian 12. It runs 32-bit programs too: in its 64-bit prefix
# they run through WoW64, as on the kitchens' 64-bit Windows.
find_program(OVL_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)

# -O2, as the Linux build: GCC 12's -O3 reports a false overlap in std::string (-Wrestrict).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
