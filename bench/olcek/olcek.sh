#!/usr/bin/env bash
# Scale-out shown on this machine: a private PostgreSQL, two mivo-server instances on it and
# HAProxy in front of them on loopback; the same load through HAProxy, against one instance on
# PostgreSQL, and against one instance on SQLite.
# usage: bench/olcek/olcek.sh [STOCKS] [SECONDS] [BUILD_DIR]    (as root: it installs haproxy
# and runs PostgreSQL as the postgres user)
set -euo pipefail
KOK="$(cd "$(dirname "$0")/../.." && pwd)"
STOK="${1:-50000}"
SURE="${2:-5}"
B="${3:-$KOK/build}"
SUNUCU="$B/mivo-server"
BENCH="$B/bench/olcek/bench_olcek"
PGBIN=/usr/lib/postgresql/15/bin
[ -x "$SUNUCU" ] && [ -x "$BENCH" ] || { echo "build mivo-server and bench_olcek first (cmake --build $B)"; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "run as root"; exit 2; }
for p in haproxy postgresql-15; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    { apt-get update -qq; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null; }
done

T="$(mktemp -d /tmp/mivo-olcek.XXXXXX)"
chown postgres "$T"
PIDS=()
bitir() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  runuser -u postgres -- "$PGBIN/pg_ctl" -D "$T/pg" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$T"
}
trap bitir EXIT
bos_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

PGPORT=$(bos_port)
runuser -u postgres -- "$PGBIN/initdb" -D "$T/pg" -U postgres -A trust >/dev/null
runuser -u postgres -- "$PGBIN/pg_ctl" -D "$T/pg" -l "$T/pg.log" -w \
  -o "-p $PGPORT -k $T -c listen_addresses=127.0.0.1 -c max_connections=300" start >/dev/null
psql -q -h 127.0.0.1 -p "$PGPORT" -U postgres -c "CREATE DATABASE mivo" >/dev/null
PG="postgresql://postgres@127.0.0.1:$PGPORT/mivo"
SQ="$T/mivo.sqlite"

tohumla() {
  local s=$SECONDS
  "$SUNUCU" seed-demo --stocks "$STOK" --customers 20 --years 0 --database "$1" >/dev/null 2>"$T/tohum.err" ||
    { cat "$T/tohum.err"; exit 1; }
  echo "seed-demo --stocks $STOK on $2: $((SECONDS - s)) s"
}
tohumla "$PG" PostgreSQL
tohumla "$SQ" SQLite

# Starts an instance on a free port; its port into BASLATILAN. Not in a $( ) subshell:
# the trap must know the process to stop it.
BASLATILAN=""
baslat() {
  local ad=$1 vt=$2
  "$SUNUCU" --port 0 --web-port -1 --listen 127.0.0.1 --database "$vt" >"$T/$ad.out" 2>"$T/$ad.err" &
  PIDS+=($!)
  for _ in $(seq 100); do
    if grep -q '^PORT ' "$T/$ad.out" 2>/dev/null; then BASLATILAN=$(sed -n 's/^PORT //p' "$T/$ad.out"); return; fi
    sleep 0.1
  done
  echo "$ad did not start" >&2; cat "$T/$ad.err" >&2; exit 1
}
baslat a "$PG"; A=$BASLATILAN
baslat b "$PG"; BP=$BASLATILAN
baslat s "$SQ"; S=$BASLATILAN

H=$(bos_port)
cat >"$T/haproxy.cfg" <<CFG
global
    maxconn 4096
    stats socket $T/haproxy.sock
defaults
    mode tcp
    timeout connect 5s
    timeout client 130s
    timeout server 130s
frontend mivo
    bind 127.0.0.1:$H
    default_backend mivo_servers
backend mivo_servers
    balance leastconn
    option tcp-check
    server a 127.0.0.1:$A check
    server b 127.0.0.1:$BP check
CFG
haproxy -f "$T/haproxy.cfg" -db >"$T/haproxy.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$H") 2>/dev/null && break; sleep 0.1; done

echo
echo "== HAProxy -> two instances -> PostgreSQL ($(nproc) cores, $STOK stocks)"
"$BENCH" "$H" MON-415 "$SURE"
# Connections each instance took, from HAProxy's own counters.
python3 - "$T/haproxy.sock" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX); s.connect(sys.argv[1]); s.sendall(b"show stat\n")
d = b""
while (k := s.recv(65536)): d += k
rows = [l.split(",") for l in d.decode().splitlines() if l and not l.startswith("#")]
for r in rows:
    if r[0] == "mivo_servers" and r[1] in ("a", "b"):
        print(f"   connections to instance {r[1]}: {r[7]}")
PY
echo "== one instance -> PostgreSQL"
"$BENCH" "$A" MON-415 "$SURE"
# Its floor: the same search SQL through pgbench, prepared.
[ -x "$B/bench/pgtaban/bench_pgtaban" ] && { "$B/bench/pgtaban/bench_pgtaban" "$PG" MON-415 "$SURE" 8 || true; }
echo "== one instance -> SQLite"
"$BENCH" "$S" MON-415 "$SURE"
