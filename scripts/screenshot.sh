#!/usr/bin/env bash
# Makes docs/screenshot.png: the window's end-to-end test on the demo databases, photographed
# once a product, its detail, an ingredient and the comparison mark are shown.
# Usage: screenshot.sh [BUILD_DIR]
# The window tests photograph more when asked, each variable naming a PNG file: OVL_SUPPLIERS_,
# OVL_NOTICE_, OVL_REPORT_, OVL_RESTART_ and OVL_BUILD_SCREENSHOT (the dialogs, a window after
# a server restart, the status line during the background build), OVL_SORTED_ and
# OVL_TIP_SCREENSHOT (both lists sorted with a product and an ingredient shown, then the
# allergen tooltip), OVL_QUIT_ and OVL_LEGAL_SCREENSHOT (the quit and the legal sales names
# questions as real boxes over the window), OVL_TERMS_SCREENSHOT (the terms of use),
# OVL_CREATE_SCREENSHOT (the creation dialog as it opens), OVL_NEW_SEARCH_SCREENSHOT (a new
# search after the list was scrolled down, shown from its first row) and OVL_KEYS_SCREENSHOT
# (the legal sales names question with Alt held, its access keys underlined).
# OVL_SCREENSHOT_LANGUE=1..4 starts them in English, German, Spanish or Italian; the older
# tests' French checks then fail, so such a run is for looking only.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target gui_tests >/dev/null
OVL_SCREENSHOT="$root/docs/screenshot.png" \
    "$root/scripts/with-display.sh" "$build/tests/gui_tests" --gtest_brief=1
echo "wrote $root/docs/screenshot.png"
