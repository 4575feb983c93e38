#!/usr/bin/env bash
# Runs the link benchmark by hand (not part of the tests): fills a throwaway MariaDB central
# database with N products (default 20,000) and the demo local database, then measures each
# action through a delaying proxy at one-way delays of 0, 10, 25 and 50 ms and at 25 ms with
# 10 Mbit/s, for the program before the round-trip work and for the program as it is, one link
# after the other in the same run: the same server, data, proxy and benchmark source for both.
# Last, a product click in the real window at 25 ms one way (50 ms round trip), photographed
# into docs/screenshots/fr-click-50ms.png.
#   bash scripts/bench-link.sh [PRODUCTS] [BUILD_DIR]
# The program before is built once from `git archive` of OVL_LINK_BEFORE (default 9cc38dd, the
# parent of the commit that cut the statement counts) under BUILD_DIR/link-before, and kept.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
products=${1:-20000}
build=${2:-"$root/build-bench"}
before=${OVL_LINK_BEFORE:-9cc38dd}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# A build tree given keeps its own options (its tests stay); a new one is made without tests.
if [[ -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DOVL_BUILD_BENCH=ON >/dev/null
else
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVL_BUILD_BENCH=ON \
        -DOVL_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target link_bench click_bench ovl-demodata

# The program before, with this tree's benchmark and proxy: only the program differs.
commit=$(git -C "$root" rev-parse "$before^{commit}")
old_src="$build/link-before/src"
old_build="$build/link-before/build"
if [[ "$(cat "$old_src/.commit" 2>/dev/null)" != "$commit" ]]; then
    rm -rf "$old_src" "$old_build"
    mkdir -p "$old_src"
    git -C "$root" archive "$commit" | tar -x -C "$old_src"
    echo "$commit" >"$old_src/.commit"
fi
cp "$root"/bench/{link_bench.cpp,DelayProxy.h,DelayProxy.cpp,LinkSupport.h,LinkSupport.cpp} \
    "$root"/bench/{BenchSupport.h,BenchSupport.cpp} "$old_src/bench/"
sed -i '/link_bench/d' "$old_src/bench/CMakeLists.txt"
printf '%s\n' 'add_executable(link_bench link_bench.cpp DelayProxy.cpp LinkSupport.cpp BenchSupport.cpp)' \
    'target_link_libraries(link_bench PRIVATE ovl_app)' >>"$old_src/bench/CMakeLists.txt"
cmake -S "$old_src" -B "$old_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVL_BUILD_BENCH=ON \
    -DOVL_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$old_build" -j"$(nproc)" --target link_bench

server="$build/linkdb"
bash "$root/scripts/testdb.sh" start "$server"
trap 'bash "$root/scripts/testdb.sh" stop "$server"' EXIT
port=$(cat "$server/port")
client=(mariadb --no-defaults -h127.0.0.1 -P"$port" -uovltest -povltest --default-character-set=latin1)

echo "filling the central database with $products products..."
"${client[@]}" -e "DROP DATABASE IF EXISTS ovllink; CREATE DATABASE ovllink CHARACTER SET latin1"
"${client[@]}" ovllink <"$root/db/central.mariadb.sql"
"$build/tools/ovl-demodata" --dialect mariadb --target central --products "$products" |
    "${client[@]}" ovllink

# The local demo database behind the "OVL" name, and settings with the terms accepted.
bash "$root/scripts/load-demo.sh" "$build" >/dev/null
config="$build/link-config"
mkdir -p "$config/Brodaine/Ovl VNS database Importer"
printf '[Config]\nConditions Accepted=1\nAccount Id=1\nProv. Selection Done=1\n[Providers list info]\nLast Prov Update=01/01/2099\n' \
    >"$config/Brodaine/Ovl VNS database Importer/ovlnutriimport.ini"
export ODBCSYSINI="$build/odbc" ODBCINI="$build/odbc/odbc.ini"
export XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$build"
connect="DRIVER={MySQL ODBC 8.0 ANSI Driver};SERVER=127.0.0.1;UID=ovltest;PWD=ovltest;DATABASE=ovllink;"

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2),"\
    "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo); before: ${commit:0:7}," \
    "after: $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet HEAD || echo ' with changes')"
rows_before="$build/link-before.rows"
rows_after="$build/link-after.rows"
: >"$rows_before"
: >"$rows_after"
for link in 0 1 2 3 4; do
    echo "link $link: before, then after..."
    "$old_build/bench/link_bench" "$connect" "$port" before "$link" >>"$rows_before"
    "$build/bench/link_bench" "$connect" "$port" after "$link" >>"$rows_after"
done
"$build/bench/link_bench" --table "$rows_before" "$rows_after"

echo
"$root/scripts/with-display.sh" "$build/bench/click_bench" "$connect" "$port" 25 \
    "$root/docs/screenshots/fr-click-50ms.png"
