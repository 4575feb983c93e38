#!/usr/bin/env bash
# Builds the Windows installer from a Windows build:
#   scripts/build-msi.sh BUILD_DIR [OUTPUT.msi] [VERSION]
# VERSION defaults to the project's; the test command gives a later one to try an upgrade.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
version=${3:-$(sed -n 's/^project(ovlnutriimport VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")}
output=$(realpath -m "${2:-$build/ovlnutriimport-$version.msi}")
for program in ovlnutriimport.exe ovlnutriimport.com; do
    [ -f "$build/cli/$program" ] || { echo "missing $build/cli/$program: build for Windows first" >&2; exit 1; }
done
# The programs without their debugging symbols.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
for program in ovlnutriimport.exe ovlnutriimport.com; do
    i686-w64-mingw32-strip -o "$staging/$program" "$build/cli/$program"
done
# wixl finds the files by names relative to the description: all of them side by side.
cp "$root/gui/resources/ovlnutriimport.ico" "$root/packaging/ovlnutriimport.wxs" "$staging/"
(cd "$staging" && wixl -a x86 -D Version="$version" -D BinDir=. -D IconFile=ovlnutriimport.ico \
     -o package.msi ovlnutriimport.wxs)
mv "$staging/package.msi" "$output"
echo "$output"
