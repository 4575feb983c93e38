#!/usr/bin/env bash
# Builds wxWidgets 3.2 for 32-bit Windows (static, mingw-w64 posix threads) from Debian's own
# source package, once per machine, and only the two libraries the program links (base and
# core), with no samples or utilities: the result is cached outside the clone, in a folder keyed by the
# source version and by this script's configure line. Prints the folder of the installed build.
#
#   OVL_CACHE_DIR   where the build is kept (default: $XDG_CACHE_HOME or ~/.cache, /ovlnutriimport)
set -euo pipefail

cache_root=${OVL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ovlnutriimport}
# The same version as the GTK build the Linux program links.
version=$(dpkg-query -W -f='${source:Version}' libwxgtk3.2-dev)

# Only what dialogs need; wx's own assertions stay on (no --disable-debug) so the tests catch them.
configure_flags=(
    --host=i686-w64-mingw32
    CC=i686-w64-mingw32-gcc-posix CXX=i686-w64-mingw32-g++-posix --without-subdirs
    --with-msw --disable-shared --with-zlib=sys
    --without-libpng --without-libjpeg --without-libtiff --without-expat --without-liblzma
    --without-opengl --with-regex=builtin
    --disable-svg --disable-xrc --disable-html --disable-webview --disable-mediactrl
    --disable-stc --disable-richtext --disable-aui --disable-propgrid --disable-ribbon
    --disable-help --disable-sockets --disable-url --disable-protocol --disable-fs_inet
    --disable-webrequest --disable-sound --disable-secretstore
)
# Every other library of the makefile is left out of its build and its install.
unused_libs=(adv net qa xml media html webview xrc aui ribbon propgrid richtext stc gl)
skip_unused=()
for lib in "${unused_libs[@]}"; do
    skip_unused+=("__${lib}lib___depname=" "__install_${lib}lib___depname=")
done
flags_key=$(printf '%s\n' "${configure_flags[@]}" "${unused_libs[@]}" | sha256sum | cut -c1-12)
prefix="$cache_root/wxmsw-${version//[:+~]/_}-$flags_key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A private apt folder with the system's own sources turned into deb-src entries: the
# system's apt setup is left untouched.
mkdir -p "$work/apt/lists/partial" "$work/src"
# apt downloads as its own user where it can write, and warns otherwise.
chmod 755 "$work"
[ "$(id -u)" -ne 0 ] || chown _apt "$work/src" "$work/apt/lists/partial" 2>/dev/null || true
sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$sources" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$sources" > "$work/apt/debian.sources"
    sourcelist=/dev/null
    sourceparts="$work/apt"
else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$work/apt/sources.list"
    sourcelist="$work/apt/sources.list"
    sourceparts=/nonexistent
fi
apt_opts=(-o Dir::Etc::sourcelist="$sourcelist" -o Dir::Etc::sourceparts="$sourceparts"
          -o Dir::State::Lists="$work/apt/lists" -o Debug::NoLocking=1)
echo "== wxWidgets for Windows: downloading the source of $version" >&2
apt-get "${apt_opts[@]}" update -qq >&2
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only -qq "wxwidgets3.2=$version" >&2)
tar -xf "$work"/src/wxwidgets3.2_*.orig.tar.* -C "$work/src"
srcdir=$(find "$work/src" -maxdepth 1 -type d -name 'wxwidgets*' -o -maxdepth 1 -type d -name 'wxWidgets*' | head -n1)

echo "== wxWidgets for Windows: building into $prefix" >&2
mkdir -p "$work/build"
(cd "$work/build" && "$srcdir/configure" --prefix="$prefix" "${configure_flags[@]}" >"$work/configure.log" 2>&1) \
    || { tail -n 40 "$work/configure.log" >&2; exit 1; }
rm -rf "$prefix"
make -C "$work/build" -j"$(nproc)" install "${skip_unused[@]}" >"$work/make.log" 2>&1 \
    || { tail -n 40 "$work/make.log" >&2; exit 1; }
touch "$prefix/.complete"
echo "$prefix"
