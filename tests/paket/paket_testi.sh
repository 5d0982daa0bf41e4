#!/bin/sh
# Builds the three artefacts with cpack, runs the setup program silently into a fresh home,
# installs both Debian packages, runs the server as its unit would (as its own user, on free
# ports), checks that it answers, and removes everything again.
# Arguments: build folder. Needs root and dpkg for the package part (skipped otherwise).
set -eu
yapi="$1"
is=$(mktemp -d "${TMPDIR:-/tmp}/mivo-paket.XXXXXX")
sunucu_pid=""
kurulu=""
temizle() {
    [ -n "$sunucu_pid" ] && kill "$sunucu_pid" 2>/dev/null || true
    if [ -n "$kurulu" ]; then dpkg --purge mivo mivo-server >/dev/null 2>&1 || true; fi
    rm -rf "$is"
}
trap temizle EXIT
hata() { echo "FAIL: $*" >&2; exit 1; }

(cd "$yapi" && cpack -B "$is/cikti" >"$is/cpack.log" 2>&1) || { cat "$is/cpack.log"; hata "cpack"; }
kurulum=$(ls "$is"/cikti/SMivoOtomotivSetup* 2>/dev/null | head -n1)
deb_istemci=$(ls "$is"/cikti/mivo_*.deb)
deb_sunucu=$(ls "$is"/cikti/mivo-server_*.deb)
[ -x "$kurulum" ] || hata "no setup program"
echo "artefacts: $(cd "$is/cikti" && ls SMivoOtomotivSetup* *.deb | tr '\n' ' ')"

# The setup program: silent, into the user's own folders, nothing asked (stdin closed).
mkdir "$is/ev"
HOME="$is/ev" MIVO_YENIDEN_BASLAT=0 "$kurulum" --silent </dev/null || hata "silent setup"
[ -x "$is/ev/.local/bin/mivo" ] || hata "client not installed by the setup"
grep -q "^Exec=$is/ev/.local/bin/mivo$" "$is/ev/.local/share/applications/mivo.desktop" || hata "desktop entry"
[ -f "$is/ev/.local/share/icons/hicolor/scalable/apps/mivo.svg" ] || hata "icon"
# A corrupt download changes nothing that was installed.
head -c 4000 "$kurulum" > "$is/bozuk.sh"
if HOME="$is/ev" sh "$is/bozuk.sh" --silent </dev/null 2>/dev/null; then hata "a cut setup program succeeded"; fi
echo "setup: ok"

if [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null; then echo "SKIP packages: needs root and dpkg"; exit 0; fi
if dpkg-query -W -f='${Status}' mivo mivo-server 2>/dev/null | grep -q "install ok installed"; then
    echo "SKIP packages: mivo packages already installed on this machine"; exit 0
fi
kurulu=1
dpkg -i "$deb_istemci" "$deb_sunucu" >"$is/dpkg.log" 2>&1 || { cat "$is/dpkg.log"; hata "dpkg -i"; }
[ -x /usr/bin/mivo ] && [ -f /usr/share/applications/mivo.desktop ] || hata "client files"
grep -q "^Exec=mivo$" /usr/share/applications/mivo.desktop || hata "client desktop entry"
getent passwd mivo-server >/dev/null || hata "no system user"
[ "$(stat -c %U /var/lib/mivo-server)" = mivo-server ] || hata "/var/lib/mivo-server not the service's"
birim=/lib/systemd/system/mivo-server.service
grep -q "^User=mivo-server$" "$birim" || hata "unit user"
nofile=$(sed -n 's/^LimitNOFILE=//p' "$birim")
[ -n "$nofile" ] && [ "$nofile" -ge 65536 ] || hata "unit file limit (LimitNOFILE) '$nofile'"

# Start the unit's command by hand, as its user, on free ports.
komut=$(sed -n 's/^ExecStart=//p' "$birim" | sed 's/\$MIVO_SERVER_ARGS//')
cd /var/lib/mivo-server
# shellcheck disable=SC2086
runuser -u mivo-server -- $komut --port 0 --web-port 0 --listen 127.0.0.1 >"$is/sunucu.out" 2>"$is/sunucu.err" &
sunucu_pid=$!
cd /
i=0
while ! grep -q "^WEBPORT" "$is/sunucu.out" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 100 ] || { cat "$is/sunucu.err"; hata "server did not start"; }
    sleep 0.1
done
webport=$(sed -n 's/^WEBPORT //p' "$is/sunucu.out")
cevap=$(curl -s "http://127.0.0.1:$webport/ip.php") || hata "no answer"
[ "$cevap" = "127.0.0.1" ] || hata "ip.php answered '$cevap'"
[ -f /var/lib/mivo-server/mivo.sqlite ] || hata "database not under /var/lib/mivo-server"
[ "$(stat -c %U /var/lib/mivo-server/mivo.sqlite)" = mivo-server ] || hata "database not written by the service user"
# A published setup program is served from the unit's files folder.
cp "$kurulum" /var/lib/mivo-server/program/SMivoOtomotivSetup.sh
runuser -u mivo-server -- /usr/bin/mivo-server --database /var/lib/mivo-server/mivo.sqlite \
    --files /var/lib/mivo-server/program set-version 6 >/dev/null || hata "set-version"
curl -sf -o "$is/indirilen" "http://127.0.0.1:$webport/program/SMivoOtomotivSetup.sh" || hata "setup not served"
cmp -s "$is/indirilen" "$kurulum" || hata "served setup differs"
kill "$sunucu_pid"; wait "$sunucu_pid" 2>/dev/null || true; sunucu_pid=""
echo "service: ok (web port $webport)"

dpkg -r mivo mivo-server >"$is/dpkg.log" 2>&1 || { cat "$is/dpkg.log"; hata "dpkg -r"; }
[ ! -e /usr/bin/mivo ] && [ ! -e /usr/bin/mivo-server ] || hata "programs left after remove"
[ -d /var/lib/mivo-server ] || hata "remove took the dealer's data"
dpkg --purge mivo mivo-server >"$is/dpkg.log" 2>&1 || { cat "$is/dpkg.log"; hata "dpkg --purge"; }
[ ! -e /var/lib/mivo-server ] || hata "purge left /var/lib/mivo-server"
! getent passwd mivo-server >/dev/null || hata "purge left the user"
kurulu=""
echo "packages: ok"
