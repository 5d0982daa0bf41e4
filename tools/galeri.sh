#!/usr/bin/env bash
# Pictures of the whole program, as a user's screen shows it: every tab, window and dialog, under
# a real X server with a window manager, at 1366x768, at 1920x1080 and at 1920x1080 scaled 125 %.
#   tools/galeri.sh [FOLDER]      (default: build/galeri; one subfolder per screen)
# Builds what is missing first. Needs no display of its own: it starts Xvfb and openbox.
set -euo pipefail
KOK="$(cd "$(dirname "$0")/.." && pwd)"
. "$KOK/tools/ortam.sh"
paketleri_kur xvfb openbox x11-utils
derle
HEDEF="$(realpath -m "${1:-$KOK/build/galeri}")"
mkdir -p "$HEDEF"

# Each gallery program shows a part of the program; mivo_galeri walks the main paths.
PROGRAMLAR="mivo_galeri listeler_gallery temsilci_gallery icerik_gallery dosyalar_gallery konsol_gallery siparisek_gallery"

ekran() {   # NAME WIDTHxHEIGHT SCALE
  local ad="$1" boyut="$2" olcek="$3" ekno=$((90 + RANDOM % 100))
  local klasor="$HEDEF/$ad"
  rm -rf "$klasor"; mkdir -p "$klasor"
  Xvfb ":$ekno" -screen 0 "${boyut}x24" -nolisten tcp >/dev/null 2>&1 &
  local xpid=$!
  for _ in $(seq 1 50); do xdpyinfo -display ":$ekno" >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=":$ekno" openbox >/dev/null 2>&1 &
  local wpid=$!
  sleep 0.5
  for p in $PROGRAMLAR; do
    local yol
    yol="$(find "$KOK/build" -name "$p" -type f -perm -u+x | head -1)"
    [ -n "$yol" ] || { echo "galeri: $p was not built" >&2; continue; }
    (cd "$klasor" && DISPLAY=":$ekno" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$olcek" LC_ALL=tr_TR.UTF-8 LANG=tr_TR.UTF-8 \
       timeout 300 "$yol" "$klasor" >/dev/null 2>"$klasor/$p.log") || echo "galeri: $p ended with $? (see $klasor/$p.log)" >&2
  done
  kill "$wpid" "$xpid" 2>/dev/null || true
  wait "$wpid" "$xpid" 2>/dev/null || true
  echo "$klasor: $(find "$klasor" -name '*.png' | wc -l) pictures"
}

ekran 1366x768 1366x768 1
ekran 1920x1080 1920x1080 1
ekran 1920x1080_125 1920x1080 1.25
