#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test twice: in the
# AddressSanitizer/UndefinedBehaviorSanitizer build and in the normal build. CTest starts the
# throwaway MariaDB server before the tests that need it and stops it after them. Then the fuzz
# targets, built with clang, each run briefly over a copy of their seed corpus. Then the
# Windows build (32-bit), cross-built with mingw-w64: its tests under wine, and its installer
# installed, run and removed under wine. Each stage prints its time.
#
# wxWidgets for Windows is built once per machine and cached. On a machine without the cache it
# is built in the background, at the lowest priority, while the Linux stages run: their tests
# leave the processors idle much of the time (waiting on the database server, the display and
# the disk), and the build takes that time instead of a stage of its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
# Tests spend most of their time waiting on the database server, the display or wine, not on
# the processors (a normal build's suite: about 50 s of processor time in 220 s at -j2): twice
# as many run at once as there are processors. Under wine the window tests run alone
# (RUN_SERIAL), since simulated input there goes astray under load.
test_jobs=$((2 * jobs))

stage() {
    echo "== $1"
    stage_start=$SECONDS
}
stage_end() {
    echo "== $1: $((SECONDS - stage_start)) s"
}

stage "installing packages"
bash "$root/scripts/install-deps.sh"
stage_end "packages"

wx_log=$(mktemp)
wx_prefix=$(mktemp)
wx_took=$(mktemp)
(
    started=$SECONDS
    status=0
    nice -n 19 bash "$root/scripts/build-wx-windows.sh" >"$wx_prefix" 2>"$wx_log" || status=$?
    echo "$((SECONDS - started))" >"$wx_took"
    exit $status
) &
wx_pid=$!
# Whatever ends this script ends the background build with it.
trap 'kill "$wx_pid" 2>/dev/null || true' EXIT

run_suite() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure --timeout 600 -j"${SUITE_JOBS:-$test_jobs}")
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

stage "sanitizer build (ASan + UBSan)"
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DOVL_SANITIZE=ON
stage_end "sanitizer build and tests"
stage "normal build"
run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
stage_end "normal build and tests"
stage "fuzz targets (clang, libFuzzer)"
# The fuzz runs keep the processors busy: one a processor.
SUITE_JOBS=$jobs run_suite "$root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVL_FUZZ=ON
stage_end "fuzz build and runs"

stage "wxWidgets for Windows (built once per machine, then cached; started in the background)"
if ! wait "$wx_pid"; then
    cat "$wx_log" >&2
    echo "error: wxWidgets for Windows did not build" >&2
    exit 1
fi
trap - EXIT
wx=$(cat "$wx_prefix")
if grep -q 'building into' "$wx_log"; then
    echo "built in the background in $(cat "$wx_took") s, beside the stages above"
else
    echo "cached: $wx"
fi
rm -f "$wx_log" "$wx_prefix" "$wx_took"
stage_end "waiting for wxWidgets for Windows"

stage "Windows build (mingw-w64, 32-bit), tests under wine"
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
(cd "$windows" && ctest --output-on-failure --timeout 600 -j"$test_jobs" --repeat until-pass:2)
stage_end "Windows build and tests under wine"
stage "Windows installer: install, run, upgrade, uninstall under wine"
bash "$root/scripts/test-msi.sh" "$windows"
stage_end "Windows installer"
