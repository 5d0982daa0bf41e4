#!/usr/bin/env bash
# Builds the Windows dependency stack once from Debian's own source packages, with
# Debian's MinGW-w64 (POSIX threads), into a cache outside the work tree:
#   $MIVO_WIN_ONBELLEK/<key>/   (default /var/cache/mivo-windows)
# The key names the source versions, so a new Debian upload builds a new stack and an
# existing one is reused as it is. Prints where the time went.
set -euo pipefail
ONBELLEK="${MIVO_WIN_ONBELLEK:-/var/cache/mivo-windows}"
BURASI="$(cd "$(dirname "$0")" && pwd)"
JOBS="${MIVO_WIN_JOBS:-$(nproc)}"
KAYNAK="$ONBELLEK/kaynak"
APTDIR="$ONBELLEK/apt"
mkdir -p "$KAYNAK" "$APTDIR/lists/partial"

# Sources come through an apt configuration of our own: the system's sources list stays as it is.
cat > "$APTDIR/sources.list" <<LISTE
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main
deb-src http://deb.debian.org/debian bookworm-updates main
LISTE
APT=(-o Dir::Etc::sourcelist="$APTDIR/sources.list" -o Dir::Etc::sourceparts=- -o Dir::State::Lists="$APTDIR/lists")
if [ ! -f "$APTDIR/guncel" ] || [ -n "$(find "$APTDIR/guncel" -mtime +7 2>/dev/null)" ]; then
  apt-get "${APT[@]}" update -qq && touch "$APTDIR/guncel"
