# Cross-building for 64-bit Windows with mingw-w64 on Debian:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DwxWidgets_CONFIG_EXECUTABLE=<wxWidgets for Windows>/bin/wx-config
# The posix-thread compilers: the win32 thread model has no std::thread or std::mutex.
# Everything is linked statically, so the program needs no DLL of the compiler beside it.
# Test programs run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(OVL_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${OVL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OVL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OVL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OVL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# wine64 is not on the PATH of Debian 12.
find_program(OVL_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)

# -O2, as the Linux build: GCC 12's -O3 reports a false overlap in std::string (-Wrestrict).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
