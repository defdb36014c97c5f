#!/usr/bin/env bash
# Makes the two archives the Windows build uses, from Debian 12's own sources
# (about an hour on two cores):
#   qt6.4.2-mingw-x86_64.tar.xz   qt6-mingw/: Qt Core, Gui, Widgets, Test, the
#                                 windows, offscreen and minimal platforms, the
#                                 Vista style; release, shared
#   icu72-uc-mingw-x86_64.tar.xz  icu-mingw/: ICU's common library (case
#                                 folding); deps/: nlohmann-json's headers
#                                 and CMake package
#   scripts/build-qt-mingw.sh [OUTPUT-FOLDER]      (default: build-windows/toolchain-archives)
# Qt's host tools (moc, rcc, uic) are Debian's qt6-base-dev-tools, which must
# be the same version as the source: the script stops if they differ.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-windows/toolchain-archives}" && cd "${1:-$root/build-windows/toolchain-archives}" && pwd)
"$root/scripts/setup.sh" --windows
jobs=$(nproc)
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-qt-mingw.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/stage
mkdir -p "$stage"

host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/[+-].*//')
[[ $host_qt == 6.4.2 ]] || { echo "error: the host's Qt tools are $host_qt, the recipe is for 6.4.2" >&2; exit 1; }

# Sources: Debian's, with deb-src entries added for this run if there are none.
cd "$work"
if ! apt-get source --download-only qt6-base icu >/dev/null 2>&1; then
  echo "deb-src entries are missing: add them (e.g. 'Types: deb deb-src' in /etc/apt/sources.list.d/debian.sources) and run 'apt-get update'" >&2
  exit 1
fi
tar xf qt6-base_6.4.2*.orig.tar.xz
qt_src=$(ls -d "$work"/qtbase-everywhere-src-6.4.2)
# The orig tarball without Debian's patches, plus the one Qt 6.4 needs to
# link the windows platform without Direct2D.
patch -d "$qt_src" -p1 < "$root/scripts/windows/qt-6.4.2-mingw-no-direct2d.patch"

# Qt: tablet events need the wintab headers the dfsg tarball lacks; without
# FreeType Qt builds no offscreen platform; no ICU (code pages go through
# Windows' own conversion).
mkdir "$work/qt-build" && cd "$work/qt-build"
"$qt_src/configure" \
  -prefix "$stage/qt6-mingw" \
  -xplatform win32-g++ \
  -qt-host-path /usr \
  -release -shared \
  -nomake examples -nomake tests \
  -no-icu -no-opengl -no-dbus \
  -no-feature-vulkan -no-feature-direct2d \
  -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml -no-feature-printsupport \
  -no-feature-tabletevent \
  -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-harfbuzz -qt-doubleconversion -qt-freetype \
  -- -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . -j"$jobs"
cmake --install .
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/qt6-mingw/bin/*.dll "$stage"/qt6-mingw/plugins/*/*.dll

# ICU's common library: a native build first, whose tools the cross build uses.
cd "$work"
tar xf icu_72*.orig.tar.*
icu_src=$(ls -d "$work"/icu/source)
mkdir "$work/icu-native" "$work/icu-cross"
(cd "$work/icu-native" && "$icu_src/configure" --disable-tests --disable-samples >/dev/null \
  && make -j"$jobs" >/dev/null && make config/icucross.mk config/icucross.inc >/dev/null)
(cd "$work/icu-cross" && "$icu_src/configure" --host=x86_64-w64-mingw32 --with-cross-build="$work/icu-native" \
  --prefix="$stage/icu-mingw" --disable-tools --disable-tests --disable-samples --disable-extras \
  --disable-icuio --disable-layoutex >/dev/null \
  && mkdir -p lib bin && make -j"$jobs" -C stubdata && make -j"$jobs" -C common)
mkdir -p "$stage/icu-mingw/bin" "$stage/icu-mingw/lib" "$stage/icu-mingw/include/unicode"
cp "$work"/icu-cross/bin/icuuc72.dll "$work"/icu-cross/bin/icudt72.dll "$stage/icu-mingw/bin/"
cp "$work"/icu-cross/lib/libicuuc.dll.a "$work"/icu-cross/lib/libicudt.dll.a "$stage/icu-mingw/lib/"
cp "$icu_src"/common/unicode/*.h "$stage/icu-mingw/include/unicode/"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/icu-mingw/bin/*.dll

# nlohmann-json is headers and a CMake package: Debian's, as the host has it.
mkdir -p "$stage/deps/include" "$stage/deps/share/cmake"
cp -r /usr/include/nlohmann "$stage/deps/include/"
cp -r /usr/share/cmake/nlohmann_json "$stage/deps/share/cmake/"

tar -C "$stage" -cJf "$out/qt6.4.2-mingw-x86_64.tar.xz" qt6-mingw
tar -C "$stage" -cJf "$out/icu72-uc-mingw-x86_64.tar.xz" icu-mingw deps
echo "$out/qt6.4.2-mingw-x86_64.tar.xz"
echo "$out/icu72-uc-mingw-x86_64.tar.xz"
