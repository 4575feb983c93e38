#!/usr/bin/env bash
# Runs the link benchmark by hand (not part of the tests): fills a throwaway MariaDB central
# database with N products (default 20,000) and the demo local database, then measures each
# action through a delaying proxy at one-way delays of 0, 10, 25 and 50 ms and at 25 ms with
# 10 Mbit/s.
#   bash scripts/bench-link.sh [PRODUCTS] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
products=${1:-20000}
build=${2:-"$root/build-bench"}

# A build tree given keeps its own options (its tests stay); a new one is made without tests.
if [[ -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DOVL_BUILD_BENCH=ON >/dev/null
else
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVL_BUILD_BENCH=ON \
        -DOVL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target link_bench ovl-demodata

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
XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$build" "$build/bench/link_bench" \
    "DRIVER={MySQL ODBC 8.0 ANSI Driver};SERVER=127.0.0.1;UID=ovltest;PWD=ovltest;DATABASE=ovllink;" \
    "$port"
