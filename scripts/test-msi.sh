#!/usr/bin/env bash
# The Windows installer as a kitchen uses it, under wine, in the Windows build's prefix:
#   scripts/test-msi.sh BUILD_DIR
# Builds the package twice (this version and a later one), installs the first, checks the
# program, its Start-menu shortcut and its entry among the installed programs, runs the
# installed program on the demo databases (terms accepted, then `status`), upgrades to the
# later one, then uninstalls it: the program is gone, the user's settings stay.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:?usage: test-msi.sh BUILD_DIR}" && pwd)
run=("$build/wine-run.sh")
export WINEPREFIX=${WINEPREFIX:-$build/wine}
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files (x86)/Brodaine/ovlnutriimport"
program='C:\Program Files (x86)\Brodaine\ovlnutriimport\ovlnutriimport.com'
settings_key='HKCU\Software\Brodaine\Ovl VNS database Importer\ovlnutriimport\Config'

fail() { echo "FAILED: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

version=$(sed -n 's/^project(ovlnutriimport VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
# Windows Installer compares the first three fields of a version only: a later package must
# change one of them to replace an earlier one.
IFS=. read -r major minor patch tweak <<<"$version"
later=$major.$minor.$((patch + 1)).$tweak
packages=$(mktemp -d)
trap 'rm -rf "$packages"' EXIT
bash "$root/scripts/build-msi.sh" "$build" "$packages/first.msi" "$version" >/dev/null
bash "$root/scripts/build-msi.sh" "$build" "$packages/later.msi" "$later" >/dev/null
pass "packages $version and $later built with wixl"

# The demo databases, as the kitchen's two data sources: the local one behind DSN=OVL (the
# build's data-source file), the central one named by OVLNUTRI_CENTRAL.
bash "$root/scripts/load-demo.sh" "$build" >/dev/null
export OVLNUTRI_CENTRAL="DRIVER={SQLite3};Database=$build/demo/central.db;"
export ODBCINI=$build/odbc/odbc.ini
"${run[@]}" reg delete "${settings_key%\\Config}" /f >/dev/null 2>&1 || true

installer() { (cd "$packages" && "${run[@]}" msiexec "$@" >/dev/null 2>&1); }
installed_program() { "${run[@]}" "$program" "$@"; }
# A 32-bit package: its entries are in the 32-bit view of the machine hive.
uninstall_entry() {
    "${run[@]}" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:32 2>/dev/null |
        tr -d '\r' | grep -c 'DisplayName.*ovlnutriimport' || true
}
stored_terms() {
    "${run[@]}" reg query "$settings_key" /v "Conditions Accepted" 2>/dev/null | tr -d '\r' |
        grep -o 'REG_DWORD.*' || true
}

# A prefix used before may hold a copy installed by an earlier run: start without it.
leftovers=$("${run[@]}" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:32 2>/dev/null |
    tr -d '\r' | awk '/^HKEY/ { key = $0 } /DisplayName.*ovlnutriimport/ { sub(/.*\\/, "", key); print key }')
for product in $leftovers; do
    installer /x "$product" /qn || true
done

installer /i first.msi /qn || fail "msiexec /i first.msi"
[ -f "$installed/ovlnutriimport.exe" ] && [ -f "$installed/ovlnutriimport.com" ] ||
    fail "the programs are not in Program Files"
find "$drive_c" -iname 'ovlnutriimport.lnk' -path '*Start Menu*' | grep -q . ||
    fail "no Start-menu shortcut"
[ "$(uninstall_entry)" -ge 1 ] || fail "no entry among the installed programs"
shortcut_value() {
    "${run[@]}" reg query 'HKLM\Software\Brodaine\Ovl VNS database Importer\Installer' \
        /v 'Start menu shortcut' "$@" >/dev/null 2>&1
}
shortcut_value /reg:32 || fail "the package's registry value is not in the 32-bit view"
! shortcut_value /reg:64 || fail "the package wrote its registry value into the 64-bit view"
pass "installed: both programs in Program Files (x86), the Start-menu shortcut, the uninstaller entry, the package's registry value in the 32-bit view"

installed_program accept-terms --yes >/dev/null || fail "accept-terms --yes"
[ "$(stored_terms)" = "REG_DWORD    0x1" ] || fail "the terms acceptance is not a DWORD in $settings_key"
installed_program status >"$packages/status" || fail "status exited with $?: $(cat "$packages/status")"
grep -q "$version" "$packages/status" || fail "status does not show version $version: $(cat "$packages/status")"
pass "the installed program ran: terms accepted into the registry, status $(grep -c . "$packages/status") lines, version $version"

installed_version() {
    "${run[@]}" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:32 2>/dev/null |
        tr -d '\r' | awk '/^HKEY/ { key = $0 } /DisplayName.*ovlnutriimport/ { found[key] = 1 }
                          /DisplayVersion/ { version[key] = $NF }
                          END { for (k in found) print version[k] }'
}
installer /i later.msi /qn || fail "msiexec /i later.msi"
[ "$(installed_version)" = "$later" ] || fail "the upgrade did not replace $version: $(installed_version)"
installed_program status >"$packages/status" || fail "status after the upgrade"
[ "$(stored_terms)" = "REG_DWORD    0x1" ] || fail "the upgrade lost the user's settings"
[ "$(uninstall_entry)" -eq 1 ] || fail "the upgrade left two entries"
pass "upgraded to $later: one entry, the settings kept"

installer /x later.msi /qn || fail "msiexec /x later.msi"
[ ! -e "$installed/ovlnutriimport.exe" ] && [ ! -e "$installed/ovlnutriimport.com" ] ||
    fail "the programs are still there after the uninstall"
! find "$drive_c" -iname 'ovlnutriimport.lnk' | grep -q . || fail "the shortcut is still there"
[ "$(uninstall_entry)" -eq 0 ] || fail "the uninstaller entry is still there"
[ "$(stored_terms)" = "REG_DWORD    0x1" ] || fail "the uninstall removed the user's settings"
pass "uninstalled: programs, shortcut and entry gone, the user's settings kept"