fi
surum() { apt-cache "${APT[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }
# zlib comes from the point release: the security pocket's upload is not always served.
QTV=$(surum qt6-base); XLV=$(surum libxlsxwriter); SJV=$(surum simdjson); ZLV="1:1.2.13.dfsg-1"
ANAHTAR="qt6-base_${QTV}-xlsxwriter_${XLV}-simdjson_${SJV}-zlib_${ZLV#1:}-mingw_$(x86_64-w64-mingw32-g++-posix -dumpversion)"
YIGIN="$ONBELLEK/$ANAHTAR"
echo "YIGIN $YIGIN"
mkdir -p "$YIGIN"
SURE_DOSYA="$YIGIN/sureler.txt"; touch "$SURE_DOSYA"
adim() {  # adim NAME command...: runs one stage unless its mark says it was built with this recipe
  local ad="$1"; shift
  if [ -f "$YIGIN/.$ad" ]; then echo "== $ad reused"; return 0; fi
  local t0=$SECONDS
  echo "== $ad"
  "$@"
  touch "$YIGIN/.$ad"
  echo "$ad $((SECONDS - t0)) s" | tee -a "$SURE_DOSYA"
}

indir() {
  cd "$KAYNAK"
  for p in "qt6-base=$QTV" "libxlsxwriter=$XLV" "simdjson=$SJV" "zlib=$ZLV"; do
    local ad="${p%%=*}"; local v="${p#*=}"; v="${v#*:}"
    ls "${ad}_${v}.dsc" >/dev/null 2>&1 || apt-get "${APT[@]}" source --download-only "${p}" >/dev/null
  done
}
acik() {  # acik PACKAGE VERSION: unpacks the upstream tarball once; prints its folder
  local v="${2#*:}"; local t; t=$(ls "$KAYNAK/${1}_${v%-*}".orig.tar.* | head -1)
  local kat; kat=$(tar -tf "$t" | head -1); kat="${kat%%/*}"
  [ -d "$KAYNAK/$kat" ] || tar -C "$KAYNAK" -xf "$t"
  echo "$KAYNAK/$kat"
}

ARAC="$YIGIN/mingw.cmake"
sed "s|@YIGIN@|$YIGIN|g" "$BURASI/mingw.cmake.in" > "$ARAC"

qtbase() {
  local src; src=$(acik qt6-base "$QTV")
  # Qt 6.4 builds the DirectWrite font database only together with Direct2D, while the Windows
  # plugin offers it (as an option; GDI's is the default) whenever DirectWrite 3 is there: the
  # plugin asks for both, as the library does.
  sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$src/src/plugins/platforms/windows/qwindowsintegration.cpp"
  # An interrupted build goes on where it stopped.
  # Only what the client uses: no SQL, D-Bus, OpenGL or printing; TLS through Windows' own
  # Schannel; the bundled image, font and text libraries (Debian's tarball keeps them).
  [ -f "$YIGIN/b-qtbase/build.ninja" ] || cmake -S "$src" -B "$YIGIN/b-qtbase" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$ARAC" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$YIGIN/qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no \
    -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_openssl=OFF -DINPUT_openssl=no -DFEATURE_schannel=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_icu=OFF \
    -DFEATURE_testlib=OFF -DFEATURE_sql_sqlite=OFF -DFEATURE_network=ON \
    -DFEATURE_direct2d=OFF > "$YIGIN/qtbase-configure.log" 2>&1 || { tail -40 "$YIGIN/qtbase-configure.log"; return 1; }
  cmake --build "$YIGIN/b-qtbase" -j"$JOBS" > "$YIGIN/qtbase-build.log" 2>&1 || { tail -40 "$YIGIN/qtbase-build.log"; return 1; }
  cmake --install "$YIGIN/b-qtbase" > /dev/null
  rm -rf "$YIGIN/b-qtbase"
}

minizip() {
  local src; src=$(acik zlib "$ZLV")
  local m="$src/contrib/minizip" o="$YIGIN/b-minizip"
  rm -rf "$o"; mkdir -p "$o" "$YIGIN/dep/lib/pkgconfig" "$YIGIN/dep/include/minizip"
  for f in ioapi unzip zip iowin32 mztools; do
    x86_64-w64-mingw32-gcc-posix -O2 -c "$m/$f.c" -o "$o/$f.o"
  done
  x86_64-w64-mingw32-ar rcs "$YIGIN/dep/lib/libminizip.a" "$o"/*.o
  cp "$m"/{ioapi,unzip,zip,iowin32,mztools}.h "$YIGIN/dep/include/minizip/"
  # xlsxwriter's finder reads zlib's version beside the minizip folder.
  cp /usr/x86_64-w64-mingw32/include/{zlib,zconf}.h "$YIGIN/dep/include/"
  cat > "$YIGIN/dep/lib/pkgconfig/minizip.pc" <<PC
prefix=$YIGIN/dep
Name: minizip
Description: zip container (zlib's contrib)
Version: 1.2.13
Requires.private: zlib
Libs: -L\${prefix}/lib -lminizip -lz
Cflags: -I\${prefix}/include -I\${prefix}/include/minizip
PC
  # zlib is MinGW's own (libz-mingw-w64-dev).
  cat > "$YIGIN/dep/lib/pkgconfig/zlib.pc" <<PC
prefix=/usr/x86_64-w64-mingw32
Name: zlib
Description: zlib compression library
Version: 1.2.13
Libs: -L\${prefix}/lib -lz
Cflags: -I\${prefix}/include
PC
  rm -rf "$o"
}

xlsxwriter() {
  local src; src=$(acik libxlsxwriter "$XLV")
  # With MinGW the library hides its wide-character file opening and opens with the ANSI code
  # page, which fails for a folder with Turkish letters in it: keep the wide one. Numbers are
  # written by its own locale-independent printer; temporary files go to the user's TEMP.
  sed -i '/^#ifdef __MINGW32__$/{N;s/^#ifdef __MINGW32__\n#undef _WIN32$/#ifdef __MINGW32__\n\/\* _WIN32 kept \*\//}' \
    "$src/src/utility.c" "$src/src/packager.c"
  rm -rf "$YIGIN/b-xlsx"
  cmake -S "$src" -B "$YIGIN/b-xlsx" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$ARAC" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$YIGIN/dep" -DBUILD_SHARED_LIBS=OFF \
    -DUSE_SYSTEM_MINIZIP=ON -DUSE_STANDARD_TMPFILE=OFF -DUSE_DTOA_LIBRARY=ON \
    > "$YIGIN/xlsx.log" 2>&1 || { tail -30 "$YIGIN/xlsx.log"; return 1; }
  cmake --build "$YIGIN/b-xlsx" -j"$JOBS" >> "$YIGIN/xlsx.log" 2>&1 || { tail -30 "$YIGIN/xlsx.log"; return 1; }
  cmake --install "$YIGIN/b-xlsx" >/dev/null
  # A static library: its users link the zip writer after it.
  sed -i 's/^Libs: .*/Libs: -L${libdir} -lxlsxwriter -L${libdir} -lminizip -lz/' "$YIGIN/dep/lib/pkgconfig/xlsxwriter.pc"
  rm -rf "$YIGIN/b-xlsx"
}

simdjson() {
  local src; src=$(acik simdjson "$SJV")
  rm -rf "$YIGIN/b-sj"
  cmake -S "$src" -B "$YIGIN/b-sj" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$ARAC" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$YIGIN/dep" -DBUILD_SHARED_LIBS=OFF \
    -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=ON > "$YIGIN/sj.log" 2>&1 || { tail -30 "$YIGIN/sj.log"; return 1; }
  cmake --build "$YIGIN/b-sj" -j"$JOBS" >> "$YIGIN/sj.log" 2>&1 || { tail -30 "$YIGIN/sj.log"; return 1; }
  cmake --install "$YIGIN/b-sj" >/dev/null
  rm -rf "$YIGIN/b-sj"
}

# A stage's name carries its recipe's number: a changed recipe builds that stage again.
[ -f "$YIGIN/tamam" ] || adim indir indir
adim minizip-2 minizip
adim simdjson-1 simdjson
adim xlsxwriter-2 xlsxwriter
adim qtbase-2 qtbase
touch "$YIGIN/tamam"
echo "Windows stack ready: $YIGIN"
cat "$SURE_DOSYA"
