#!/usr/bin/env bash
# Builds a release, installs it into a staging directory, validates the
# desktop files, builds the Debian package and starts the binary taken out of
# it. Nothing is installed on this machine.
# Usage: package_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail

source_dir=$1
work=$2
build="$work/build"
stage="$work/stage"
extract="$work/extract"
mkdir -p "$work"
rm -rf "$stage" "$extract" "$build"/cyclework_*.deb

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

APP_ID=io.github.cyclework.Cyclework
MULTIARCH=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
EXPECTED_FILES="./usr/bin/cyclework
./usr/bin/cyclework-run
./usr/bin/cyclework-trace
./usr/lib/$MULTIARCH/cyclework/cyclework_classreport.so
./usr/share/applications/$APP_ID.desktop
./usr/share/applications/${APP_ID}Trace.desktop
./usr/share/icons/hicolor/128x128/apps/$APP_ID.png
./usr/share/icons/hicolor/256x256/apps/$APP_ID.png
./usr/share/icons/hicolor/32x32/apps/$APP_ID.png
./usr/share/icons/hicolor/64x64/apps/$APP_ID.png
./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg
./usr/share/man/man1/cyclework-run.1
./usr/share/metainfo/$APP_ID.metainfo.xml"

step "release build"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCYCLEWORK_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
fi
cmake --build "$build" >/dev/null

step "install into a staging directory: exactly the expected files"
DESTDIR="$stage" cmake --install "$build" >/dev/null
staged=$(cd "$stage" && find . -type f | LC_ALL=C sort)
[ "$staged" = "$EXPECTED_FILES" ] || fail "staged files differ:
$(diff <(echo "$EXPECTED_FILES") <(echo "$staged"))"

step "desktop entry and AppStream metainfo validate"
desktop-file-validate "$stage/usr/share/applications/$APP_ID.desktop" ||
    fail "desktop-file-validate"
desktop-file-validate "$stage/usr/share/applications/${APP_ID}Trace.desktop" ||
    fail "desktop-file-validate of the tracing window's entry"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "appstreamcli validate"
grep -qx 'Categories=Education;ComputerScience;' "$stage/usr/share/applications/$APP_ID.desktop" ||
    fail "desktop entry categories"
for size in 32 64 128 256; do
    file "$stage/usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png" |
        grep -q "$size x $size" || fail "icon $size is not $size x $size"
done

step "Debian package: fields, dependencies and contents"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/cyclework_*_amd64.deb)
info=$(dpkg-deb --info "$deb")
echo "$info" | grep -E '^ (Package|Version|Depends|Recommends|Maintainer):'
field() { echo "$info" | sed -n "s/^ $1: //p"; }
[ "$(field Package)" = cyclework ] || fail "package name"
[ "$(field Version)" = "$(sed -n 's/^project(cyclework VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")" ] ||
    fail "version is not the project's"
depends=$(field Depends)
for dep in fonts-liberation2 libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
    [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done
[ "$(field Recommends)" = fonts-urw-base35 ] || fail "Recommends"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
echo "$info" | grep -q '^ Description: teaching aid' || fail "description"
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
[ "$packaged" = "$EXPECTED_FILES" ] || fail "package files differ:
$(diff <(echo "$EXPECTED_FILES") <(echo "$packaged"))"

step "the tracing window starts without Qt Charts or libzip: only its report plugin needs them"
dpkg-deb -x "$deb" "$extract"
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
if needed "$extract/usr/bin/cyclework-trace" | grep -E 'Qt6Charts|Qt6OpenGL|libzip|libcrypto'; then
    fail "cyclework-trace links what only the class report needs"
fi
needed "$extract/usr/lib/$MULTIARCH/cyclework/cyclework_classreport.so" | grep -q Qt6Charts ||
    fail "the chart plugin does not link Qt Charts"

step "the binary from the package starts and shows its window"
binary="$extract/usr/bin/cyclework"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# Offscreen: it starts and keeps running until stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$binary" >"$work/offscreen.log" 2>&1 || status=$?
[ "$status" = 124 ] || fail "offscreen run ended with status $status: $(cat "$work/offscreen.log")"
# In an X server: the window appears with its title.
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
    "$1" & program=$!
    found=$(timeout 10 xdotool search --sync --onlyvisible --name "^Understanding Cyclework In Pseudocode\$" | head -n1)
    kill $program; wait $program 2>/dev/null
    [ -n "$found" ]' _ "$binary" || fail "no window from the packaged binary"
step "the command-line tool from the package runs a program"
[ "$(printf 'for i := 1 to 3 do print(i)' | "$extract/usr/bin/cyclework-run" -)" = "$(printf '1\n2\n3')" ] ||
    fail "cyclework-run from the package"
echo "PASS: $deb"
