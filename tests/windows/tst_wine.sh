#!/usr/bin/env bash
# The Windows client under Wine, against a Linux mivo-server on loopback:
#   the setup installs silently; mivo-kimlik.exe prints an identifier; an account is
#   registered for it; mivo.exe logs in, searches "FREN", puts a stock in the basket and
#   sends an order that lands in the server's database; then the server expects version 6,
#   and the client fetches the new setup, runs it with /silent and ends, and version 6 is
#   what is installed.
# Runs only where the Windows stack is cached (tools/windows/yigin.sh has built it once);
# elsewhere it reports itself skipped (exit 77).
#   tst_wine.sh SOURCE_DIR LINUX_BUILD_DIR [PICTURE_FOLDER]
set -uo pipefail
KOK="$1"; LB="$2"; RESIM="${3:-}"
ATLA=77
say() { echo "[wine] $*"; }
atla() { say "skipped: $*"; exit $ATLA; }
fail() { say "FAIL: $*"; exit 1; }

ONBELLEK="${MIVO_WIN_ONBELLEK:-/var/cache/mivo-windows}"
ls "$ONBELLEK"/*/tamam >/dev/null 2>&1 || atla "no cached Windows stack in $ONBELLEK"
WINE=/usr/lib/wine/wine64
for p in "$WINE" /usr/bin/Xvfb /usr/bin/xdotool /usr/bin/makensis /usr/bin/x86_64-w64-mingw32-g++-posix; do
  [ -x "$p" ] || atla "$p is not installed"
done
for port in 9091 9092; do
  if (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; then atla "port $port is in use (the client's port is fixed)"; fi
done

IS="$(mktemp -d /tmp/mivo-wine.XXXXXX)"
SPID=""; XPID=""
temizle() {
  [ -n "$SPID" ] && kill "$SPID" 2>/dev/null
  WINEPREFIX="$IS/wp" /usr/lib/wine/wineserver -k 2>/dev/null
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  rm -rf "$IS"
}
trap temizle EXIT

# The two setups: this version, and a "newer" one that only reports version 6.
T0=$SECONDS
export CCACHE_BASEDIR="$KOK" CCACHE_NOHASHDIR=1
BAS=()
command -v ccache >/dev/null && BAS=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
"$KOK/tools/windows/derle.sh" "$LB/windows-test/5" "${BAS[@]}" > "$IS/derle5.log" 2>&1 || { tail -30 "$IS/derle5.log"; fail "build of version 5"; }
"$KOK/tools/windows/derle.sh" "$LB/windows-test/6" -DMIVO_SURUM=6 "${BAS[@]}" > "$IS/derle6.log" 2>&1 || { tail -30 "$IS/derle6.log"; fail "build of version 6"; }
say "setups built in $((SECONDS - T0)) s"

# The server: demo data, the newer setup published.
mkdir -p "$IS/program"
cp "$LB/windows-test/6/SMivoOtomotivSetup.exe" "$IS/program/"
DB="$IS/mivo.sqlite"
"$LB/mivo-server" --database "$DB" --seed-demo >/dev/null 2>&1 || fail "seed"
"$LB/mivo-server" --database "$DB" --port 9091 --web-port 9092 --console-port -1 --files "$IS/program" \
  > "$IS/server.out" 2>&1 &
SPID=$!
for _ in $(seq 1 50); do grep -q '^PORT' "$IS/server.out" 2>/dev/null && break; sleep 0.2; done
grep -q '^PORT' "$IS/server.out" || { cat "$IS/server.out"; fail "server did not start"; }

# A private Windows under Xvfb with a window manager, at 1366x768.
EKRAN=":$(( 90 + RANDOM % 400 ))"
Xvfb "$EKRAN" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
export DISPLAY="$EKRAN" WINEPREFIX="$IS/wp" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
sleep 1
command -v openbox >/dev/null && (openbox >/dev/null 2>&1 &)
timeout 300 "$WINE" wineboot --init >/dev/null 2>&1 || fail "wineboot"
KULLANICI="$(whoami)"
UYG="$WINEPREFIX/drive_c/users/$KULLANICI/AppData"
KURULU="$UYG/Local/Programs/MIVO"
resim() { [ -n "$RESIM" ] && mkdir -p "$RESIM" && import -window root "$RESIM/$1.png" 2>/dev/null; return 0; }

# 1. The silent setup installs (and starts the program, as after an update: end it).
timeout 120 "$WINE" "$LB/windows-test/5/SMivoOtomotivSetup.exe" /silent || fail "setup /silent"
for _ in $(seq 1 40); do [ -f "$KURULU/mivo.exe" ] && break; sleep 0.5; done
[ -f "$KURULU/mivo.exe" ] || fail "mivo.exe not installed"
[ -f "$UYG/Roaming/Microsoft/Windows/Start Menu/Programs/MİVO Otomotiv/MİVO Otomotiv.lnk" ] || fail "no Start menu entry"
sleep 3
"$WINE" taskkill /F /IM mivo.exe >/dev/null 2>&1
surum() { "$WINE" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\MivoOtomotiv' /v DisplayVersion 2>/dev/null | sed -n 's/.*REG_SZ *//p' | tr -d '\r'; }
[ "$(surum)" = "5.0" ] || fail "installed version is '$(surum)', not 5.0"
say "installed 5.0"

