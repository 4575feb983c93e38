#!/usr/bin/env bash
# Makes a fresh wine prefix for one run of the Windows build's tests and leaves its
# wineserver running, so that each test starts in a fraction of a second:
#   scripts/wine-prefix.sh start BUILD_DIR    a new prefix in BUILD_DIR/wine, warmed
#   scripts/wine-prefix.sh stop BUILD_DIR     ends its wineserver
set -euo pipefail
action=$1
build=$(cd "$2" && pwd)
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

case $action in
start)
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # A server that stays: one started by a test would hold CTest's output pipe.
    "$wineserver" -p
    "$build/wine-run.sh" wineboot -i >/dev/null 2>&1
    # Without a window manager every window close waits 2 s for one: not managed, it does not.
    "$build/wine-run.sh" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
    # The window tests get a virtual desktop of the display's size (scripts/with-display.sh),
    # started with their own display: the prefix's default desktop belongs to whichever process
    # came first, here this script with no display at all, which leaves a 1024 x 768 screen
    # with nothing drawn or clicked past it. The desktop window also stands in for the missing
    # window manager: it activates the window, so that simulated keys reach it.
    "$build/wine-run.sh" reg add 'HKCU\Software\Wine\AppDefaults\gui_tests.exe\Explorer' \
        /v Desktop /t REG_SZ /d ovl-gui /f >/dev/null
    "$build/wine-run.sh" reg add 'HKCU\Software\Wine\Explorer\Desktops' \
        /v ovl-gui /t REG_SZ /d 1600x1200 /f >/dev/null
    # wine's own Tahoma for the dialog font, rather than a fallback.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    "$build/wine-run.sh" cmd /c exit 0 >/dev/null 2>&1
    ;;
stop)
    "$wineserver" -k 2>/dev/null || true
    ;;
*)
    echo "usage: $0 start|stop BUILD_DIR" >&2
    exit 2
    ;;
esac
