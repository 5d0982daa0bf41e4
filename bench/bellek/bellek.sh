#!/usr/bin/env bash
# The client's memory after login against a bare window, under Xvfb and openbox at 1366x768 as a
# user's desktop draws it (X and OpenGL libraries as there).
# usage: bench/bellek/bellek.sh [STOCKS] [BUILD_DIR]
set -euo pipefail
KOK="$(cd "$(dirname "$0")/../.." && pwd)"
STOK="${1:-50000}"
B="${2:-$KOK/build}"
[ -x "$B/bench/bellek/bench_bellek" ] || { echo "build bench_bellek first (cmake --build $B --target bench_bellek)"; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb openbox)"; exit 2; }
EKRAN=$((150 + RANDOM % 100))
Xvfb ":$EKRAN" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
trap 'kill $XPID ${WPID:-} 2>/dev/null || true' EXIT
sleep 1
if command -v openbox >/dev/null; then DISPLAY=":$EKRAN" openbox >/dev/null 2>&1 & WPID=$!; sleep 0.5; fi
DISPLAY=":$EKRAN" QT_QPA_PLATFORM=xcb "$B/bench/bellek/bench_bellek" "$STOK" 2>/dev/null
