# Shared by run.sh and test.sh: Debian packages and the build.
# Real package names only: dpkg never reports a virtual one (libqt6svg6-dev) as installed,
# so it would send every start to apt-get.
MIVO_PAKETLER="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
libqt6sql6-psql libsqlite3-dev qt6-image-formats-plugins qt6-svg-dev libqt6svg6 libxlsxwriter-dev libminizip-dev zlib1g-dev libsimdjson-dev libssl-dev openssl libgl-dev
libbenchmark-dev libxcb1-dev fonts-dejavu-core fonts-liberation python3 locales qt6-translations-l10n hdparm
poppler-utils curl qt6-webengine-dev libmicrohttpd-dev chromium chromium-driver xvfb openbox"

paketleri_kur() {
  local eksik=""
  for p in $MIVO_PAKETLER "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || eksik="$eksik $p"
  done
  if [ -n "$eksik" ]; then
    echo "Installing:$eksik"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $eksik >/dev/null
  fi
}

derle() {
  # A machine with ccache reuses what any checkout of the tree compiled before (paths taken relative
  # to the tree); without it the build is as it always was.
  # (POSIX sh: the tests source this file with sh.)
  local onbellek=""
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$KOK" CCACHE_NOHASHDIR=1
    onbellek="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
  fi
  # shellcheck disable=SC2086
  cmake -S "$KOK" -B "$KOK/build" -G Ninja -DCMAKE_BUILD_TYPE=Release $onbellek "$@" >/dev/null
  cmake --build "$KOK/build" -j"$(nproc)"
}