# 2. The identifier, and an account for it.
KIMLIK="$("$WINE" "$KURULU/mivo-kimlik.exe" 2>/dev/null | tr -d '\r' | tail -1)"
[ -n "$KIMLIK" ] || fail "mivo-kimlik.exe printed no identifier"
say "identifier: $KIMLIK"
"$LB/mivo-server" --database "$DB" register-account --computer "$KIMLIK" --user DEMO --password 1234 --type 3 \
  --customer-code DEMO >/dev/null || fail "register-account"
# The remembered login, as the login window writes it.
mkdir -p "$UYG/Roaming/velmormivo"
printf '[kullanici]\r\nisim=DEMO\r\nsifre=1234\r\nhatırla=1\r\n' > "$UYG/Roaming/velmormivo/ayar.ini"

pencere() {  # pencere PATTERN [SECONDS]: the id of a visible window whose title matches (ASCII patterns:
  # the title's Turkish letters come as UTF-8 bytes)
  local t="${2:-60}" id=""
  for _ in $(seq 1 $((t * 2))); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}
tus() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
siparis_sayisi() { python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute('select count(*) from siparis').fetchone()[0])" "$DB"; }

# 3. Log in, search, basket, order.
( "$WINE" "$KURULU/mivo.exe" > "$IS/mivo.log" 2>&1 & )
G="$(pencere '^Giri' 120)" || { resim hata-giris; fail "no login window"; }
resim 01-giris
xdotool windowactivate --sync "$G" 2>/dev/null; xdotool windowfocus --sync "$G"
tus Return; tus Return
A="$(pencere 'Online Sipari.*Velmor' 120)" || { resim hata-ana; fail "no main window"; }
ONCE="$(siparis_sayisi)"
. "$KOK/tests/windows/siparis_ver.sh"
siparis_ver "$A" || { resim hata-siparis; fail "order not sent"; }
[ "$(siparis_sayisi)" -gt "$ONCE" ] || fail "no order in the server's database"
say "order stored"
"$WINE" taskkill /F /IM mivo.exe >/dev/null 2>&1
sleep 2

# 4. The update: the server expects 6; the client fetches the setup, runs it with /silent, ends.
"$LB/mivo-server" --database "$DB" --files "$IS/program" set-version 6 >/dev/null || fail "set-version 6"
( "$WINE" "$KURULU/mivo.exe" > "$IS/mivo2.log" 2>&1 & )
G="$(pencere '^Giri' 120)" || fail "no login window for the update"
xdotool windowactivate --sync "$G" 2>/dev/null; xdotool windowfocus --sync "$G"
tus Return; tus Return
for _ in $(seq 1 240); do [ "$(surum)" = "6.0" ] && break; sleep 0.5; done
resim 09-guncelleme
[ "$(surum)" = "6.0" ] || fail "version after the update is '$(surum)', not 6.0"
say "updated to 6.0"
