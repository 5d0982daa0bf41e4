#!/bin/sh
# MİVO Otomotiv Online Sipariş Programı: setup for one user. Installs into the user's own
# folders (~/.local by default); no root, no questions with --silent.
set -u
onek="$HOME/.local"
sessiz=0
for a in "$@"; do
    case "$a" in
        --silent|/silent) sessiz=1 ;;
        --prefix=*) onek="${a#--prefix=}" ;;
        --help|-h)
            echo "Kullanım: $0 [--silent] [--prefix=KLASÖR]   (varsayılan: $HOME/.local)"
            exit 0 ;;
        *) echo "Bilinmeyen seçenek: $a" >&2; exit 2 ;;
    esac
done
if [ "$sessiz" -eq 0 ]; then
    printf 'MİVO %s kurulacak: %s\nDevam edilsin mi? [E/h] ' "@CPACK_PACKAGE_VERSION@" "$onek"
    read -r cevap || cevap=h
    case "$cevap" in ""|e|E|evet|Evet|y|Y) ;; *) echo "Kurulmadı."; exit 1 ;; esac
fi
gecici="$(mktemp -d "${TMPDIR:-/tmp}/mivo-kurulum.XXXXXX")" || exit 1
trap 'rm -rf "$gecici"' EXIT
# The archive follows this header; it is unpacked aside first, so a broken download changes nothing.
if ! tail -n +###CPACK_HEADER_LENGTH### "$0" | gzip -dc | (cd "$gecici" && tar xf -); then
    echo "Kurulum dosyası bozuk." >&2
    exit 1
fi
mkdir -p "$onek" || exit 1
# A running client keeps its old file; the new one takes its place under the same name.
(cd "$gecici" && find . -type f -o -type l) | while read -r f; do
    hedef="$onek/${f#./}"
    mkdir -p "$(dirname "$hedef")" || exit 1
    cp -P "$gecici/$f" "$hedef.yeni" && mv -f "$hedef.yeni" "$hedef" || exit 1
done || exit 1
masaustu="$onek/share/applications/mivo.desktop"
if [ -f "$masaustu" ]; then
    sed -i "s|^Exec=.*|Exec=$onek/bin/mivo|" "$masaustu"
    command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$onek/share/applications" 2>/dev/null
fi
[ "$sessiz" -eq 1 ] || echo "MİVO kuruldu: $onek/bin/mivo"
# After a silent update the new client starts in place of the one that ended (MIVO_YENIDEN_BASLAT=0: not).
if [ "$sessiz" -eq 1 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${MIVO_YENIDEN_BASLAT:-1}" != 0 ]; then
    nohup "$onek/bin/mivo" >/dev/null 2>&1 &
fi
exit 0
