#!/usr/bin/env bash
# The dealer's stock list into a fresh database: rows/s of import stocks on SQLite and on PostgreSQL,
# for the first import (all new), the same file again (all unchanged) and a price list (all changed).
# usage: bench/aktarim/aktarim.sh [STOCKS] [BUILD_DIR]   (PostgreSQL: MIVO_TEST_PG, else a private one as root)
set -euo pipefail
KOK="$(cd "$(dirname "$0")/../.." && pwd)"
N="${1:-500000}"
B="${2:-$KOK/build}"
SUNUCU="$B/mivo-server"
[ -x "$SUNUCU" ] || { echo "build mivo-server first (cmake --build $B --target mivo-server)"; exit 2; }
T="$(mktemp -d /tmp/mivo-aktarim.XXXXXX)"
PGBIN=/usr/lib/postgresql/15/bin
PGDIR=""
bitir() {
  [ -n "$PGDIR" ] && runuser -u postgres -- "$PGBIN/pg_ctl" -D "$PGDIR/data" -m immediate stop >/dev/null 2>&1 || true
  [ -n "$PGDIR" ] && rm -rf "$PGDIR"
  rm -rf "$T"
}
trap bitir EXIT

# A catalogue as an accounting program writes it: Turkish numbers, every searchable column filled.
python3 - "$N" "$T" <<'PY'
import random, sys
n, t = int(sys.argv[1]), sys.argv[2]
r = random.Random(29)
parca = ["FREN BALATASI ÖN", "FREN DİSKİ ARKA", "AMORTİSÖR ÖN", "ROTİL", "TRİGER SETİ", "SU POMPASI", "YAĞ FİLTRESİ", "DEBRİYAJ SETİ"]
arac = ["RENAULT CLIO IV", "FIAT EGEA", "FORD FOCUS III", "VOLKSWAGEN PASSAT B7", "TOYOTA COROLLA", "OPEL ASTRA J"]
uretici = ["BOSCH", "VALEO", "SACHS", "TRW", "FEBI", "MANN", "LUK", "SKF"]
with open(t + "/stok.csv", "w", encoding="utf-8") as f, open(t + "/fiyat.csv", "w", encoding="utf-8") as g:
    f.write("kod;adi;barkod;digeradi;oem1;oem2;ureticikodu;ozelkod;marka;model;anagrup;altgrup;kdv;listefiyati;doviz;maliyet;kalan;durum\n")
    g.write("kod;listefiyati\n")
    for i in range(n):
        p, a, u = r.choice(parca), r.choice(arac), r.choice(uretici)
        kod = "%s-%03d.%03d.%03d" % (u[:3], i // 1000000, (i // 1000) % 1000, i % 1000)
        fiyat = r.randint(5000, 2000000)
        f.write("%s;%s %s;869%010d;%s %s;%010d;%s;%04d %03d;%s;%s;%s;%s;%s;20;%d.%03d,%02d;TL;%d,%02d;%d;1\n" % (
            kod, p, a, r.randrange(10**10), p, a.split()[0], r.randrange(10**10), "" if r.random() < .6 else "%09d" % r.randrange(10**9),
            r.randrange(10**4), r.randrange(1000), u, a.split()[0], a.split(None, 1)[1], p.split()[0], p,
            fiyat // 100000, (fiyat // 100) % 1000, fiyat % 100, fiyat // 160, fiyat % 100, r.randrange(200)))
        g.write("%s;%d,%02d\n" % (kod, fiyat * 105 // 10000, fiyat % 100))
PY

olc() {   # DATABASE LABEL: the summary line and the import's peak resident memory
  for dosya in stok stok fiyat; do
    printf '%-11s %-6s ' "$2" "$dosya"
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -f '%M' -o "$T/rss" "$SUNUCU" import stocks "$T/$dosya.csv" --database "$1" 2>/dev/null | tail -1 | tr -d '\n'
      echo "  peak RSS $(( $(cat "$T/rss") / 1024 )) MiB"
    else
      "$SUNUCU" import stocks "$T/$dosya.csv" --database "$1" 2>/dev/null | tail -1
    fi
  done
}

olc "$T/mivo.sqlite" SQLite

PG="${MIVO_TEST_PG:-}"
if [ -z "$PG" ] && [ -x "$PGBIN/pg_ctl" ] && [ "$(id -u)" -eq 0 ]; then
  PGDIR="$(mktemp -d /tmp/mivo-aktarim-pg.XXXXXX)"
  chown postgres "$PGDIR"
  PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  runuser -u postgres -- "$PGBIN/initdb" -D "$PGDIR/data" -U postgres -A trust >/dev/null
  runuser -u postgres -- "$PGBIN/pg_ctl" -D "$PGDIR/data" -l "$PGDIR/log" -w -o "-p $PORT -k $PGDIR -c listen_addresses=127.0.0.1" start >/dev/null
  PG="postgresql://postgres@127.0.0.1:$PORT/postgres"
fi
if [ -n "$PG" ]; then
  VT="mivo_aktarim_$$"
  psql "$PG" -qc "CREATE DATABASE $VT" >/dev/null
  olc "${PG%/*}/$VT" PostgreSQL
  psql "$PG" -qc "DROP DATABASE $VT" >/dev/null 2>&1 || true
else
  echo "PostgreSQL: not run (set MIVO_TEST_PG, or run as root with postgresql-15 installed)"
fi
