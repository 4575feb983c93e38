#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent and non-interactive.
# The Windows program is 32-bit, as the kitchens' data sources and registry keys are: its
# compilers, wine's 32-bit half and the host's 32-bit ODBC stack come from the i386 architecture.
set -euo pipefail

packages=(
  g++ cmake make pkg-config git
  # A faster linker for the test builds.
  mold
  unixodbc unixodbc-dev odbc-mariadb libsqliteodbc sqlite3
  mariadb-server mariadb-client
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev
  # The fuzz targets: clang, its libFuzzer and sanitizer runtimes, and the symbolizer that
  # names the functions of a crash's stack.
  clang libclang-rt-14-dev llvm-14
  libwxgtk3.2-dev
  # The window's tests and screenshots: a virtual display, the dialog font, a screen grabber.
  xvfb xauth fonts-dejavu-core imagemagick
  # The icons of the message boxes and the tooltips (warning, error, information, question):
  # GTK takes them from the icon theme and shows none without one.
  adwaita-icon-theme hicolor-icon-theme
  # The Windows build: the 32-bit mingw-w64 compilers with posix threads, zlib for wxWidgets,
  # the sources of GoogleTest; wine with its 32-bit half to run the tests and the installer in
  # a 64-bit prefix (WoW64), wine's own fonts; wixl to make the installer; dpkg-dev for
  # apt-get source.
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  mingw-w64-i686-dev libz-mingw-w64-dev googletest dpkg-dev
  wine wine64 wine32:i386 fonts-wine wixl msitools
  # The host's 32-bit driver manager and SQLite driver, which wine's 32-bit odbc32 loads.
  # They install beside the 64-bit ones; the 32-bit MariaDB driver cannot (see below).
  libodbc2:i386 libodbcinst2:i386 libsqliteodbc:i386
)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  # The server package would try to start a system-wide service; the tests run their own.
  # A policy file that was already there is left as it was.
  made_policy=false
  if [ ! -e /usr/sbin/policy-rc.d ]; then
      echo 'exit 101' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null && $SUDO chmod +x /usr/sbin/policy-rc.d
      made_policy=true
  fi
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  if [ "$made_policy" = true ]; then
      $SUDO rm -f /usr/sbin/policy-rc.d
  fi
fi

# The 32-bit MariaDB driver conflicts with the 64-bit package, which the Linux build needs: it
# is unpacked outside dpkg, into a folder of its own keyed by its version, and named by path
# in the Windows build's driver file (cmake/OdbcConfig.cmake). Its libraries (libmariadb3,
# libodbcinst2) install beside the 64-bit ones.
maodbc_version=$(dpkg-query -W -f='${Version}' odbc-mariadb)
maodbc_dir=/opt/ovlnutriimport/odbc-mariadb-i386-${maodbc_version//[:+~]/_}
if [ ! -f "$maodbc_dir/.complete" ]; then
  dpkg-query -W -f='${Status}' libmariadb3:i386 2>/dev/null | grep -q 'install ok installed' \
      || $SUDO apt-get install -y -qq --no-install-recommends libmariadb3:i386
  work=$(mktemp -d)
  # apt's download user must be able to write there.
  chmod 755 "$work"
  [ "$(id -u)" -ne 0 ] || chown _apt "$work" 2>/dev/null || true
  (cd "$work" && apt-get download -qq "odbc-mariadb:i386=$maodbc_version")
  $SUDO rm -rf "$maodbc_dir"
  $SUDO mkdir -p "$maodbc_dir"
  $SUDO dpkg-deb -x "$work"/odbc-mariadb_*_i386.deb "$maodbc_dir"
  $SUDO touch "$maodbc_dir/.complete"
  rm -rf "$work"
fi
