#!/usr/bin/env bash
# Builds the Windows installer from a Windows build:
#   scripts/build-msi.sh BUILD_DIR [OUTPUT.msi] [VERSION]
# VERSION defaults to the project's; the test command gives a later one to try an upgrade.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
version=${3:-$(sed -n 's/^project(ovlnutriimport VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")}
output=${2:-$build/ovlnutriimport-$version.msi}
for program in ovlnutriimport.exe ovlnutriimport.com; do
    [ -f "$build/cli/$program" ] || { echo "missing $build/cli/$program: build for Windows first" >&2; exit 1; }
done
# The programs without their debugging symbols.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
for program in ovlnutriimport.exe ovlnutriimport.com; do
    x86_64-w64-mingw32-strip -o "$staging/$program" "$build/cli/$program"
done
wixl -a x64 -D Version="$version" -D BinDir="$staging" \
     -D IconFile="$root/gui/resources/ovlnutriimport.ico" \
     -o "$output" "$root/packaging/ovlnutriimport.wxs"
echo "$output"
