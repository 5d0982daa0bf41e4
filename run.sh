#!/usr/bin/env bash
# Builds, starts mivo-server with its database in the user's data folder, and starts mivo.
set -euo pipefail
KOK="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY is not set); start it from a desktop session." >&2
  exit 1
fi
. "$KOK/tools/ortam.sh"
paketleri_kur
# The demo's web side speaks plain HTTP; a dealer's card page is served over TLS (the default https).
derle -DMIVO_KART_SEMASI=http

VERI="${XDG_DATA_HOME:-$HOME/.local/share}/mivo-server"
mkdir -p "$VERI"
DB="$VERI/mivo.sqlite"
SUNUCU="$KOK/build/mivo-server"

if [ ! -f "$DB" ]; then
  echo "First start: creating the demo database in $DB"
  "$SUNUCU" --database "$DB" --seed-demo || true
fi
# A login belongs to one computer: this one gets the account named by the first argument
# (DEMO, the customer, by default; KEMAL, a representative; BOLGE, the regional manager).
HESAP="${1:-DEMO}"
case "$HESAP" in
  KEMAL) TIP=1 ;;
  BOLGE) TIP=2 ;;
  *) HESAP=DEMO; TIP=3 ;;
esac
if [ -x "$KOK/build/mivo-kimlik" ] && "$SUNUCU" --help 2>&1 | grep -q register-account; then
  KIMLIK="$("$KOK/build/mivo-kimlik")"
  "$SUNUCU" --database "$DB" register-account --computer "$KIMLIK" --user "$HESAP" --password 1234 \
    --type "$TIP" --customer-code DEMO >/dev/null 2>&1 || true
  echo "Demo login: user name DEMO, password 1234 (customer)           ./run.sh"
  echo "Sales representative (type 1, his own customers): KEMAL, 1234  ./run.sh KEMAL"
  echo "Regional manager (type 2, every customer): BOLGE, 1234         ./run.sh BOLGE"
  echo "This start: $HESAP"
fi
# The dealer's console on this computer: a demo manager (an existing one keeps his password).
"$SUNUCU" --database "$DB" add-staff --user yonetici --password demo-yonetici --role yonetici >/dev/null 2>&1 || true

"$SUNUCU" --database "$DB" --port 9091 --web-port 9092 > "$VERI/server.out" 2>&1 &
SPID=$!
trap 'kill $SPID 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do grep -q '^PORT' "$VERI/server.out" 2>/dev/null && break; sleep 0.2; done
if ! grep -q '^PORT' "$VERI/server.out"; then
  echo "run.sh: mivo-server did not start:" >&2; cat "$VERI/server.out" >&2; exit 1
fi
echo "mivo-server listening on 9091 (web side 9092)"
echo "Dealer's console: http://127.0.0.1:9093/ (user yonetici, password demo-yonetici)"
"$KOK/build/mivo"
