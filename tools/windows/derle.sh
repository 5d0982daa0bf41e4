#!/usr/bin/env bash
# The Windows client and its setup program, cross-built on Debian:
#   tools/windows/derle.sh [OUTPUT_FOLDER] [-DMIVO_SUNUCU_HOST=... other CMake settings]
# Installs what is missing, builds (or reuses) the dependency stack (yigin.sh), cross-builds
# mivo.exe and mivo-kimlik.exe, gathers them with their DLLs, Qt's plugins and Turkish
# translations, and writes SMivoOtomotivSetup.exe into OUTPUT_FOLDER (default build-windows).
set -euo pipefail
KOK="$(cd "$(dirname "$0")/../.." && pwd)"
BURASI="$KOK/tools/windows"
CIKTI="$KOK/build-windows"
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then CIKTI="$(mkdir -p "$1" && cd "$1" && pwd)"; shift; fi
T0=$SECONDS
sure() { echo "$1 $((SECONDS - $2)) s"; }

. "$KOK/tools/ortam.sh"
MIVO_PAKETLER="cmake ninja-build pkg-config perl dpkg-dev qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev nsis
librsvg2-bin imagemagick"
paketleri_kur

t=$SECONDS
YIGIN=$("$BURASI/yigin.sh" | tee /dev/stderr | sed -n 's/^YIGIN //p')
sure "stack" $t

t=$SECONDS
D="$CIKTI/derleme"
export PKG_CONFIG_LIBDIR="$YIGIN/dep/lib/pkgconfig" PKG_CONFIG_PATH="" PKG_CONFIG_SYSROOT_DIR=""
cmake -S "$KOK" -B "$D" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$YIGIN/mingw.cmake" -DCMAKE_PREFIX_PATH="$YIGIN/qt;$YIGIN/dep" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "$@" >/dev/null
cmake --build "$D" -j"$(nproc)" --target mivo mivo-kimlik
sure "client" $t

# The program folder the setup installs.
t=$SECONDS
P="$CIKTI/program"
rm -rf "$P"
mkdir -p "$P"/plugins/{platforms,styles,imageformats,tls} "$P/translations"
cp "$D/mivo.exe" "$D/mivo-kimlik.exe" "$D/resim/mivo.ico" "$P/"
for m in Core Gui Widgets Network Concurrent; do cp "$YIGIN/qt/bin/Qt6$m.dll" "$P/"; done
cp "$YIGIN/qt/plugins/platforms/qwindows.dll" "$P/plugins/platforms/"
cp "$YIGIN/qt/plugins/styles/qwindowsvistastyle.dll" "$P/plugins/styles/"
for f in qgif qico qjpeg; do cp "$YIGIN/qt/plugins/imageformats/$f.dll" "$P/plugins/imageformats/"; done
cp "$YIGIN/qt/plugins/tls/qschannelbackend.dll" "$P/plugins/tls/"
if [ -d "$YIGIN/qt/plugins/networkinformation" ]; then
  mkdir -p "$P/plugins/networkinformation"
  cp "$YIGIN"/qt/plugins/networkinformation/*.dll "$P/plugins/networkinformation/"
fi
GCCDLL=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cp "$GCCDLL/libstdc++-6.dll" "$GCCDLL/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll \
   /usr/x86_64-w64-mingw32/lib/zlib1.dll "$P/"
# Qt's Turkish texts are the same files on every platform.
cp /usr/share/qt6/translations/qtbase_tr.qm "$P/translations/"
printf '[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n' > "$P/qt.conf"
x86_64-w64-mingw32-strip "$P"/*.exe "$P"/*.dll "$P"/plugins/*/*.dll
sure "gather" $t

t=$SECONDS
SURUM=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$D/CMakeCache.txt")
OZEL=$(sed -n 's/^MIVO_SURUM:[A-Z]*=//p' "$D/CMakeCache.txt")
[ -n "$OZEL" ] && SURUM="$OZEL.${SURUM#*.}"
makensis -V2 -DSURUM="$SURUM" -DKAYNAK="$P" -DCIKTI="$CIKTI/SMivoOtomotivSetup.exe" "$BURASI/kurulum.nsi"
sure "setup" $t
echo "SETUP $CIKTI/SMivoOtomotivSetup.exe ($(du -h "$CIKTI/SMivoOtomotivSetup.exe" | cut -f1), version $SURUM)"
sure "total" $T0
