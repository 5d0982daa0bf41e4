#!/usr/bin/env bash
# The measures in one run, each beside its floor, with the load average before and after each:
# the search painted in the client (against the search's SQL floor), the small search under load on
# SQLite and PostgreSQL (against the connect-per-call echo), the imports, the client's memory (against a
# bare window). Run it on a quiet machine; the figures go into docs/performance.md.
# usage: bench/hepsi.sh [STOCKS] [SECONDS] [BUILD_DIR]   (as root: the scale-out part installs haproxy
# and runs a private PostgreSQL)
set -uo pipefail
KOK="$(cd "$(dirname "$0")/.." && pwd)"
STOK="${1:-50000}"
SURE="${2:-5}"
B="${3:-$KOK/build}"
yuk() { echo "   (load average: $(cut -d' ' -f1-3 /proc/loadavg))"; }
bolum() { echo; echo "=== $1"; yuk; }

echo "MİVO benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $STOK stocks"
bolum "\"FREN\" from Enter to the rows painted, against the search's SQL floor (SQLite)"
"$B/bench/arama/bench_arama" "$STOK" FREN 2>/dev/null
bolum "small search under load, against the echo floor; one instance on SQLite and on PostgreSQL, two behind HAProxy"
"$KOK/bench/olcek/olcek.sh" "$STOK" "$SURE" "$B"
bolum "imports: first, the same file again, a price list (SQLite, PostgreSQL)"
"$KOK/bench/aktarim/aktarim.sh" "$STOK" "$B"
bolum "client memory after login, against a bare window"
"$KOK/bench/bellek/bellek.sh" "$STOK" "$B"
echo; yuk
