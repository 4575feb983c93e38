#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test twice: in the normal build and in the
# AddressSanitizer/UndefinedBehaviorSanitizer build. CTest starts the throwaway MariaDB server
# before the tests that need it and stops it after them. Then the fuzz targets, built with
# clang, each run briefly over a copy of their seed corpus. Then the Windows build, cross-built
# with mingw-w64: its tests under wine, and its installer installed, run and removed under wine.
# Each stage prints its time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

bash "$root/scripts/install-deps.sh"

run_suite() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure --timeout 600 -j"$jobs")
    # dialect.LocalStatements passed; ctest keeps a passing test's output to itself, so the
    # count of local statements it checked is printed again here.
    if [ -x "$dir/tests/dialect_check" ]; then
        "$dir/tests/dialect_check" "$dir/statements"
    fi
}

# Full stacks on allocation, so that leaks held by ODBC drivers are recognised by their module.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

stage() {
    echo "== $1"
    stage_start=$SECONDS
}
stage_end() {
    echo "== $1: $((SECONDS - stage_start)) s"
}

stage "sanitizer build (ASan + UBSan)"
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DOVL_SANITIZE=ON
stage_end "sanitizer build and tests"
stage "normal build"
run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
stage_end "normal build and tests"
stage "fuzz targets (clang, libFuzzer)"
run_suite "$root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVL_FUZZ=ON
stage_end "fuzz build and runs"

stage "wxWidgets for Windows (built once per machine, then cached)"
wx=$(bash "$root/scripts/build-wx-windows.sh")
stage_end "wxWidgets for Windows"
stage "Windows build (mingw-w64), tests under wine"
windows=$root/build-windows
cmake -S "$root" -B "$windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DwxWidgets_CONFIG_EXECUTABLE="$wx/bin/wx-config" \
      -DwxWidgets_CONFIG_OPTIONS=--static >/dev/null
cmake --build "$windows" -j"$jobs"
bash "$root/scripts/wine-prefix.sh" start "$windows"
trap 'bash "$root/scripts/wine-prefix.sh" stop "$windows"' EXIT
# Now and then a test process under wine ends at its start, before the test program prints a
# line (seen once in CI: 0.02 s, no output). A failed test is run a second time here, and only
# here; its first failure stays in the log above.
(cd "$windows" && ctest --output-on-failure --timeout 600 -j"$jobs" --repeat until-pass:2)
stage_end "Windows build and tests under wine"
stage "Windows installer: install, run, upgrade, uninstall under wine"
bash "$root/scripts/test-msi.sh" "$windows"
stage_end "Windows installer"
